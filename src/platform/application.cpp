#include "platform/application.h"

#include <cassert>

#include "platform/dialogs.h"
#include "platform/form.h"

TApplication* Application = nullptr;

TApplication::TApplication(TBackend& backend) : backend_(backend) {
  assert(Application == nullptr);
  Application = this;
}

TApplication::~TApplication() {
  DestroyForms();
  Application = nullptr;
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
  backend_.RunMessageLoop();
}

void TApplication::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  backend_.RequestQuit();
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
  backend_.ShowMessageBox({title_, text, TMessageIcon::Error});
}
