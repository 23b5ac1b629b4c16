#include "platform/os/x11/grabbed_keys.h"

#include <algorithm>

bool TGrabbedKeys::Start(const TKey& key, bool ownWindow) {
  if (ownWindow || !entry_.Key(key.key, key.press, key.held).taken) return false;
  // The user's Alt press went on before the grab; its release is the entry's end and is taken.
  altDown_ = true;
  takenDigits_.push_back(key.code);
  return true;
}

void TGrabbedKeys::Key(const TKey& key) {
  switch (key.key.kind) {
    case TEntryKey::TKind::Digit:
      Digit(key);
      break;
    case TEntryKey::TKind::Alt:
      Alt(key);
      break;
    case TEntryKey::TKind::Other:
      Other(key);
      break;
  }
}

void TGrabbedKeys::Digit(const TKey& key) {
  if (key.press) {
    const bool starting = !entry_.Active();
    if (!entry_.Key(key.key, true, key.held).taken) {
      SendOn(key);
      return;
    }
    // A new entry typed back to back: the Alt press before it is its own and goes nowhere.
    if (starting) pendingAlt_.reset();
    // A held digit repeats: it is taken once, and so is its release.
    if (std::find(takenDigits_.begin(), takenDigits_.end(), key.code) == takenDigits_.end()) {
      takenDigits_.push_back(key.code);
    }
    return;
  }
  const auto taken = std::find(takenDigits_.begin(), takenDigits_.end(), key.code);
  if (taken == takenDigits_.end()) {
    Other(key);
    return;
  }
  takenDigits_.erase(taken);
  if (entry_.Active()) entry_.Key(key.key, false, key.held);
}

void TGrabbedKeys::Alt(const TKey& key) {
  if (entry_.Active()) {
    const TAltEntry::TStep step = entry_.Key(key.key, key.press, key.held);
    if (step.holdKeyboard) return;
    altDown_ = false;
    // The character comes with Alt up: an Alt press sent on is released first.
    if (shownAlt_) Release(*shownAlt_);
    shownAlt_.reset();
    if (step.type) outputs_.push_back({TOutput::TAction::Type, 0, *step.type});
    return;
  }
  if (key.press) {
    altDown_ = true;
    if (!pendingAlt_ && !shownAlt_) pendingAlt_ = key.code;
    return;
  }
  altDown_ = false;
  ShowPendingAlt();
  if (shownAlt_) Release(*shownAlt_);
  shownAlt_.reset();
}

void TGrabbedKeys::Other(const TKey& key) {
  // A key that is no part of an entry ends the one going on, with nothing typed, and is sent on.
  if (entry_.Active()) entry_.Key(key.key, key.press, key.held);
  SendOn(key);
}

void TGrabbedKeys::SendOn(const TKey& key) {
  if (altDown_) ShowPendingAlt();
  outputs_.push_back({key.press ? TOutput::TAction::Press : TOutput::TAction::Release, key.code, 0});
}

void TGrabbedKeys::ShowPendingAlt() {
  if (!pendingAlt_) return;
  outputs_.push_back({TOutput::TAction::Press, *pendingAlt_, 0});
  shownAlt_ = pendingAlt_;
  pendingAlt_.reset();
}

bool TGrabbedKeys::CanLetGo() const {
  if (entry_.Active()) return false;
  return !altDown_ || std::none_of(outputs_.begin(), outputs_.end(),
                                   [](const TOutput& output) { return output.action == TOutput::TAction::Type; });
}

std::vector<TGrabbedKeys::TOutput> TGrabbedKeys::LetGo() {
  std::vector<TOutput> waited;
  waited.swap(outputs_);
  // An Alt press that nothing followed stays unsent: the keys after it carry Alt in their state all the same.
  Abandon();
  return waited;
}

void TGrabbedKeys::Abandon() {
  entry_.Abandon();
  outputs_.clear();
  takenDigits_.clear();
  altDown_ = false;
  pendingAlt_.reset();
  shownAlt_.reset();
}
