#pragma once

#include <string>

// Keeps a second copy of the program from running: an exclusive lock on a file of the given name in a directory that
// only the user may write in, held until the object goes. The lock dies with the process, so a crash leaves nothing
// stale, and nobody else can take the name first.
// The directory is $XDG_RUNTIME_DIR when it is a directory of the user's that others may not write in and the user may;
// else "runetab/<host name>" in $XDG_STATE_HOME or ~/.local/state, created 0700 and used only when it is the user's
// and closed to writes by others. The home is $HOME when it is the user's own, else the one of the user's account.
// Else /tmp/runetab-<uid>, created 0700 and used only when it is the user's own directory and closed to others.
// A directory where the lock file cannot be created, or where its name is taken by another user's file, gives way to
// the next. When none will do, the program is kept out and NoRoom() says so: two copies could not tell each other.
// On Windows it is a mutex of this user's, named for this program and the user's SID in the session's namespace
// ("Local\\"), so that nothing but a copy of this program of this user's keeps it out. The given name is the one the
// earlier versions took, a mutex alone: it is held too, so that an earlier version started later stays out, and it
// keeps the program out only together with a window of the program's that runs for this user (an earlier version's
// copy). Directory() is empty there.
class TSingleInstance {
 public:
  explicit TSingleInstance(const std::string& name);
  ~TSingleInstance();
  TSingleInstance(const TSingleInstance&) = delete;
  TSingleInstance& operator=(const TSingleInstance&) = delete;

  // False when another copy holds the lock, when something of the user's of that name cannot be opened and locked,
  // and when no directory at all can hold the lock.
  bool Acquired() const { return !keptOut_; }
  // Kept out because no directory could hold the lock, not because another copy runs.
  bool NoRoom() const { return noRoom_; }
  // Where the lock is: held by this copy, or by the copy that keeps this one out; empty when there is none.
  const std::string& Directory() const { return directory_; }

 private:
#ifdef _WIN32
  void* mutex_ = nullptr;
  void* earlierMutex_ = nullptr;
#else
  enum class TAttempt { kLocked, kKeptOut, kNoRoom };
  TAttempt TryLock(const std::string& directory, const std::string& name);

  int fd_ = -1;
#endif
  bool keptOut_ = false;
  bool noRoom_ = false;
  std::string directory_;
};
