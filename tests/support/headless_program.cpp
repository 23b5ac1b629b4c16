#include "headless_program.h"

#include <fstream>
#include <sstream>

#include "form1/program_info.h"

void DragWindow(TForm& form, int left, int top) {
  dynamic_cast<THeadlessBackend&>(Application->Backend()).Advance(TForm::SettleMs);
  form.WindowMoved({left, top, form.Width(), form.Height()});
}

THeadlessProgram::THeadlessProgram() = default;

THeadlessProgram::~THeadlessProgram() { Stop(); }

TForm1& THeadlessProgram::Start() {
  application = std::make_unique<TApplication>(backend);
  application->SetTitle(ApplicationTitle);
  application->CreateForm(Form1);
  application->Run();
  return *Form1;
}

void THeadlessProgram::Stop() {
  if (!application) return;
  application->DestroyForms();
  application.reset();
  Form1 = nullptr;
}

void THeadlessProgram::WriteSettings(const std::string& text) const { dirs.WriteSettings(text); }

std::string THeadlessProgram::ReadSettings() const {
  std::ifstream file(SettingsPath(), std::ios::binary);
  if (!file) return "<none>";
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}
