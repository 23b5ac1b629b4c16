#pragma once

#include <string>
#include <vector>

#include "platform/os/front_call.h"

// The running copy's end of the calls of later starts: a socket of the given name beside the single-instance lock,
// in the directory that only the user may write in, taking calls of the user's own processes only.
class TFrontCalls {
 public:
  // No socket (Descriptor() -1) where it cannot be made; the program runs on without the calls.
  TFrontCalls(const std::string& directory, const std::string& name);
  ~TFrontCalls();
  TFrontCalls(const TFrontCalls&) = delete;
  TFrontCalls& operator=(const TFrontCalls&) = delete;

  // Readable while calls wait; -1 for none.
  int Descriptor() const { return fd_; }
  // The calls that wait, taken without waiting; what is not a call of the user's is dropped.
  std::vector<TFrontCall> Take();

 private:
  int fd_ = -1;
  std::string path_;
};

// A later start's call, to the copy whose lock is in directory. False when none takes it.
bool CallRunningCopy(const std::string& directory, const std::string& name, const TFrontCall& call);
