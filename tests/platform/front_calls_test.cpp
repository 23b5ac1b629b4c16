/*
 * Checks how a later start hands its call to the running copy: environment variables become a
 * call, which travels as one datagram to a Unix socket in the runtime directory, where the running
 * copy takes it. The first test touches only the environment; the middle three use real sockets in
 * a sandboxed directory, with raw senders for datagrams of their own making. The last follows a
 * call through a headless program to the recorded window call.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "headless_program.h"
#include "other_user.h"
#include "platform/os/front_calls.h"

namespace {

struct StartRow {
  const char* name;
  const char* activationToken;  // null: unset
  const char* startupId;
  TFrontCall call;
};

void SetOrUnset(const char* name, const char* value) {
  if (value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

// What the launcher gave the start: Wayland's token first, else the startup id, whose time is the user's action's.
TEST(FrontCalls, AStartsCallIsWhatItsLauncherGaveIt) {
  // The rows keep only the pointer from c_str(), so this string has to outlive the vector.
  const std::string tooLong(256, 'x');
  const std::vector<StartRow> rows{
      {"started by hand", nullptr, nullptr, {}},
      {"a Wayland launcher's token", "abc-123_x", nullptr, {"abc-123_x", 0}},
      {"an X11 launcher's startup id", nullptr, "shell-42-host-runetab-0_TIME1234567",
       {"shell-42-host-runetab-0_TIME1234567", 1234567}},
      {"both: the token, and the startup id's time", "tok", "id_TIME99", {"tok", 99}},
      {"a startup id without a time", nullptr, "some-id", {"some-id", 0}},
      {"a time that is no number", nullptr, "id_TIMEsoon", {"id_TIMEsoon", 0}},
      {"a token with a blank is none", "two words", nullptr, {}},
      {"a token with a newline is none", "a\nb", nullptr, {}},
      {"a token too long is none", tooLong.c_str(), nullptr, {}},
  };
  for (const StartRow& row : rows) {
    SCOPED_TRACE(row.name);
    SetOrUnset("XDG_ACTIVATION_TOKEN", row.activationToken);
    SetOrUnset("DESKTOP_STARTUP_ID", row.startupId);
    EXPECT_EQ(ThisStartsCall(), row.call);
  }
  // The environment belongs to the whole process, so tests that run later would otherwise see the
  // last row's values.
  unsetenv("XDG_ACTIVATION_TOKEN");
  unsetenv("DESKTOP_STARTUP_ID");
}

sockaddr_un AddressOf(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  return address;
}

// A datagram to the running copy's socket, as any process that may write to it could send it; false when refused.
bool Sent(const std::string& path, const std::string& bytes) {
  const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
  const sockaddr_un address = AddressOf(path);
  // A datagram goes whole or not at all, so a refusal shows as -1, which never equals the length.
  const bool sent = sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address),
                           sizeof address) == static_cast<ssize_t>(bytes.size());
  close(fd);
  return sent;
}

// ASSERT_TRUE needs a function returning void, so this wraps Sent; a failure is recorded but ends
// only this helper, and the calling test goes on.
void SendRaw(const std::string& path, const std::string& bytes) { ASSERT_TRUE(Sent(path, bytes)) << bytes; }

TEST(FrontCalls, TheRunningCopyTakesEachCallAndNothingElse) {
  const SettingsSandbox sandbox;
  const std::string directory = sandbox.RuntimeDirectory().string();
  TFrontCalls calls(directory, "MyAppName");
  ASSERT_GE(calls.Descriptor(), 0);
  struct stat info {};
  ASSERT_EQ(stat((directory + "/MyAppName.front").c_str(), &info), 0);
  // Mask 077 keeps the group and other bits: mode 0600 gives 0, while 0660 would give 060 and
  // fail.
  EXPECT_EQ(info.st_mode & 077, 0U) << "only the user may call";

  EXPECT_TRUE(CallRunningCopy(directory, "MyAppName", {"token-1", 42}));
  // Three malformed datagrams stand between two good calls: no number line, a token with a blank,
  // and a token of 600 characters. The second good call proves that reading goes on past them.
  SendRaw(directory + "/MyAppName.front", "no call at all");
  SendRaw(directory + "/MyAppName.front", "7\nblank token");
  SendRaw(directory + "/MyAppName.front", "1\n" + std::string(600, 'x'));
  // An empty call is still a call and must arrive as an entry of its own.
  EXPECT_TRUE(CallRunningCopy(directory, "MyAppName", {}));
  EXPECT_EQ(calls.Take(), (std::vector<TFrontCall>{{"token-1", 42}, {}}));
  EXPECT_TRUE(calls.Take().empty()) << "taken without waiting";
}

TEST(FrontCalls, ASocketLeftByAKilledCopyIsTakenOverAndAnythingElseLeftAlone) {
  const SettingsSandbox sandbox;
  const std::string directory = sandbox.RuntimeDirectory().string();
  EXPECT_FALSE(CallRunningCopy(directory, "MyAppName", {})) << "nobody listens";
  {
    // Binding creates the socket's file and closing the descriptor does not remove it, so this
    // leaves what a killed copy would.
    const int left = socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, (directory + "/MyAppName.front").c_str());
    ASSERT_EQ(bind(left, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(left);
  }
  {
    TFrontCalls calls(directory, "MyAppName");
    EXPECT_TRUE(CallRunningCopy(directory, "MyAppName", {"t", 1}));
    EXPECT_EQ(calls.Take(), (std::vector<TFrontCall>{{"t", 1}}));
  }
  EXPECT_FALSE(std::filesystem::exists(directory + "/MyAppName.front")) << "gone with its copy";

  std::ofstream(directory + "/MyAppName.front") << "the user's";
  const TFrontCalls none(directory, "MyAppName");
  EXPECT_EQ(none.Descriptor(), -1);
  std::ifstream kept(directory + "/MyAppName.front");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the user's");
}

// Where another user could reach the socket, their calls are dropped; and what the launcher gave a start goes to
// no socket of another user's at the running copy's name.
TEST(FrontCalls, AnotherUserNeitherCallsTheRunningCopyNorHearsACall) {
  if (!CanActAsOtherUsers()) GTEST_SKIP() << kNeedsOtherUsers;
  const uid_t neighbour = ThrowawayUser(1);
  const SettingsSandbox sandbox;
  namespace fs = std::filesystem;
  const fs::perms reachable = fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec;
  fs::permissions(sandbox.Root(), reachable);
  const std::string directory = sandbox.RuntimeDirectory().string();
  const std::string path = directory + "/MyAppName.front";
  {
    TFrontCalls calls(directory, "MyAppName");
    // The modes are widened only after the socket is made, so that file permissions no longer keep
    // the neighbour out and the running copy itself has to drop the call.
    fs::permissions(directory, reachable);
    fs::permissions(path, fs::perms::all);
    // An empty result means the datagram was delivered; without that, the empty Take below would
    // prove nothing.
    EXPECT_EQ(RunAsUser(neighbour, [&] { return Sent(path, "1\nneighbour") ? "" : std::string("refused"); }), "");
    EXPECT_TRUE(calls.Take().empty()) << "a neighbour's call taken";
  }

  // Non-blocking, so that recv returns an error at once when nothing came and does not hang the
  // test.
  const int squatter = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  const sockaddr_un address = AddressOf(path);
  // The earlier socket file went with calls at the end of its block; otherwise bind would fail on
  // the taken name.
  ASSERT_EQ(bind(squatter, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  // Only the file's owner changes; the descriptor stays here, so the test can hear whatever
  // reaches the neighbour's socket.
  ASSERT_EQ(lchown(path.c_str(), neighbour, neighbour), 0);
  EXPECT_FALSE(CallRunningCopy(directory, "MyAppName", {"launcher-token", 3}));
  char heard[64];
  EXPECT_LT(recv(squatter, heard, sizeof heard, 0), 0) << "the neighbour heard the start's token";
  close(squatter);
}

// The program as it runs: a later start's call brings the shown window to the front with what that start brought;
// a window hidden by a settings reset stays hidden.
TEST(FrontCalls, ACallBringsTheShownWindowToTheFront) {
  for (const bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "hidden by a settings reset" : "shown");
    THeadlessProgram program;
    if (reset) program.WriteSettings("[Screen]\nHide=100\n");
    TFrontCalls calls(program.dirs.RuntimeDirectory().string(), "MyAppName");
    TForm1& form = program.Start();
    program.application->TakeFrontCalls(calls);
    ASSERT_TRUE(CallRunningCopy(program.dirs.RuntimeDirectory().string(), "MyAppName", {"launcher-token", 77}));
    program.backend.ReadWatched();
    EXPECT_EQ(program.backend.CallsOf(&form, "ComeToFront"), reset ? 0U : 1U);
    if (!reset) {
      // Time first, then token: the call {"launcher-token", 77} is recorded as 77 launcher-token.
      EXPECT_EQ(program.backend.peers.calls.back().value, "77 launcher-token");
    }
    program.Stop();
  }
}

}  // namespace
