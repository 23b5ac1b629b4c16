#pragma once

#include <string>

// Every text the program handles is 8-bit: captions and hints are code page 1252, list rows are shown in the code page
// of the list's font. Conversion to Unicode happens only in the backend, when a text is handed to the screen.
using AnsiString = std::string;
