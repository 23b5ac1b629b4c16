#pragma once

// The test executable links with the disk calls below wrapped (tests/settings/CMakeLists.txt). While a TFailingDisk
// lives, each call by which a writer changes the disk counts as one step: creating a file, writing to it, changing its
// owner or its mode, flushing it, closing a file created so, renaming. The step numbered failAt (from 1) fails with
// EDQUOT (a close: EIO, after the file is closed), as on a full disk or a quota; 0 lets every step go through.
class TFailingDisk {
 public:
  explicit TFailingDisk(int failAt);
  ~TFailingDisk();
  TFailingDisk(const TFailingDisk&) = delete;
  TFailingDisk& operator=(const TFailingDisk&) = delete;

  int Steps() const;
  bool Failed() const;
};
