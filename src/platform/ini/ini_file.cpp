#include "platform/ini/ini_file.h"

#include <string_view>
#include <utility>

#include "platform/ini/ini_encoding.h"
#include "platform/ini/ini_text.h"
#include "platform/os/directories.h"
#include "platform/os/file_io.h"
#include "platform/os/settings_directory.h"

namespace {

constexpr size_t kMaxValueLength = 1023;

std::string PathToLock(const TIniFile& ini, TFileLock::TMode mode) {
  const std::string directory = SettingsDirectory();
  if (directory.empty()) return {};
  if (mode == TFileLock::TMode::Exclusive) MakeDirectories(directory);
  return directory + "/" + ini.FileName();
}

// The file that an earlier version left, for as long as the settings directory has none of its own.
FileText ReadEarlierFile(const std::string& fileName) {
  const std::string directory = EarlierSettingsDirectory();
  if (directory.empty()) return {};
  FileText file = ReadFileText(directory + "/" + fileName);
  return file.state == FileText::State::kRead ? file : FileText{};
}

}  // namespace

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::string TIniFile::ReadString(const std::string& section, const std::string& ident,
                                 const std::string& defaultValue) const {
  const std::string directory = SettingsDirectory();
  if (directory.empty()) return defaultValue;
  FileText file = ReadFileText(directory + "/" + fileName_);
  if (file.state == FileText::State::kMissing) file = ReadEarlierFile(fileName_);
  if (file.state != FileText::State::kRead) return defaultValue;
  const TIniFileText decoded = DecodeIniFile(std::move(file.text));
  const std::optional<std::string_view> value = FindIniValue(decoded.text, section, ident);
  return value ? std::string(value->substr(0, kMaxValueLength)) : defaultValue;
}

int32_t TIniFile::ReadInteger(const std::string& section, const std::string& ident, int32_t defaultValue) const {
  return ParseIniInteger(ReadString(section, ident, "")).value_or(defaultValue);
}

bool TIniFile::ReadBool(const std::string& section, const std::string& ident, bool defaultValue) const {
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value) {
  WriteEntries({{section, ident, value}});
}

void TIniFile::WriteEntries(const std::vector<TIniEntry>& entries) {
  for (const TIniEntry& entry : entries) {
    if (!CanStoreIniValue(entry.section, entry.ident, entry.value)) Refuse();
  }
  Update(true, [&](std::string text) {
    for (const TIniEntry& entry : entries) {
      text = WithIniValue(text, entry.section, entry.ident, entry.value, NewFileLineEnd());
    }
    return text;
  });
}

void TIniFile::EraseSection(const std::string& section) {
  Update(false, [&](const std::string& text) { return WithoutIniSection(text, section); });
}

template <typename Edit>
void TIniFile::Update(bool createWhenMissing, const Edit& edit) {
  const std::string directory = SettingsDirectory();
  if (directory.empty()) Refuse();
  const std::string path = directory + "/" + fileName_;
  FileText file = ReadFileText(path);
  const bool here = file.state != FileText::State::kMissing;
  // The first change of an earlier version's file is made to a copy in the settings directory.
  if (!here) file = ReadEarlierFile(fileName_);
  // A file that cannot be read cannot be rewritten without losing what it holds.
  if (file.state == FileText::State::kUnreadable) Refuse();
  if (!here) {
    if (file.state == FileText::State::kMissing && !createWhenMissing) return;
    if (!MakeDirectories(directory)) Refuse();
  }
  TIniFileText decoded = DecodeIniFile(std::move(file.text));
  decoded.text = edit(std::move(decoded.text));
  const std::string bytes = EncodeIniFile(decoded);
  if (bytes.size() > kMaxFileTextBytes || !ReplaceFileText(path, bytes)) Refuse();
}

void TIniFile::Refuse() const { throw EIniFileException("Unable to write to " + fileName_); }

TIniFileLock::TIniFileLock(const TIniFile& ini, TFileLock::TMode mode) : lock_(PathToLock(ini, mode), mode) {}
