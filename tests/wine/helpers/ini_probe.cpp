// Reads a settings file in %APPDATA% twice, with the program's own reader and with the system's
// GetPrivateProfileStringA, and prints every key where the two give different texts, as JSON lines.
// The keys asked for: each key of each section as the system lists them, and the program's eight keys, also in
// other cases.
//   ini_probe.exe <file name>
#include <windows.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ini/ini_file.h"
#include "platform/os/settings_directory.h"

namespace {

constexpr char kMissing[] = "\x01missing";

std::vector<std::string> Names(const std::string& buffer) {
  std::vector<std::string> names;
  for (size_t at = 0; at < buffer.size() && buffer[at] != '\0'; at = buffer.find('\0', at) + 1) {
    names.emplace_back(buffer.c_str() + at);
  }
  return names;
}

std::string Json(const std::string& bytes) {
  std::string out = "\"";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string name = argv[1];
  const std::string path = SettingsDirectory() + "\\" + name;
  std::string buffer(1 << 16, '\0');
  std::set<std::pair<std::string, std::string>> keys;
  GetPrivateProfileSectionNamesA(buffer.data(), static_cast<DWORD>(buffer.size()), path.c_str());
  for (const std::string& section : Names(buffer)) {
    std::string keyNames(1 << 16, '\0');
    GetPrivateProfileStringA(section.c_str(), nullptr, "", keyNames.data(), static_cast<DWORD>(keyNames.size()),
                             path.c_str());
    for (const std::string& key : Names(keyNames)) keys.emplace(section, key);
  }
  for (const char* section : {"Options", "OPTIONS", "options"}) {
    for (const char* key : {"Move", "OnTop", "All", "Stamp", "Language", "onTOP", "MOVE"}) keys.emplace(section, key);
  }
  for (const char* section : {"Screen", "screen"}) {
    for (const char* key : {"Left", "Top", "Hide", "LEFT", "hide"}) keys.emplace(section, key);
  }
  const TIniFile ours(name);
  for (const auto& [section, key] : keys) {
    char system[1024] = {};
    GetPrivateProfileStringA(section.c_str(), key.c_str(), kMissing, system, sizeof system, path.c_str());
    const std::string mine = ours.ReadString(section, key, kMissing);
    if (mine == system) continue;
    std::printf("{\"section\":%s,\"key\":%s,\"ours\":%s,\"system\":%s}\n", Json(section).c_str(), Json(key).c_str(),
                Json(mine == kMissing ? "(missing)" : mine).c_str(),
                Json(std::string(system) == kMissing ? "(missing)" : system).c_str());
  }
  return 0;
}
