#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "form1/form1.h"
#include "platform/application.h"
#include "platform/headless/headless_backend.h"
#include "settings_sandbox.h"

// The user drags the form's window there, once it has come to rest.
void DragWindow(TForm& form, int left, int top);

// The program on the headless backend, started as main() starts it, with its own settings directory.
class THeadlessProgram {
 public:
  THeadlessProgram();
  ~THeadlessProgram();

  // Creates the application and the form (FormCreate runs) and runs the loop once, as the program does at start-up.
  TForm1& Start();
  // Ends the program the orderly way: the form is destroyed, so its OnDestroy runs.
  void Stop();

  std::filesystem::path SettingsPath() const { return dirs.SettingsPath(); }
  void WriteSettings(const std::string& text) const;
  // The settings file's bytes, or "<none>" when there is no file.
  std::string ReadSettings() const;

  SettingsSandbox dirs;
  THeadlessBackend backend;
  std::unique_ptr<TApplication> application;
};
