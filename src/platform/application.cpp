#include "platform/application.h"

#include <cassert>
#include <cstdio>

#include "platform/exception.h"
#include "platform/form.h"
#include "platform/monitors.h"
#include "platform/timer.h"

TApplication* Application = nullptr;

TApplication::TApplication(TBackend& backend) : backend_(backend), runtime_(backend, this) {
  assert(Application == nullptr);
  Application = this;
  backend_.SetHintTimes(hintPause_, hintHidePause_);
}

void TApplication::SetTitle(const AnsiString& title) {
  title_ = title;
  backend_.SetTitle(title_);
}

void TApplication::SetHintPause(unsigned milliseconds) {
  hintPause_ = milliseconds;
  backend_.SetHintTimes(hintPause_, hintHidePause_);
}

void TApplication::SetHintHidePause(unsigned milliseconds) {
  hintHidePause_ = milliseconds;
  backend_.SetHintTimes(hintPause_, hintHidePause_);
}

TApplication::~TApplication() {
  if (frontCalls_ >= 0) backend_.WatchReadable(frontCalls_, nullptr);
  DestroyForms();
  Application = nullptr;
}

void TApplication::TakeFrontCalls(TFrontCalls& calls) {
  if (calls.Descriptor() < 0) return;
  const bool watched = backend_.WatchReadable(calls.Descriptor(), [this, &calls] {
    for (const TFrontCall& call : calls.Take()) {
      if (mainForm_) Guarded([&] { mainForm_->ComeToFront(call); });
    }
  });
  if (watched) frontCalls_ = calls.Descriptor();
}

void TApplication::AddForm(TForm* form) {
  forms_.push_back(form);
  if (!mainForm_) mainForm_ = form;
  form->DoCreate();
  if (!terminated_) form->Show();
}

void TApplication::Run() {
  if (terminated_) return;
  if (mainForm_) {
    mainForm_->Show();
    mainForm_->FocusFirst();
  }
  looping_ = true;
  backend_.RunMessageLoop();
  looping_ = false;
}

void TApplication::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  if (!displayLost_) backend_.RequestQuit();
}

void TApplication::TerminateFromOutside() {
  endedFromOutside_ = true;
  // Ending already, the program may wait on a box; the backend's quit request closes it.
  if (terminated_) {
    if (!displayLost_) backend_.RequestQuit();
  } else {
    Terminate();
  }
}

void TApplication::SessionEnding() {
  TerminateFromOutside();
  DestroyForms();
}

void TApplication::DisplayLost() {
  if (displayLost_) return;
  displayLost_ = true;
  if (looping_) {
    TerminateFromOutside();
    EndFormsInPlace();
  }
  if (OnDisplayLost) OnDisplayLost();
}

void TApplication::ShowMessageBox(const TMessageBox& box) {
  if (displayLost_) {
    // Nobody can see a box any more; standard error keeps what it said.
    std::fprintf(stderr, "%s: %s\n", box.Caption.c_str(), box.Text.c_str());
    return;
  }
  // Where the user looks: on the monitor that holds the main window.
  const TRect monitor = mainForm_ ? MonitorHolding(mainForm_->BoundsRect()) : PrimaryMonitor();
  if (!endedFromOutside_) {
    backend_.ShowMessageBox(box, monitor);
    return;
  }
  TTimer closer(nullptr, "");
  closer.SetInterval(UnattendedBoxMs);
  closer.OnTimer = [this, &closer](TObject*) {
    closer.SetEnabled(false);
    backend_.RequestQuit();
  };
  try {
    closer.SetEnabled(true);
  } catch (const EOutOfResources&) {
    // Then only a further request from outside closes it.
  }
  backend_.ShowMessageBox(box, monitor);
}

void TApplication::EndFormsInPlace() {
  for (auto form = forms_.rbegin(); form != forms_.rend(); ++form) (*form)->DoDestroy();
}

void TApplication::DestroyForms() {
  while (!forms_.empty()) {
    TForm* form = forms_.back();
    form->DoDestroy();
    forms_.pop_back();
    if (form == mainForm_) mainForm_ = nullptr;
    delete form;
  }
}

void TApplication::Guarded(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

void TApplication::ShowException(const std::exception& error) {
  AnsiString text = error.what();
  if (!text.empty() && text.back() != '.') text += '.';
  ShowMessageBox({title_, text, TMessageIcon::Error});
}
