#pragma once

#include <string>

// The program's name and version, as its boxes show them.
inline constexpr const char* ProgramName = "ASCII Runetab";
inline constexpr const char* ProgramVersion = "v.2.0";
inline constexpr const char* ProgramReleaseDate = "18/12/2026";
inline constexpr const char* ApplicationTitle = "ASCII Runetab - 32 bit";

inline std::string ProgramNameAndVersion() { return std::string(ProgramName) + " " + ProgramVersion; }
