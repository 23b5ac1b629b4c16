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
// When that cannot be done here (CanActAsOtherUsers, below), the tests that need it skip with this reason.
inline constexpr const char* kNeedsOtherUsers =
    "needs a second local user: run as root, as CI does, to act as throwaway users";

// An id that no account has, different for each n.
inline uid_t ThrowawayUser(unsigned n) {
  // Below 65534, which a container's user namespace may not map beyond, and apart for tests that run at once.
  uid_t user = 40000 + static_cast<uid_t>(getpid() % 1000) * 10 + n;
  while (getpwuid(user) || getgrgid(user)) user = 40000 + (user - 40000 + 10007) % 25000;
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

// Root may still be kept from other ids, as in a container whose user namespace maps no others.
inline bool CanActAsOtherUsers() {
  return geteuid() == 0 && RunAsUser(ThrowawayUser(9), [] { return std::string(); }).empty();
}
