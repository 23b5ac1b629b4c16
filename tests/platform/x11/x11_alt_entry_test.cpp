// The entry on its thread, on the X display of a private desktop: ended while it connects, typing into a window of
// another client, and on a second master keyboard. The test command also runs it under ThreadSanitizer.
// gtest before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include "platform/os/x11/x11_alt_entry.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Errors of the test's own connection, which only the test's thread reads.
int lastError = 0;
int NoteError(Display*, XErrorEvent* error) {
  lastError = error->error_code;
  return 0;
}

class X11AltEntry : public testing::Test {
 protected:
  void SetUp() override {
    display_ = XOpenDisplay(nullptr);
    if (!display_) GTEST_SKIP() << "no X display: run under scripts/with-desktop.sh";
    // Before any entry starts, which hands on the errors of every connection but its own.
    XSetErrorHandler(NoteError);
  }
  void TearDown() override {
    if (display_) XCloseDisplay(display_);
  }

  unsigned Code(KeySym symbol) const { return XKeysymToKeycode(display_, symbol); }

  // Whether another client holds Alt with the keypad's 6: a grab of it is refused.
  bool DigitsHeld() {
    lastError = 0;
    const Window root = DefaultRootWindow(display_);
    XGrabKey(display_, static_cast<int>(Code(XK_KP_Right)), Mod1Mask, root, False, GrabModeAsync, GrabModeAsync);
    XSync(display_, False);
    if (lastError == BadAccess) return true;
    XUngrabKey(display_, static_cast<int>(Code(XK_KP_Right)), Mod1Mask, root);
    XSync(display_, False);
    return false;
  }

  bool WaitUntilDigitsHeld() {
    for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
      if (DigitsHeld()) return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

  void Press(KeySym symbol, bool down) { XTestFakeKeyEvent(display_, Code(symbol), down ? True : False, 0); }

  // The text of the key presses that reach the window, until it is the expected one or some seconds have passed.
  std::string TypedInto(Window window, const std::string& expected) {
    std::string text;
    for (auto end = std::chrono::steady_clock::now() + 10s; text != expected && std::chrono::steady_clock::now() < end;) {
      while (text != expected && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == MappingNotify) XRefreshKeyboardMapping(&event.xmapping);
        if (event.type != KeyPress) continue;
        char buffer[16];
        const int length = XLookupString(&event.xkey, buffer, sizeof buffer, nullptr, nullptr);
        std::string& typed = event.xkey.window == window ? text : typedElsewhere_;
        typed.append(buffer, static_cast<size_t>(length > 0 ? length : 0));
      }
      pollfd connection{ConnectionNumber(display_), POLLIN, 0};
      poll(&connection, 1, 50);
    }
    return text;
  }

  Window MappedWindow() {
    const Window window = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 200, 100, 0, 0, 0);
    XSelectInput(display_, window, KeyPressMask | StructureNotifyMask);
    XMapRaised(display_, window);
    for (XEvent event; !(XNextEvent(display_, &event), event.type == MapNotify && event.xmap.window == window);) {
    }
    return window;
  }

  // Alt held while the keypad keys are typed, then released.
  void AltCode(std::initializer_list<KeySym> digits) {
    Press(XK_Alt_L, true);
    for (const KeySym digit : digits) {
      Press(digit, true);
      Press(digit, false);
    }
    Press(XK_Alt_L, false);
    XFlush(display_);
  }

  Display* display_ = nullptr;
  std::string typedElsewhere_;  // what TypedInto saw reach any other window
};

TEST_F(X11AltEntry, EndedWhileItConnectsItLeavesTheKeysFree) {
  for (int round = 0; round < 20; ++round) {
    auto entry = TX11AltEntry::Start();
    ASSERT_NE(entry, nullptr);
    if (round % 4 == 3) std::this_thread::sleep_for(std::chrono::milliseconds(round));
  }
  EXPECT_FALSE(DigitsHeld());
}

TEST_F(X11AltEntry, TypesIntoAnotherClientsWindowAndTakesNoKeyOnceEnded) {
  const Window window = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 200, 100, 0, 0, 0);
  XSelectInput(display_, window, KeyPressMask | StructureNotifyMask);
  XMapRaised(display_, window);
  for (XEvent event; !(XNextEvent(display_, &event), event.type == MapNotify);) {
  }
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  XSync(display_, False);

  auto entry = TX11AltEntry::Start();
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(WaitUntilDigitsHeld());
  AltCode({XK_KP_Right, XK_KP_Begin});  // Alt 65
  EXPECT_EQ(TypedInto(window, "A"), "A");

  entry.reset();
  EXPECT_FALSE(DigitsHeld());
  XDestroyWindow(display_, window);
}

// A second master keyboard (MPX) with a focus of its own: an entry typed on it goes where its focus is, and the first
// keyboard's focused window gets nothing.
TEST_F(X11AltEntry, TypesWhereTheKeyboardOfTheEntryHasItsFocus) {
  const Window first = MappedWindow();
  const Window second = MappedWindow();
  XIAddMasterInfo add{XIAddMaster, const_cast<char*>("second"), True, True};
  XIChangeHierarchy(display_, reinterpret_cast<XIAnyHierarchyChangeInfo*>(&add), 1);
  XSync(display_, False);
  int pointer = 0;
  int keyboard = 0;
  int count = 0;
  XIDeviceInfo* devices = XIQueryDevice(display_, XIAllMasterDevices, &count);
  for (int i = 0; i < count; ++i) {
    if (std::string(devices[i].name) == "second pointer") pointer = devices[i].deviceid;
    if (std::string(devices[i].name) == "second keyboard") keyboard = devices[i].deviceid;
  }
  XIFreeDeviceInfo(devices);
  ASSERT_NE(keyboard, 0);
  XSetInputFocus(display_, first, RevertToParent, CurrentTime);
  XISetFocus(display_, keyboard, second, CurrentTime);
  // The test's XTEST keys come from the second keyboard's own XTEST device.
  XISetClientPointer(display_, None, pointer);
  XSync(display_, False);

  auto entry = TX11AltEntry::Start();
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(WaitUntilDigitsHeld());
  AltCode({XK_KP_Right, XK_KP_Begin});
  const std::string typed = TypedInto(second, "A");
  entry.reset();
  XIRemoveMasterInfo remove{XIRemoveMaster, pointer, XIFloating, 0, 0};
  XIChangeHierarchy(display_, reinterpret_cast<XIAnyHierarchyChangeInfo*>(&remove), 1);
  XSync(display_, False);
  EXPECT_EQ(typed, "A");
  EXPECT_EQ(typedElsewhere_, "") << "the first keyboard's window";
}

// Where the kernel or a sandbox refuses close_range, as kernels before 5.9 and some seccomp profiles do.
bool RefuseCloseRange() {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_close_range, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// The entry's watch is a process of its own that outlives nothing but must not keep the program's files: the lock
// that keeps a second copy out is free as soon as the program lets it go, while the watch still runs.
TEST_F(X11AltEntry, ItsWatchKeepsNoneOfTheProgramsFiles) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "close_range refused" : "close_range works");
    const std::string lockPath = testing::TempDir() + "watch-lock-" + std::to_string(getpid());
    // In a process of its own, so that a refusal stays there.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (refused && !RefuseCloseRange()) _exit(3);
      display_ = XOpenDisplay(nullptr);
      const int lock = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      if (!display_ || lock < 0 || flock(lock, LOCK_EX | LOCK_NB) != 0) _exit(4);
      auto entry = TX11AltEntry::Start();
      if (!WaitUntilDigitsHeld()) _exit(5);
      close(lock);
      const int again = open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
      bool free = false;
      for (auto end = std::chrono::steady_clock::now() + 5s; !free && std::chrono::steady_clock::now() < end;) {
        free = flock(again, LOCK_EX | LOCK_NB) == 0;
        if (!free) std::this_thread::sleep_for(20ms);
      }
      entry.reset();
      _exit(free ? 0 : 1);
    }
    // A watch that keeps the entry's own end of their socket never hears it close, and the entry's end waits for it.
    int status = 0;
    bool ended = false;
    for (auto end = std::chrono::steady_clock::now() + 30s; !ended && std::chrono::steady_clock::now() < end;) {
      ended = waitpid(child, &status, WNOHANG) == child;
      if (!ended) std::this_thread::sleep_for(20ms);
    }
    if (!ended) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
    }
    unlink(lockPath.c_str());
    ASSERT_TRUE(ended) << "the entry did not end: it waits for its watch";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the lock stayed held; 3: no seccomp; 4: no display or lock; 5: no entry";
  }
}

}  // namespace
