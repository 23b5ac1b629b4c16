#pragma once

#include <windows.h>

// A function of one of the system's DLLs that is not a known DLL of the system's (UxTheme, the common controls):
// loaded from the system's folder, or from the side-by-side assembly that the manifest names, and never found by a
// search that starts in the program's folder, where anybody may have put a DLL of that name. Null when it is missing.
template <typename Function>
Function SystemFunction(const wchar_t* library, const char* name) {
  HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  // Through void*: GetProcAddress gives every function as one type.
  return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}
