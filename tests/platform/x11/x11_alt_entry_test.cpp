// The entry on its thread, on the X display of a private desktop: ended while it connects, and typing into a window of
// another client. The test command also runs it under ThreadSanitizer.
// gtest before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include "platform/os/x11/x11_alt_entry.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>

#include <chrono>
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
        if (event.type != KeyPress || event.xkey.window != window) continue;
        char buffer[16];
        const int length = XLookupString(&event.xkey, buffer, sizeof buffer, nullptr, nullptr);
        text.append(buffer, static_cast<size_t>(length > 0 ? length : 0));
      }
      pollfd connection{ConnectionNumber(display_), POLLIN, 0};
      poll(&connection, 1, 50);
    }
    return text;
  }

  Display* display_ = nullptr;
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
  // Alt 65.
  Press(XK_Alt_L, true);
  for (const KeySym digit : {XK_KP_Right, XK_KP_Begin}) {
    Press(digit, true);
    Press(digit, false);
  }
  Press(XK_Alt_L, false);
  XFlush(display_);
  EXPECT_EQ(TypedInto(window, "A"), "A");

  entry.reset();
  EXPECT_FALSE(DigitsHeld());
  XDestroyWindow(display_, window);
}

}  // namespace
