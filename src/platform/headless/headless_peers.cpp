/*
 * Writes peer calls to the log as text and models a window that can be moved from outside. The
 * form peer reports movedTo as its place when that is set, otherwise the form's own bounds.
 * SetBounds and PlaceAgain clear movedTo, which puts the window back where the form says.
 */
#include "platform/headless/headless_peers.h"

#include "platform/form.h"

namespace {

// Null is written as "none", so taking the focus away from every control is logged too.
std::string NameOf(const TComponent* component) { return component ? component->Name() : "none"; }

}  // namespace

void THeadlessControlPeer::SetBounds(int left, int top, int width, int height) {
  Record("Bounds", std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(width) + " " +
                       std::to_string(height));
}

THeadlessFormPeer::THeadlessFormPeer(TPeerLog& log, TForm& form) : THeadlessControlPeer(log, form), form_(form) {}

void THeadlessFormPeer::SetActiveControl(TWinControl* control) { Record("ActiveControl", NameOf(control)); }

void THeadlessFormPeer::SetBounds(int left, int top, int width, int height) {
  THeadlessControlPeer::SetBounds(left, top, width, height);
  movedTo.reset();
}

std::optional<TWindowPlace> THeadlessFormPeer::Placement() {
  // A hidden form has no place, so TForm::KeepPlace leaves it alone and uses up no attempt.
  if (!form_.Visible()) return std::nullopt;
  return movedTo ? *movedTo : TWindowPlace{form_.Left(), form_.Top(), form_.Width(), form_.Height()};
}

void THeadlessFormPeer::PlaceAgain() {
  Record("PlaceAgain");
  movedTo.reset();
}

void THeadlessLabelPeer::SetFocusControl(TWinControl* control) { Record("FocusControl", NameOf(control)); }

void THeadlessPanelPeer::SetBevels(TBevelCut outer, TBevelCut inner) {
  // Bevels are logged as their enumerators' numbers, so reordering TBevelCut changes the text.
  Record("Bevels", std::to_string(static_cast<int>(outer)) + " " + std::to_string(static_cast<int>(inner)));
}

void THeadlessMenuItemPeer::SetChecked(bool checked, bool checkable) {
  // A checked item that is checkable logs "1 checkable"; an unchecked one that is not logs "0".
  Record("Checked", std::string(checked ? "1" : "0") + (checkable ? " checkable" : ""));
}
