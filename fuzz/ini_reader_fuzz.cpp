// Feeds any bytes to the settings reader and checks what every user of the file relies on: the quick skip to a
// section finds what a line-by-line walk finds, a written key reads back and leaves the other keys alone, and an
// erased section is gone while the others stay; and a file's bytes come back whole through the decoding of UTF-16 and
// its encoding again, the checks above running on the text decoded.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ini/ini_encoding.h"
#include "platform/ini/ini_integer.h"
#include "platform/ini/ini_lines.h"
#include "platform/ini/ini_text.h"

namespace {

using Key = std::pair<std::string, std::string>;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// The plain walk over every line that FindIniValue must agree with.
std::optional<std::string_view> WalkForValue(std::string_view text, std::string_view section, std::string_view ident) {
  IniLineReader reader(text);
  IniLine line;
  bool inSection = false;
  while (reader.Next(line)) {
    if (line.kind == IniLineKind::kSection) {
      inSection = SameIniName(line.name, TrimIniBlanks(section));
    } else if (inSection && line.kind == IniLineKind::kKey && SameIniName(line.name, TrimIniBlanks(ident))) {
      return line.value;
    }
  }
  return std::nullopt;
}

// The settings keys, and the first few sections and keys that the input itself names.
std::vector<Key> KeysToProbe(std::string_view text) {
  std::vector<Key> keys = {{"Options", "Stamp"},    {"Options", "All"}, {"Options", "Move"}, {"Options", "OnTop"},
                           {"Options", "Language"}, {"Screen", "Hide"}, {"Screen", "Left"},  {"Screen", "Top"}};
  IniLineReader reader(text);
  IniLine line;
  std::string section;
  int named = 0;
  while (named < 4 && reader.Next(line)) {
    if (line.kind == IniLineKind::kSection) section = line.name;
    if (line.kind == IniLineKind::kKey) {
      keys.emplace_back(section, line.name);
      ++named;
    }
  }
  return keys;
}

std::vector<std::optional<std::string>> ValuesOf(std::string_view text, const std::vector<Key>& keys) {
  std::vector<std::optional<std::string>> values;
  for (const auto& [section, ident] : keys) {
    const std::optional<std::string_view> value = FindIniValue(text, section, ident);
    Require(value == WalkForValue(text, section, ident));
    values.push_back(value ? std::optional<std::string>(*value) : std::nullopt);
    if (value) {
      if (const std::optional<int32_t> number = ParseIniInteger(*value)) {
        Require(ParseIniInteger(std::to_string(*number)) == number);
      }
    }
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const TIniFileText decoded = DecodeIniFile(bytes);
  Require(EncodeIniFile(decoded) == bytes);
  const std::string_view text(decoded.text);
  const std::vector<Key> keys = KeysToProbe(text);
  const std::vector<std::optional<std::string>> before = ValuesOf(text, keys);

  for (size_t changed = 0; changed < keys.size(); ++changed) {
    const auto& [section, ident] = keys[changed];
    if (!CanStoreIniValue(section, ident, "-42")) continue;
    const std::string written = WithIniValue(text, section, ident, "-42", "\n");
    const std::vector<std::optional<std::string>> after = ValuesOf(written, keys);
    for (size_t i = 0; i < keys.size(); ++i) {
      const bool sameKey = SameIniName(keys[i].first, section) && SameIniName(keys[i].second, ident);
      Require(sameKey ? after[i] == "-42" : after[i] == before[i]);
    }
  }

  std::vector<std::string> sections;
  for (const auto& key : keys) {
    if (std::find(sections.begin(), sections.end(), key.first) == sections.end()) sections.push_back(key.first);
  }
  for (const std::string& section : sections) {
    const std::string erased = WithoutIniSection(text, section);
    Require(erased.size() <= text.size());
    const std::vector<std::optional<std::string>> after = ValuesOf(erased, keys);
    for (size_t i = 0; i < keys.size(); ++i) {
      Require(SameIniName(keys[i].first, section) ? !after[i] : after[i] == before[i]);
    }
  }
  return 0;
}
