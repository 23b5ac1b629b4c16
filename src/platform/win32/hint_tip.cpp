#include "platform/win32/hint_tip.h"

#include <commctrl.h>

#include <algorithm>

namespace {

TTTOOLINFOW Tool(HWND over, std::wstring& text) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  // Not the tooltip's own subclassing, which costs every message to the window a look-up in Wine's server.
  tool.uFlags = TTF_IDISHWND;
  tool.hwnd = GetParent(over);
  tool.uId = reinterpret_cast<UINT_PTR>(over);
  tool.lpszText = text.data();
  return tool;
}

}  // namespace

// The tooltip takes its times as a 16-bit number.
void THintTip::SetTimes(unsigned pauseMs, unsigned hidePauseMs) {
  pauseMs_ = static_cast<int>(std::min(pauseMs, 32767u));
  hidePauseMs_ = static_cast<int>(std::min(hidePauseMs, 32767u));
}

THintTip::~THintTip() {
  if (tip_) DestroyWindow(tip_);
}

void THintTip::Relay(HWND over, UINT message, WPARAM wParam, LPARAM lParam) const {
  if (!tip_) return;
  MSG relayed{over, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
  SendMessageW(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

void THintTip::Show(HWND over, const std::wstring& text) {
  if (!tip_ && text.empty()) return;
  if (!tip_) {
    // Owned by no window: Wine stacks a window that is made topmost below its owned pop-ups, and a tooltip that is
    // not showing is not topmost, so the window would lose its stay-on-top.
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0,
                           0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Without one the program goes on without hints, and asks again at the next.
    if (!tip_) return;
    text_ = text;
    TTTOOLINFOW tool = Tool(over, text_);
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  } else if (text != text_) {
    text_ = text;
    TTTOOLINFOW tool = Tool(over, text_);
    SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  SendMessageW(tip_, TTM_SETDELAYTIME, TTDT_INITIAL, pauseMs_);
  SendMessageW(tip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, hidePauseMs_);
  SendMessageW(tip_, TTM_ACTIVATE, !text_.empty(), 0);
}
