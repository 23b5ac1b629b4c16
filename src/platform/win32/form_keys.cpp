#include "platform/win32/form_keys.h"

#include <optional>

#include "platform/win32/form_view.h"

namespace {

std::optional<TKey> FormKey(WPARAM virtualKey) {
  switch (virtualKey) {
    case VK_TAB:
      return TKey::Tab;
    case VK_LEFT:
      return TKey::Left;
    case VK_RIGHT:
      return TKey::Right;
    case VK_UP:
      return TKey::Up;
    case VK_DOWN:
      return TKey::Down;
    case VK_SPACE:
      return TKey::Space;
    default:
      return std::nullopt;
  }
}

bool Held(int virtualKey) { return GetKeyState(virtualKey) < 0; }

}  // namespace

bool GiveKeyToForm(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  const std::optional<TKey> key = FormKey(message.wParam);
  if (!key) return false;
  auto* form = dynamic_cast<TWin32FormView*>(ViewOfWindow(GetAncestor(message.hwnd, GA_ROOT)));
  // Bit 30: the key was down already, so this one comes because it is held.
  return form && form->Form().UserKeyPressed(*key, {.shift = Held(VK_SHIFT),
                                                    .control = Held(VK_CONTROL),
                                                    .alt = Held(VK_MENU),
                                                    .meta = Held(VK_LWIN) || Held(VK_RWIN),
                                                    .repeat = (message.lParam & (1 << 30)) != 0});
}
