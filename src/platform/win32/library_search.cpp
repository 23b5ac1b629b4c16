// Before anything loads a library: a DLL that is not one of the system's known ones, put beside runetab.exe (in
// Downloads, say), is never loaded in place of the system's, by the program or by the system's own DLLs for it.
#include <windows.h>

namespace {

[[gnu::constructor(101)]] void LoadLibrariesFromTheSystemFolderOnly() {
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  // The system's own DLLs load UxTheme by name as well, Wine's by the old search that starts in the program's folder:
  // such a load finds the system's copy, loaded here first.
  LoadLibraryExW(L"uxtheme.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace
