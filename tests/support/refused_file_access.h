#pragma once

#include <string>

// The system's refusals to a user whom the permission bits bind, made without them, so that they hold for root too:
// while an object lives, the code under test is refused its path as the kernel would refuse it, with EACCES. A test
// that links runetab_refused_file_access has its own and its libraries' open and rename calls wrapped at link time;
// the C++ library's streams, which the test reads the files with, are not.
class TRefusedFileAccess {
 public:
  enum class TWhat {
    kReading,   // a file: opening it to read, as with mode 0200
    kWriting,   // a file: opening it to write, as with mode 0444
    kNewNames,  // a directory: making or renaming a name in it, as with mode 0555
  };

  TRefusedFileAccess(const std::string& path, TWhat what);
  ~TRefusedFileAccess();
  TRefusedFileAccess(const TRefusedFileAccess&) = delete;
  TRefusedFileAccess& operator=(const TRefusedFileAccess&) = delete;
};
