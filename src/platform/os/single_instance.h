#pragma once

#include <string>

// Keeps a second copy of the program from running: an exclusive lock on a file of the given name in the user's
// runtime directory, held until the object goes. The lock dies with the process, so a crash leaves nothing stale.
class TSingleInstance {
 public:
  explicit TSingleInstance(const std::string& name);
  ~TSingleInstance();
  TSingleInstance(const TSingleInstance&) = delete;
  TSingleInstance& operator=(const TSingleInstance&) = delete;

  // False when another copy holds the lock, or when anything of that name cannot be opened and locked.
  bool Acquired() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// $XDG_RUNTIME_DIR when it names an existing directory by an absolute path; else a private directory of this user's that is created when missing
// and used only when it is a real directory owned by the user and closed to others. Empty when there is none.
std::string RuntimeDirectory();
