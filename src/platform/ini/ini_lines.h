#pragma once

#include <cstddef>
#include <string_view>

// One line of a settings file, as positions into the file's text so that an edit can keep every other byte.
enum class IniLineKind { kBlank, kComment, kSection, kKey, kOther };

struct IniLine {
  size_t begin = 0;  // first byte of the line (after a byte order mark on the first line)
  size_t end = 0;    // end of the line's text, before its LF, CR LF or lone CR
  size_t next = 0;   // first byte of the next line; equals end on a last line without a line end
  IniLineKind kind = IniLineKind::kBlank;
  std::string_view name;   // section or key name, without blanks around it
  size_t valueBegin = 0;   // key lines: where the value starts, after the '=' and the blanks that follow it
  std::string_view value;  // key lines: the value, without blanks around it
};

// Walks the lines of a settings file's text in order.
class IniLineReader {
 public:
  explicit IniLineReader(std::string_view text);
  bool Next(IniLine& line);
  // Skips to the next section line, quickly: the lines in between are not looked at.
  bool NextSection(IniLine& line);

 private:
  std::string_view text_;
  size_t position_ = 0;
};

// Without the blanks (space, tab, CR, VT, FF) at either end.
std::string_view TrimIniBlanks(std::string_view text);
// Equal but for the case of ASCII letters; other bytes must match exactly.
bool SameIniName(std::string_view a, std::string_view b);
