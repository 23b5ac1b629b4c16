#include <windows.h>

#include "platform/os/single_instance.h"

TSingleInstance::TSingleInstance(const std::string& name) {
  HANDLE mutex = CreateMutexA(nullptr, TRUE, name.c_str());
  // A handle to an object that was already there is left to the end of the process.
  keptOut_ = !mutex || GetLastError() != 0;
  if (!keptOut_) mutex_ = mutex;
}

TSingleInstance::~TSingleInstance() {
  if (mutex_) CloseHandle(mutex_);
}
