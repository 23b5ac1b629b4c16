#pragma once

#include <string>

// An advisory lock that the processes writing a file agree on, kept in ".<name>.lock" beside the file that the path's
// links lead to (the file itself is replaced on every write, so it cannot carry the lock). ReplaceFileText holds it
// exclusively for each write; hold it longer to keep several writes together, or shared to read while nobody writes.
// Either hold creates the lock file where the directory is there (never the directory), so that another process's first
// save waits for a reading too. It waits a few seconds at most for another process to let go; when it cannot be had (no
// directory yet, a file system without locks, a holder that does not let go, a link another user may change, a file
// that is no regular file) it is not held and the caller goes on without it. In one process a new hold of a lock held
// already joins that hold, whatever its mode: the program uses its files from one thread.
class TFileLock {
 public:
  enum class TMode { Shared, Exclusive };

  TFileLock(const std::string& path, TMode mode);
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

  bool Held() const { return !lockPath_.empty(); }

 private:
  std::string lockPath_;
};
