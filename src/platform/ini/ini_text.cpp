#include "platform/ini/ini_text.h"

#include "platform/ini/ini_lines.h"

namespace {

std::string_view LineEndOf(std::string_view text, std::string_view newLineEnd) {
  const size_t lineEnd = text.find_first_of("\r\n");
  if (lineEnd == std::string_view::npos) return newLineEnd;
  if (text[lineEnd] == '\n') return "\n";
  return text.substr(lineEnd, 2) == "\r\n" ? "\r\n" : "\r";
}

std::string ReplaceValue(std::string_view text, const IniLine& key, std::string_view value) {
  std::string result;
  result.reserve(text.size() + value.size());
  result.append(text.substr(0, key.valueBegin)).append(value).append(text.substr(key.end));
  return result;
}

std::string InsertAfter(std::string_view text, size_t position, std::string_view lineEndBefore,
                        std::string_view lines) {
  std::string result;
  result.reserve(text.size() + lines.size() + 2);
  result.append(text.substr(0, position)).append(lineEndBefore);
  result.append(lines).append(text.substr(position));
  return result;
}

}  // namespace

std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section, std::string_view ident) {
  section = TrimIniBlanks(section);
  ident = TrimIniBlanks(ident);
  IniLineReader reader(text);
  IniLine line;
  bool inSection = false;
  while (inSection ? reader.Next(line) : reader.NextSection(line)) {
    if (line.kind == IniLineKind::kSection) {
      inSection = SameIniName(line.name, section);
    } else if (inSection && line.kind == IniLineKind::kKey && SameIniName(line.name, ident)) {
      return line.value;
    }
  }
  return std::nullopt;
}

std::string WithIniValue(std::string_view text, std::string_view section, std::string_view ident,
                         std::string_view value, std::string_view newLineEnd) {
  section = TrimIniBlanks(section);
  ident = TrimIniBlanks(ident);
  IniLineReader reader(text);
  IniLine line;
  bool inSection = false;
  bool inFirstSection = false;
  std::optional<IniLine> lastOfFirstSection;
  while (inSection ? reader.Next(line) : reader.NextSection(line)) {
    if (line.kind == IniLineKind::kSection) {
      inSection = SameIniName(line.name, section);
      inFirstSection = inSection && !lastOfFirstSection;
      if (inFirstSection) lastOfFirstSection = line;
    } else if (inSection && line.kind == IniLineKind::kKey) {
      if (SameIniName(line.name, ident)) return ReplaceValue(text, line, value);
      if (inFirstSection) lastOfFirstSection = line;
    }
  }
  const std::string_view lineEnd = LineEndOf(text, newLineEnd);
  std::string keyLine;
  keyLine.append(ident).append("=").append(value).append(lineEnd);
  if (lastOfFirstSection) {
    const IniLine& anchor = *lastOfFirstSection;
    return InsertAfter(text, anchor.next, anchor.next == anchor.end ? lineEnd : "", keyLine);
  }
  std::string sectionLines;
  sectionLines.append("[").append(section).append("]").append(lineEnd).append(keyLine);
  const bool openLastLine = !text.empty() && text.back() != '\n' && text.back() != '\r';
  return InsertAfter(text, text.size(), openLastLine ? lineEnd : "", sectionLines);
}

std::string WithoutIniSection(std::string_view text, std::string_view section) {
  section = TrimIniBlanks(section);
  std::string result;
  result.reserve(text.size());
  IniLineReader reader(text);
  IniLine line;
  bool inSection = false;
  size_t kept = 0;
  while (inSection ? reader.Next(line) : reader.NextSection(line)) {
    if (line.kind == IniLineKind::kSection) inSection = SameIniName(line.name, section);
    const bool dropped = inSection && (line.kind == IniLineKind::kSection || line.kind == IniLineKind::kKey);
    if (!dropped) continue;
    result.append(text.substr(kept, line.begin - kept));
    kept = line.next;
  }
  result.append(text.substr(kept));
  return result;
}

bool CanStoreIniValue(std::string_view section, std::string_view ident, std::string_view value) {
  constexpr std::string_view kLineBreaks = "\r\n";
  for (const std::string_view text : {section, ident, value}) {
    if (text.find_first_of(kLineBreaks) != std::string_view::npos) return false;
  }
  if (section.find(']') != std::string_view::npos || ident.find('=') != std::string_view::npos) return false;
  const std::string_view name = TrimIniBlanks(ident);
  return name.empty() || (name.front() != '[' && name.front() != ';' && name.front() != '#');
}
