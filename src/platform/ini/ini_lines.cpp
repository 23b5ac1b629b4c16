#include "platform/ini/ini_lines.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

void Classify(std::string_view text, IniLine& line) {
  const std::string_view content = TrimIniBlanks(text.substr(line.begin, line.end - line.begin));
  if (content.empty()) {
    line.kind = IniLineKind::kBlank;
  } else if (content.front() == '[') {
    // A missing ']' still opens the section: the keys below it are the user's keys of that section.
    const std::string_view inside = content.substr(1);
    line.kind = IniLineKind::kSection;
    line.name = TrimIniBlanks(inside.substr(0, inside.find(']')));
  } else if (content.front() == ';' || content.front() == '#') {
    line.kind = IniLineKind::kComment;
  } else if (const size_t equals = content.find('='); equals == std::string_view::npos) {
    line.kind = IniLineKind::kOther;
  } else {
    line.kind = IniLineKind::kKey;
    line.name = TrimIniBlanks(content.substr(0, equals));
    line.value = TrimIniBlanks(content.substr(equals + 1));
    line.valueBegin = line.value.empty() ? line.end : static_cast<size_t>(line.value.data() - text.data());
  }
}

}  // namespace

IniLineReader::IniLineReader(std::string_view text) : text_(text) {
  if (text_.starts_with(kByteOrderMark)) position_ = kByteOrderMark.size();
}

bool IniLineReader::Next(IniLine& line) {
  if (position_ >= text_.size()) return false;
  line = IniLine{};
  line.begin = position_;
  // LF, CR LF and a lone CR each end a line, as the system's profile functions read them: a key after a lone CR is a
  // key of its own, which no edit of the key before it may swallow.
  const size_t lineEnd = text_.find_first_of("\r\n", position_);
  if (lineEnd == std::string_view::npos) {
    line.end = line.next = text_.size();
  } else {
    line.end = lineEnd;
    line.next = text_.substr(lineEnd, 2) == "\r\n" ? lineEnd + 2 : lineEnd + 1;
  }
  position_ = line.next;
  Classify(text_, line);
  return true;
}

bool IniLineReader::NextSection(IniLine& line) {
  while (position_ < text_.size()) {
    const size_t bracket = text_.find('[', position_);
    if (bracket == std::string_view::npos) break;
    size_t lineStart = bracket;
    while (lineStart > position_ && IsBlank(text_[lineStart - 1]) && text_[lineStart - 1] != '\r') --lineStart;
    if (lineStart == position_ || text_[lineStart - 1] == '\n' || text_[lineStart - 1] == '\r') {
      position_ = lineStart;
      return Next(line);
    }
    const size_t lineEnd = text_.find_first_of("\r\n", bracket);
    if (lineEnd == std::string_view::npos) break;
    position_ = lineEnd + 1;
  }
  position_ = text_.size();
  return false;
}

std::string_view TrimIniBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameIniName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}
