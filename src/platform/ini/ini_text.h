#pragma once

#include <optional>
#include <string>
#include <string_view>

// The settings file's text, read and edited as a desktop user's hand-edited file would expect:
// - LF, CR LF or a lone CR ends a line, as the system's profile functions read them; a UTF-8 byte order mark opening
//   the file is skipped and kept.
// - Blanks (space, tab, CR, VT, FF) around section names, key names and values do not count, in the file and in the
//   names asked for. Names match without regard to ASCII case.
// - A line whose first non-blank character is '[' opens a section, named by what stands up to the first ']' (or the
//   end of the line). A line that starts with ';' or '#' is a comment; a ';' later in a line is part of the value.
//   Any other line with an '=' is a key, named by what stands before its first '='. Blank lines and lines of neither
//   kind are ignored when reading and kept when writing. Keys above the first section belong to no section.
// - A section that stands twice counts as one, and of two equal keys in it the first counts; a write changes that
//   first key.

// The value of the key, or nothing when the section or the key is missing.
std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section, std::string_view ident);

// The text with the key set to value: replaced where the key stands (the name and the blanks before the value stay as
// written), else added after the last key of its section, else added with its section at the end. Added lines take
// the file's line end: that of its first line (CR LF, LF or a lone CR), and newLineEnd in a text without a line end.
// Every other byte stays.
std::string WithIniValue(std::string_view text, std::string_view section, std::string_view ident,
                         std::string_view value, std::string_view newLineEnd);

// The text without the section's lines and the keys under them; comments and other lines between them stay.
std::string WithoutIniSection(std::string_view text, std::string_view section);

// False for a key whose line would break the file's form or change the meaning of other lines: a line break anywhere,
// a ']' in the section name, an '=' in the key name, or a key name that would read as a section or a comment.
bool CanStoreIniValue(std::string_view section, std::string_view ident, std::string_view value);
