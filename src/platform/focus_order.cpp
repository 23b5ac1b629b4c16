/*
 * Works out which control gets the focus next, for Tab across a whole form and for the arrow keys
 * among siblings. Both entry points build a list of candidates in tab order from the control tree
 * and hand it to one circular search, each with its own test of what is acceptable. No list is
 * kept between calls, so a changed tab order or visibility counts at the next key.
 */
#include "platform/focus_order.h"

#include <algorithm>

#include "platform/control.h"

namespace {

std::vector<TWinControl*> ChildrenByTabOrder(const TWinControl& parent) {
  std::vector<TWinControl*> children;
  for (TControl* control : parent.Controls()) {
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) children.push_back(windowed);
  }
  // Stable, so controls with equal tab orders, such as the default 0, keep their order in the
  // parent's list.
  std::stable_sort(children.begin(), children.end(),
                   [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
  return children;
}

void AppendSequence(const TWinControl& parent, std::vector<TWinControl*>& sequence) {
  for (TWinControl* child : ChildrenByTabOrder(parent)) {
    sequence.push_back(child);
    AppendSequence(*child, sequence);
  }
}

// Every windowed control under root by tab order, each container followed at once by its own controls.
std::vector<TWinControl*> TabSequence(const TWinControl& root) {
  std::vector<TWinControl*> sequence;
  AppendSequence(root, sequence);
  return sequence;
}

// Steps through candidates from current's place, wrapping, and returns the first that accept() takes.
template <typename Accept>
TWinControl* Step(const std::vector<TWinControl*>& candidates, const TWinControl* current, bool backward,
                  Accept accept) {
  const auto count = static_cast<long>(candidates.size());
  if (count == 0) return nullptr;
  const auto found = std::find(candidates.begin(), candidates.end(), current);
  // A current that is not in the list starts just outside it, so the first step lands on index 0
  // going forward or on count - 1 going backward.
  long index = found == candidates.end() ? (backward ? count : -1) : found - candidates.begin();
  for (long step = 0; step < count; ++step) {
    // Adding count before the second remainder keeps the index from being negative: with three
    // candidates, backward from 0 gives (-1 % 3 + 3) % 3 = 2.
    index = ((backward ? index - 1 : index + 1) % count + count) % count;
    TWinControl* candidate = candidates[static_cast<std::size_t>(index)];
    // The last step comes round to current itself, which is refused, so a lone tab stop gives
    // null.
    if (candidate != current && accept(*candidate)) return candidate;
  }
  return nullptr;
}

}  // namespace

TWinControl* NextTabStop(const TWinControl& root, const TWinControl* current, bool backward) {
  return Step(TabSequence(root), current, backward,
              [](const TWinControl& control) { return control.TabStop() && control.CanFocus(); });
}

TWinControl* NextInGroup(const TWinControl& current, bool backward) {
  if (!current.Parent()) return nullptr;
  return Step(ChildrenByTabOrder(*current.Parent()), &current, backward,
              [](const TWinControl& control) { return control.CanFocus(); });
}
