#include "platform/os/x11/x11_alt_entry.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <thread>

#include "platform/os/x11/grabbed_keys.h"
#include "platform/os/x11/keyboard_watchdog.h"
#include "platform/os/x11/spare_keys.h"
#include "platform/os/x11/x11_errors.h"
#include "platform/os/x11/x11_focus.h"
#include "platform/os/x11/x11_key_record.h"
#include "platform/os/x11/x11_keyboard.h"
#include "platform/os/x11/x11_master_keyboards.h"

namespace {

using TClock = TSpareKeys::TClock;

Bool IsKeyEvent(Display*, XEvent* event, XPointer) { return event->type == KeyPress || event->type == KeyRelease; }

// The connection and everything the entry does on it; lives on the entry's thread only.
class TSession {
 public:
  TSession(Display* display, const TEntryKeys& keys)
      : display_(display), keys_(keys), focus_(display), record_(display), xkbEventType_(WatchKeyboardMap(display)) {
    keyboards_.Open(display);
  }

  // False when a live run of the entry holds the record of borrowed keys.
  bool Begin();
  void Handle(XEvent& event);
  // Every event that had come is handled.
  void Settle();
  void End();

 private:
  void HandleKey(const XKeyEvent& key, bool press);
  TGrabbedKeys::TKey Classify(const XKeyEvent& key, bool press) const;
  void GoOn();
  void LetGo();
  void ReleaseKeysToPress(std::vector<TGrabbedKeys::TOutput>& outputs);
  void Type(char32_t character);
  void FollowKeyboardMap();

  Display* display_;
  TEntryKeys keys_;
  TMasterKeyboards keyboards_;
  TFocusProbe focus_;
  TBorrowedKeysRecord record_;
  TGrabbedKeys grabbed_;
  TSpareKeys spares_;
  bool holdingKeyboard_ = false;
  bool grabbingDigits_ = true;
  int xkbEventType_;
  bool mapChanged_ = false;
  // Keys reported with a lower serial came under the grab that was let go at this request: they wait no longer.
  unsigned long letGoSerial_ = 0;
};

bool TSession::Begin() { return record_.TakeOver(); }

void TSession::Handle(XEvent& event) {
  if (keyboards_.Note(event)) return;
  if (event.type == KeyPress || event.type == KeyRelease) {
    // A key that came after a change of the map is read with the new one.
    if (mapChanged_) FollowKeyboardMap();
    HandleKey(event.xkey, event.type == KeyPress);
  } else if (KeyboardMapChanged(event, xkbEventType_)) {
    // A switch of layout sends several notices at once: the map is read again once they have all come.
    mapChanged_ = true;
  }
}

void TSession::Settle() {
  if (mapChanged_) FollowKeyboardMap();
}

void TSession::FollowKeyboardMap() {
  mapChanged_ = false;
  // The keypad's digits may be on other keys now, or on none, and Alt and Num Lock on other modifiers.
  const TEntryKeys keys = ReadEntryKeys(display_);
  if (!grabbingDigits_ || !(keys == keys_)) {
    if (grabbingDigits_) UngrabAltDigits(display_, keys_);
    const bool was = grabbingDigits_;
    grabbingDigits_ = GrabAltDigits(display_, keys);
    if (was && !grabbingDigits_) {
      std::fputs("runetab: Alt + keypad entry is off until the next keyboard map: another program holds its keys\n",
                 stderr);
    }
  }
  keys_ = keys;
  // A new map takes the characters off the borrowed keys: those are lent afresh when next typed.
  const std::vector<TSpareKeys::TLoan> loans = spares_.Loans();
  for (const TSpareKeys::TLoan& loan : loans) {
    if (!KeyHoldsOnly(display_, loan.code, KeysymTyping(loan.character))) spares_.Forget(loan.code);
  }
}

TGrabbedKeys::TKey TSession::Classify(const XKeyEvent& key, bool press) const {
  TEntryKey entryKey;
  if (const std::optional<char> digit = keys_.DigitOf(key.keycode)) {
    entryKey = {TEntryKey::TKind::Digit, *digit};
  } else if (keys_.IsAlt(key.keycode)) {
    entryKey.kind = TEntryKey::TKind::Alt;
  }
  // The passive grab takes Alt with the lock modifiers only, so Super and Level 3 never start an entry here.
  const TEntryModifiers held{(key.state & keys_.altMask) != 0, (key.state & ShiftMask) != 0,
                             (key.state & ControlMask) != 0, false, false};
  return {entryKey, press, key.keycode, held};
}

void TSession::HandleKey(const XKeyEvent& key, bool press) {
  const TGrabbedKeys::TKey grabbedKey = Classify(key, press);
  if (holdingKeyboard_) {
    grabbed_.Key(grabbedKey);
    GoOn();
    return;
  }
  if (key.serial < letGoSerial_) {
    // It came just before the keyboard was let go, after everything sent on then.
    SendKey(display_, key.keycode, press);
    XFlush(display_);
    return;
  }
  // The passive grab: a digit pressed with Alt down, on the keyboard that the focus, the grab and the typing are now
  // of. This program's own window keeps its keys.
  if (press) keyboards_.TakeKeyboardOf(key.keycode);
  const bool ownWindow = press && grabbedKey.key.kind == TEntryKey::TKind::Digit && focus_.Ours();
  if (!grabbed_.Start(grabbedKey, ownWindow)) {
    XAllowEvents(display_, ReplayKeyboard, CurrentTime);
    XFlush(display_);
    return;
  }
  holdingKeyboard_ = XGrabKeyboard(display_, DefaultRootWindow(display_), False, GrabModeAsync, GrabModeSync,
                                   CurrentTime) == GrabSuccess;
  if (!holdingKeyboard_) {
    grabbed_.Abandon();
    XAllowEvents(display_, ReplayKeyboard, CurrentTime);
    XFlush(display_);
    return;
  }
  GoOn();
}

void TSession::GoOn() {
  // The keyboard stays frozen between keys: those pressed meanwhile wait in the server, in order, and come here one
  // by one. Once nothing needs it, whatever has come is taken, up to an empty queue, and the keyboard let go.
  while (grabbed_.CanLetGo()) {
    XAllowEvents(display_, SyncKeyboard, CurrentTime);
    XSync(display_, False);
    XEvent event;
    if (!XCheckIfEvent(display_, &event, IsKeyEvent, nullptr)) {
      LetGo();
      return;
    }
    grabbed_.Key(Classify(event.xkey, event.type == KeyPress));
  }
  XAllowEvents(display_, SyncKeyboard, CurrentTime);
  XFlush(display_);
}

void TSession::LetGo() {
  std::vector<TGrabbedKeys::TOutput> outputs = grabbed_.LetGo();
  ReleaseKeysToPress(outputs);
  letGoSerial_ = NextRequest(display_);
  XUngrabKeyboard(display_, CurrentTime);
  holdingKeyboard_ = false;
  for (const TGrabbedKeys::TOutput& output : outputs) {
    switch (output.action) {
      case TGrabbedKeys::TOutput::TAction::Type:
        Type(output.character);
        break;
      case TGrabbedKeys::TOutput::TAction::Press:
      case TGrabbedKeys::TOutput::TAction::Release:
        SendKey(display_, output.code, output.action == TGrabbedKeys::TOutput::TAction::Press);
        break;
    }
  }
  XFlush(display_);
}

void TSession::ReleaseKeysToPress(std::vector<TGrabbedKeys::TOutput>& outputs) {
  // A key whose press waited is down. Where it came through XTEST too (another program typing), a press sent again
  // would count as the key's own repeat and go nowhere: such keys are released first, while the keyboard is still
  // held, so that the releases reach nobody.
  char down[32] = {};
  XQueryKeymap(display_, down);
  std::vector<unsigned> released;
  for (const TGrabbedKeys::TOutput& output : outputs) {
    const unsigned code = output.code;
    if (output.action != TGrabbedKeys::TOutput::TAction::Press || code > 255 || !(down[code / 8] & (1 << (code % 8))) ||
        std::find(released.begin(), released.end(), code) != released.end()) {
      continue;
    }
    SendKey(display_, code, false);
    XAllowEvents(display_, SyncKeyboard, CurrentTime);
    released.push_back(code);
  }
  if (released.empty()) return;
  XSync(display_, False);
  XEvent event;
  while (XCheckIfEvent(display_, &event, IsKeyEvent, nullptr)) {
    const auto own = std::find(released.begin(), released.end(), event.xkey.keycode);
    if (event.type == KeyRelease && own != released.end()) {
      released.erase(own);
    } else {
      // Pressed in the moment since the last look: it goes on after the rest.
      const auto action =
          event.type == KeyPress ? TGrabbedKeys::TOutput::TAction::Press : TGrabbedKeys::TOutput::TAction::Release;
      outputs.push_back({action, event.xkey.keycode, 0});
    }
  }
}

void TSession::Type(char32_t character) {
  const TClock::time_point now = TClock::now();
  std::optional<TKeyChoice> choice;
  std::optional<unsigned> held = spares_.Holding(character);
  // The map may have changed since, with its notice still on the way.
  if (held && !KeyHoldsOnly(display_, *held, KeysymTyping(character))) {
    spares_.Forget(*held);
    held.reset();
  }
  if (held) {
    choice = TKeyChoice{*held, false};
    spares_.Used(*held, now);
  } else {
    const std::vector<TMappedKey> mapped = ReadMappedKeys(display_);
    choice = FindKeyTyping(mapped, character);
    if (!choice) {
      const std::optional<unsigned> spare = spares_.Borrow(mapped, character, now);
      if (!spare) return;
      record_.Write(spares_.Loans());
      SetKeySymbol(display_, *spare, KeysymTyping(character));
      choice = TKeyChoice{*spare, false};
    }
  }
  // Every client has the map's change queued before this key and reads the map as it handles it.
  TypeKey(display_, *choice, keys_.shiftKey);
}

void TSession::End() {
  if (holdingKeyboard_) XUngrabKeyboard(display_, CurrentTime);
  if (grabbingDigits_) UngrabAltDigits(display_, keys_);
  EmptyKeys(display_, spares_.ReturnAll());
  record_.Erase();
  XSync(display_, False);
}

}  // namespace

struct TX11AltEntry::TRunner {
  int wake[2] = {-1, -1};
  std::atomic<bool> stopping{false};
  std::thread thread;

  void Run();
  // False once the entry ends; true where a stall cost it its connection, for it to start again on a new one.
  bool RunOnConnection();
  void Loop(Display* display, TSession& session, TKeyboardWatchdog& watchdog);
};

void TX11AltEntry::TRunner::Run() {
  while (!stopping && RunOnConnection()) {
  }
}

bool TX11AltEntry::TRunner::RunOnConnection() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("runetab: Alt + keypad entry is off: the X display cannot be opened\n", stderr);
    return false;
  }
  WatchErrors(display);
  // A held key's repeats come as presses alone, not release and press pairs: a held digit then counts once.
  XkbSetDetectableAutoRepeat(display, True, nullptr);
  bool again = false;
  {
    // Before the first grab: from then on a stall may hold everyone's keyboard.
    TKeyboardWatchdog watchdog;
    if (!watchdog.Start(display)) {
      std::fputs("runetab: Alt + keypad entry: nothing gives the keyboard back if it stalls\n", stderr);
    }
    watchdog.Busy();
    const TEntryKeys keys = ReadEntryKeys(display);
    if (!GrabAltDigits(display, keys)) {
      std::fputs("runetab: Alt + keypad entry is off: another program holds those keys\n", stderr);
    } else {
      TSession session(display, keys);
      if (session.Begin()) {
        Loop(display, session, watchdog);
      } else {
        std::fputs("runetab: Alt + keypad entry is off: another copy keeps its keys\n", stderr);
      }
      if (!ConnectionBroken()) session.End();
    }
    again = watchdog.Fired();
  }
  if (again) {
    std::fputs("runetab: Alt + keypad entry stalled: the keyboard was given back, and the entry starts again\n", stderr);
  }
  StopWatchingErrors();
  if (!ConnectionBroken()) XCloseDisplay(display);
  return again;
}

void TX11AltEntry::TRunner::Loop(Display* display, TSession& session, TKeyboardWatchdog& watchdog) {
  while (!stopping && !ConnectionBroken()) {
    watchdog.Busy();
    while (!stopping && !ConnectionBroken() && XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      session.Handle(event);
      watchdog.Progress();
    }
    if (stopping || ConnectionBroken()) return;
    session.Settle();
    // What came while the map was read waits in the queue, where poll does not look.
    if (XQLength(display) > 0) continue;
    watchdog.Idle();
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {wake[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0 && errno != EINTR) return;
    if (fds[0].revents & (POLLERR | POLLHUP)) return;
  }
}

std::unique_ptr<TX11AltEntry> TX11AltEntry::Start() {
  auto runner = std::make_unique<TRunner>();
  if (pipe2(runner->wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    std::perror("runetab: Alt + keypad entry is off");
    return nullptr;
  }
  runner->thread = std::thread([r = runner.get()] { r->Run(); });
  return std::unique_ptr<TX11AltEntry>(new TX11AltEntry(std::move(runner)));
}

TX11AltEntry::TX11AltEntry(std::unique_ptr<TRunner> runner) : runner_(std::move(runner)) {}

TX11AltEntry::~TX11AltEntry() {
  runner_->stopping = true;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(runner_->wake[1], &byte, 1);
  runner_->thread.join();
  close(runner_->wake[0]);
  close(runner_->wake[1]);
}
