#pragma once

#include <QApplication>
#include <memory>
#include <string>

#include "platform/os/display.h"

// The application object on the Qt platform the session calls for, drawing through plain shared-memory buffers (a
// widgets program draws nothing with GL). A platform that cannot start ends the program with one line and exit code
// 1, not an abort; on Wayland it says once on standard error what the compositor decides there.
// The program reads no command line, so Qt sees none either: no argument can pick a platform, a style or a plugin.
// Qt keeps the command line it is given for the application's life, so its owner keeps it as long.
struct TQtCommandLine {
  explicit TQtCommandLine(const char* programName) : name(programName), arguments{name.data(), nullptr} {}
  TQtCommandLine(const TQtCommandLine&) = delete;
  TQtCommandLine& operator=(const TQtCommandLine&) = delete;

  std::string name;
  char* arguments[2];
  int count = 1;
};
std::unique_ptr<QApplication> StartQtApplication(TQtCommandLine& commandLine);

// Qt ends the program with exit code 1 when the connection to the display breaks (the X server or the compositor
// died, or the client was killed), from wherever it noticed. Set, onLost runs instead, on the GUI thread, and must
// not return: nothing may be asked of the display any more, and Qt would end the program right after. Before it is
// set, the program ends as when no platform can start.
void OnDisplayLost(void (*onLost)());

// Before the application object goes: Qt's connection to the display goes with it, and is asked nothing after.
void ForgetDisplayConnection();

// Once the application object exists: the windowing system Qt runs on, the Qt side's one answer to "are we on X11".
TWindowSystem RunningWindowSystem();
