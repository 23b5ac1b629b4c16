#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ansi_string.h"
#include "platform/backend.h"
#include "platform/os/front_calls.h"
#include "platform/runtime.h"

class TForm;

// The one application object: its title, its forms, the message loop and the end of the program. It puts its backend
// and itself in use for the components (TRuntime) while it lives.
class TApplication final : public TUserDispatch {
 public:
  explicit TApplication(TBackend& backend);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  TBackend& Backend() const { return backend_; }

  // The text of the taskbar entry, and the caption of the plain and error boxes.
  const AnsiString& Title() const { return title_; }
  void SetTitle(const AnsiString& title);

  // How long the pointer rests on a control before its hint opens, and how long the hint then stays open.
  unsigned HintPause() const { return hintPause_; }
  void SetHintPause(unsigned milliseconds);
  unsigned HintHidePause() const { return hintHidePause_; }
  void SetHintHidePause(unsigned milliseconds);

  // Builds the form, points ref at it before its OnCreate runs, runs OnCreate, then shows it.
  // The first form created is the main form.
  template <typename Form>
  void CreateForm(Form*& ref) {
    auto* form = new Form(nullptr);
    ref = form;
    AddForm(form);
  }

  // Each call of a later start that reaches calls brings the main form to the front, while the application lives.
  void TakeFrontCalls(TFrontCalls& calls);

  // Shows the main form and dispatches messages until Terminate.
  void Run();
  // The quit request; the loop ends when it takes it.
  void Terminate() override;
  bool Terminated() const { return terminated_; }
  // The quit request of a signal or of the end of the desktop session. Nobody may be there to answer a box from
  // then on: a box that is open closes, as does one opened later on a further such request, and each by itself
  // after UnattendedBoxMs.
  void TerminateFromOutside() override;
  static constexpr unsigned UnattendedBoxMs = 10000;
  // The desktop session ends as soon as the backend returns from this report: the end from outside, and the forms
  // destroyed at once, which saves what they keep. The message loop then ends by itself.
  void SessionEnding() override;
  // The display is gone, and the backend ends the process once this returns. While the loop runs, the end from
  // outside, and each form's OnDestroy at once from what the components last knew (EndFormsInPlace): the save. Before
  // the loop the settings are still being read, and a save could write half of them; after it the save has run or
  // is running: either way nothing more. A box shown from then on goes to standard error.
  void DisplayLost() override;
  // Runs once the display is gone, after the forms' end: for what the program runs beside its forms.
  std::function<void()> OnDisplayLost;

  // Shows a modal box and returns when it is closed, by the user or, after an end from outside, by itself.
  void ShowMessageBox(const TMessageBox& box);

  // Destroys the forms, the last created first; each form's OnDestroy runs first.
  void DestroyForms();
  // Runs each form's OnDestroy, the last created first, and leaves the forms and their peers as they are: for an end
  // where the peers may not be touched any more (the display is gone). DestroyForms later runs no OnDestroy again.
  void EndFormsInPlace();

  // Runs action; an error that escapes it is shown in the error box and the program goes on.
  void Guarded(const std::function<void()>& action) override;

 private:
  void ShowException(const std::exception& error);
  void AddForm(TForm* form);

  TBackend& backend_;
  TRuntime runtime_;
  AnsiString title_;
  unsigned hintPause_ = 500;
  unsigned hintHidePause_ = 2500;
  std::vector<TForm*> forms_;
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
  bool endedFromOutside_ = false;
  bool looping_ = false;
  bool displayLost_ = false;
  int frontCalls_ = -1;
};

// Set for the lifetime of the TApplication object. Global because the program's handlers reach their application by
// this name, as forms of this component library do; the layer itself reaches it only through TRuntime.
extern TApplication* Application;
