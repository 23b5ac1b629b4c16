#include "platform/qt/key_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <optional>

#include "platform/qt/form_view.h"

namespace {

std::optional<TKey> FormKey(int key) {
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return TKey::Tab;
    case Qt::Key_Left:
      return TKey::Left;
    case Qt::Key_Right:
      return TKey::Right;
    case Qt::Key_Up:
      return TKey::Up;
    case Qt::Key_Down:
      return TKey::Down;
    case Qt::Key_Space:
      return TKey::Space;
    case Qt::Key_F10:
      return TKey::F10;
    default:
      return std::nullopt;
  }
}

TKeyState StateOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  // Qt names Shift+Tab a key of its own.
  return {.shift = modifiers.testFlag(Qt::ShiftModifier) || event.key() == Qt::Key_Backtab,
          .control = modifiers.testFlag(Qt::ControlModifier),
          .alt = modifiers.testFlag(Qt::AltModifier),
          .meta = modifiers.testFlag(Qt::MetaModifier),
          .repeat = event.isAutoRepeat()};
}

}  // namespace

bool TFormKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return false;
  // Only the first receiver: a key that a widget leaves passes on to its parents, through this filter again.
  QWidget* receiver = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
  if (!receiver || watched != receiver) return false;
  // The menu bar in keyboard mode has the focus for its own keys.
  if (qobject_cast<QMenuBar*>(receiver)) return false;
  auto* window = dynamic_cast<TFormWindow*>(receiver->window());
  if (!window) return false;
  const auto& keyEvent = *static_cast<QKeyEvent*>(event);
  const std::optional<TKey> key = FormKey(keyEvent.key());
  if (!key) return false;
  if (!window->Form().UserKeyPressed(*key, StateOf(keyEvent))) return false;
  // Keyboard use shows the focus cues from now on, as the desktop does.
  window->setAttribute(Qt::WA_KeyboardFocusChange);
  return true;
}
