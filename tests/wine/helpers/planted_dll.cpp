// A DLL that someone put beside the program under a system DLL's name (UxTheme.dll): loaded, it leaves a file named
// "<its name>.loaded" in its folder, which holds the command line of the program that loaded it, so a test sees whether the program took it
// in place of the system's.
#include <windows.h>

#include <string>

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return TRUE;
  HANDLE marker = CreateFileW((std::wstring(path, length) + L".loaded").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (marker == INVALID_HANDLE_VALUE) return TRUE;
  const wchar_t* command = GetCommandLineW();
  DWORD written = 0;
  WriteFile(marker, command, static_cast<DWORD>(lstrlenW(command) * sizeof(wchar_t)), &written, nullptr);
  CloseHandle(marker);
  return TRUE;
}

// What the program takes from UxTheme, so that a program that loads this one still runs.
extern "C" __declspec(dllexport) HRESULT WINAPI SetWindowTheme(HWND, LPCWSTR, LPCWSTR) { return S_OK; }
