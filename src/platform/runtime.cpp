#include "platform/runtime.h"

#include <cassert>

#include "platform/backend.h"

TRuntime::TRuntime(TBackend& backend, TUserDispatch* dispatch)
    : backend_(backend), dispatch_(dispatch), previous_(current_) {
  current_ = this;
}

TRuntime::~TRuntime() {
  assert(current_ == this);
  current_ = previous_;
}

TRuntime& TRuntime::Current() {
  assert(current_ != nullptr);
  return *current_;
}

TUserDispatch* TRuntime::CurrentDispatch() { return current_ ? current_->dispatch_ : nullptr; }

TBackend& TRuntime::Backend() { return Current().backend_; }

void TRuntime::Guarded(const std::function<void()>& action) {
  if (TUserDispatch* dispatch = Current().dispatch_) {
    dispatch->Guarded(action);
  } else {
    action();
  }
}

void TRuntime::Terminate() {
  if (TUserDispatch* dispatch = Current().dispatch_) {
    dispatch->Terminate();
  } else {
    Current().backend_.RequestQuit();
  }
}

void TRuntime::TerminateFromOutside() {
  if (TUserDispatch* dispatch = CurrentDispatch()) dispatch->TerminateFromOutside();
}

void TRuntime::SessionEnding() {
  if (TUserDispatch* dispatch = CurrentDispatch()) dispatch->SessionEnding();
}

void TRuntime::DisplayLost() {
  if (TUserDispatch* dispatch = CurrentDispatch()) dispatch->DisplayLost();
}
