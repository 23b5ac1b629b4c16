#include "platform/os/x11/x11_alt_entry.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <thread>

#include "platform/os/alt_keypad/alt_entry.h"
#include "platform/os/x11/spare_keys.h"
#include "platform/os/x11/x11_errors.h"
#include "platform/os/x11/x11_focus.h"
#include "platform/os/x11/x11_keyboard.h"

namespace {

using TClock = TSpareKeys::TClock;

// How long a lent key waits for the receiver's answer to the ping; a receiver that does not answer pings gets the
// shorter time to have read the new map.
constexpr std::chrono::seconds PingAnswerWait{10};
constexpr std::chrono::seconds UnconfirmedWait{2};

// The connection and everything the entry does on it; lives on the entry's thread only.
class TSession {
 public:
  TSession(Display* display, const TEntryKeys& keys) : display_(display), keys_(keys), focus_(display) {}

  void Handle(XEvent& event);
  void ReturnKeys(const std::vector<unsigned>& codes);
  void ExpireLoans() { ReturnKeys(spares_.Expire(TClock::now())); }
  int MillisecondsToNextDeadline() const;
  void End();

 private:
  void HandleKey(const XKeyEvent& key, bool press);
  void Type(char32_t character);

  Display* display_;
  TEntryKeys keys_;
  TFocusProbe focus_;
  TAltEntry entry_;
  TSpareKeys spares_;
  bool holdingKeyboard_ = false;
  unsigned nextToken_ = 1;
};

void TSession::Handle(XEvent& event) {
  switch (event.type) {
    case KeyPress:
    case KeyRelease:
      HandleKey(event.xkey, event.type == KeyPress);
      break;
    case MappingNotify:
      XRefreshKeyboardMapping(&event.xmapping);
      break;
    case ClientMessage:
      if (const auto token = focus_.PingAnswer(event)) ReturnKeys(spares_.Confirm(*token));
      break;
    default:
      break;
  }
}

void TSession::HandleKey(const XKeyEvent& key, bool press) {
  TEntryKey entryKey;
  if (const std::optional<char> digit = keys_.DigitOf(key.keycode)) {
    entryKey = {TEntryKey::TKind::Digit, *digit};
  } else if (keys_.IsAlt(key.keycode)) {
    entryKey.kind = TEntryKey::TKind::Alt;
  }
  // The passive grab takes Alt with the lock modifiers only, so Super and Level 3 never start an entry here.
  const TEntryModifiers held{(key.state & keys_.altMask) != 0, (key.state & ShiftMask) != 0,
                             (key.state & ControlMask) != 0, false, false};
  // This program's own window keeps its keys.
  const bool ownWindow = !entry_.Active() && press && entryKey.kind == TEntryKey::TKind::Digit && focus_.Owner().ours;
  TAltEntry::TStep step = ownWindow ? TAltEntry::TStep{} : entry_.Key(entryKey, press, held);
  if (step.holdKeyboard && !holdingKeyboard_) {
    holdingKeyboard_ =
        XGrabKeyboard(display_, DefaultRootWindow(display_), False, GrabModeAsync, GrabModeSync, CurrentTime) ==
        GrabSuccess;
    if (!holdingKeyboard_) {
      entry_.Abandon();
      step = {};
    }
  }
  if (!step.taken) {
    // The key goes where it would have gone without the grab, and the keyboard is free again.
    XAllowEvents(display_, ReplayKeyboard, CurrentTime);
    if (holdingKeyboard_) XUngrabKeyboard(display_, CurrentTime);
    holdingKeyboard_ = false;
  } else if (step.holdKeyboard) {
    XAllowEvents(display_, SyncKeyboard, CurrentTime);
  } else {
    XUngrabKeyboard(display_, CurrentTime);
    holdingKeyboard_ = false;
  }
  if (step.type) Type(*step.type);
  XFlush(display_);
}

void TSession::Type(char32_t character) {
  const xkb_keysym_t symbol = xkb_utf32_to_keysym(character);
  if (symbol == XKB_KEY_NoSymbol) return;
  const std::vector<TMappedKey> mapped = ReadMappedKeys(display_);
  const TFocusOwner owner = focus_.Owner();
  const unsigned token = nextToken_++;
  const TClock::time_point deadline = TClock::now() + (owner.pingWindow != None ? PingAnswerWait : UnconfirmedWait);
  std::optional<TKeyChoice> choice = FindKeyTyping(mapped, character);
  bool lent = false;
  if (choice && spares_.IsLent(choice->code)) {
    spares_.Reuse(choice->code, token, deadline);
    lent = true;
  } else if (!choice) {
    const std::optional<unsigned> spare = spares_.Lend(mapped, token, deadline);
    if (!spare) return;
    SetKeySymbol(display_, *spare, symbol);
    choice = TKeyChoice{*spare, false};
    lent = true;
  }
  // Sent at once: every client has the map's change queued before this key and reads the map as it handles it.
  TypeKey(display_, *choice, keys_.shiftKey);
  if (lent && owner.pingWindow != None) focus_.SendPing(owner.pingWindow, token);
}

void TSession::ReturnKeys(const std::vector<unsigned>& codes) {
  for (const unsigned code : codes) SetKeySymbol(display_, code, NoSymbol);
  if (!codes.empty()) XFlush(display_);
}

int TSession::MillisecondsToNextDeadline() const {
  const auto next = spares_.NextDeadline();
  if (!next) return -1;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*next - TClock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 60000));
}

void TSession::End() {
  if (holdingKeyboard_) XUngrabKeyboard(display_, CurrentTime);
  UngrabAltDigits(display_, keys_);
  ReturnKeys(spares_.ReturnAll());
  XSync(display_, False);
}

}  // namespace

struct TX11AltEntry::TRunner {
  int wake[2] = {-1, -1};
  std::atomic<bool> stopping{false};
  std::thread thread;

  void Run();
  void Loop(Display* display, TSession& session);
};

void TX11AltEntry::TRunner::Run() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("runetab: Alt + keypad entry is off: the X display cannot be opened\n", stderr);
    return;
  }
  WatchErrors(display);
  const TEntryKeys keys = ReadEntryKeys(display);
  if (!GrabAltDigits(display, keys)) {
    std::fputs("runetab: Alt + keypad entry is off: another program holds those keys\n", stderr);
  } else {
    // Answers to pings go to the root window, to those who listen there for either kind of notice.
    XSelectInput(display, DefaultRootWindow(display), StructureNotifyMask | SubstructureNotifyMask);
    TSession session(display, keys);
    Loop(display, session);
    if (!ConnectionBroken()) session.End();
  }
  StopWatchingErrors();
  if (!ConnectionBroken()) XCloseDisplay(display);
}

void TX11AltEntry::TRunner::Loop(Display* display, TSession& session) {
  while (!stopping && !ConnectionBroken()) {
    while (!stopping && !ConnectionBroken() && XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      session.Handle(event);
    }
    if (stopping || ConnectionBroken()) return;
    session.ExpireLoans();
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {wake[0], POLLIN, 0}};
    if (poll(fds, 2, session.MillisecondsToNextDeadline()) < 0 && errno != EINTR) return;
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
