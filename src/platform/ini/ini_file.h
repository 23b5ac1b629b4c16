#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ini/ini_integer.h"
#include "platform/os/file_lock.h"

class EIniFileException : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

// A settings file of named sections of "key=value" lines (the rules of reading and editing are in ini_text.h).
// The file's name, without a directory, is looked up in the settings directory: $XDG_CONFIG_HOME when it names a
// folder of the user's own, else .config in the user's home; on Windows %APPDATA%, where the file that earlier
// versions kept in the Windows directory is read until the first write copies it over (settings_directory.h). The
// object keeps nothing but the name: every call goes to the file by itself.
// Reading never fails and never creates or changes anything; a missing file, section or key, or a value that is no
// number where a number is asked for, gives the default. At most 1023 characters of a value count.
// A file saved as UTF-16 with its byte order mark is read as the text it holds and written back in UTF-16
// (ini_encoding.h); added lines take the file's line end (ini_text.h).
// Every write replaces the file in one step (file_io.h), creating the directory when missing; a write the system
// refuses throws EIniFileException "Unable to write to <name>" and leaves the file as it was. So does a write that
// would make the file larger than the reader takes (kMaxFileTextBytes): the program never makes its own file
// unreadable to itself.
struct TIniEntry {
  std::string section;
  std::string ident;
  std::string value;
};

class TIniFile {
 public:
  explicit TIniFile(std::string fileName);
  const std::string& FileName() const { return fileName_; }

  std::string ReadString(const std::string& section, const std::string& ident, const std::string& defaultValue) const;
  int32_t ReadInteger(const std::string& section, const std::string& ident, int32_t defaultValue) const;
  bool ReadBool(const std::string& section, const std::string& ident, bool defaultValue) const;

  void WriteString(const std::string& section, const std::string& ident, const std::string& value);
  // Every entry, in order, in one replacement of the file: all of them are written or, when it is refused, none.
  void WriteEntries(const std::vector<TIniEntry>& entries);
  static std::string FlagText(bool value) { return value ? "1" : "0"; }
  // Removes the section's lines and its keys; nothing to do when the file is missing.
  void EraseSection(const std::string& section);

 private:
  template <typename Edit>
  void Update(bool createWhenMissing, const Edit& edit);
  [[noreturn]] void Refuse() const;

  std::string fileName_;
};

// Keeps other processes' writes of the settings file away while it lives (file_lock.h): shared while the start-up
// reads, so that another copy's save is read whole, and exclusive for a save, so that its writes stay together. The
// exclusive hold creates the settings directory when missing, as the save's first write would.
class TIniFileLock {
 public:
  TIniFileLock(const TIniFile& ini, TFileLock::TMode mode);

 private:
  TFileLock lock_;
};
