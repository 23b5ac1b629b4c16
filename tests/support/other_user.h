#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

// Tests of what another local user can do: as root, a child process takes the id of a user of the test's own, an
// id that no account on the machine has, so nothing needs creating or removing.
// Whether that can be done here; when not, the tests that need it skip with this reason.
inline bool CanActAsOtherUsers() { return geteuid() == 0; }
inline constexpr const char* kNeedsOtherUsers =
    "needs a second local user: run as root, as CI does, to act as throwaway users";

// An id that no account has, different for each n.
inline uid_t ThrowawayUser(unsigned n) {
  // Above the ids Debian gives accounts, and apart for tests that run at the same time.
  uid_t user = 3000000 + static_cast<uid_t>(getpid() % 10000) * 100 + n;
  while (getpwuid(user) || getgrgid(user)) user += 1000000;
  return user;
}

// Runs body in a child process as the user (the group of the same number, no supplementary groups; the user who runs
// the test stays as they are) and gives what it returned: empty when all was well, else what went wrong; also a line
// when the child died.
inline std::string RunAsUser(uid_t user, const std::function<std::string()>& body) {
  int result[2];
  if (pipe(result) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    close(result[0]);
    std::string text;
    if (user != geteuid() && (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0)) {
      text = "could not become user " + std::to_string(user);
    } else {
      text = body();
    }
    const bool told = write(result[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    _exit(told ? 0 : 1);
  }
  close(result[1]);
  std::string text;
  char buffer[512];
  for (ssize_t got; (got = read(result[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
  close(result[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text += " (the child ended with status " + std::to_string(status) + ")";
  return text;
}
