#include "platform/qt/key_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <optional>

#include "platform/qt/form_view.h"

namespace {

struct TFormKey {
  TKey key;
  bool shift;
};

std::optional<TFormKey> ToFormKey(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
  const bool shift = event.modifiers() & Qt::ShiftModifier;
  switch (event.key()) {
    case Qt::Key_Tab:
      return TFormKey{TKey::Tab, shift};
    case Qt::Key_Backtab:
      return TFormKey{TKey::Tab, true};
    case Qt::Key_Left:
      return TFormKey{TKey::Left, shift};
    case Qt::Key_Right:
      return TFormKey{TKey::Right, shift};
    case Qt::Key_Up:
      return TFormKey{TKey::Up, shift};
    case Qt::Key_Down:
      return TFormKey{TKey::Down, shift};
    case Qt::Key_Space:
      return TFormKey{TKey::Space, shift};
    default:
      return std::nullopt;
  }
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
  const std::optional<TFormKey> key = ToFormKey(keyEvent);
  if (!key) return false;
  // Holding Space down is one press, as a button takes it; a list selects on each repeat by itself.
  if (key->key == TKey::Space && keyEvent.isAutoRepeat()) return false;
  // Keyboard use shows the focus cues from now on, as the desktop does.
  window->setAttribute(Qt::WA_KeyboardFocusChange);
  return window->Form().UserKeyPressed(key->key, key->shift);
}
