#include "platform/os/x11/x11_key_record.h"

#include <X11/Xatom.h>

#include <algorithm>

#include "platform/os/x11/key_choice.h"
#include "platform/os/x11/x11_keyboard.h"

TBorrowedKeysRecord::TBorrowedKeysRecord(Display* display)
    : display_(display),
      owner_(XCreateWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0, CopyFromParent, InputOnly,
                           CopyFromParent, 0, nullptr)),
      selection_(XInternAtom(display, "_RUNETAB_ALT_ENTRY", False)),
      property_(XInternAtom(display, "_RUNETAB_BORROWED_KEYS", False)) {}

TBorrowedKeysRecord::~TBorrowedKeysRecord() {
  if (XGetSelectionOwner(display_, selection_) == owner_) XSetSelectionOwner(display_, selection_, None, CurrentTime);
  XDestroyWindow(display_, owner_);
}

bool TBorrowedKeysRecord::TakeOver() {
  XGrabServer(display_);
  const Window current = XGetSelectionOwner(display_, selection_);
  std::vector<unsigned> left;
  if (current == None) {
    left = KeysOfTheDead();
    XSetSelectionOwner(display_, selection_, owner_, CurrentTime);
  }
  XUngrabServer(display_);
  EmptyKeys(display_, left);
  XSync(display_, False);
  owned_ = current == None;
  return owned_;
}

std::vector<unsigned> TBorrowedKeysRecord::KeysOfTheDead() {
  std::vector<unsigned> left;
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, DefaultRootWindow(display_), property_, 0, 65536, True, XA_CARDINAL, &type, &format,
                         &items, &after, &data) != Success) {
    return left;
  }
  if (data && format == 32) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i + 1 < items; i += 2) {
      const unsigned code = static_cast<unsigned>(values[i]);
      // Someone may have put a key of their own there since: only a key that still holds our symbol is emptied.
      if (KeyHoldsOnly(display_, code, values[i + 1]) && std::find(left.begin(), left.end(), code) == left.end()) {
        left.push_back(code);
      }
    }
  }
  if (data) XFree(data);
  return left;
}

void TBorrowedKeysRecord::Write(const std::vector<TSpareKeys::TLoan>& loans) {
  for (const TSpareKeys::TLoan& loan : loans) {
    auto& [now, before] = symbols_[loan.code];
    const unsigned long symbol = KeysymTyping(loan.character);
    if (symbol != now) before = std::exchange(now, symbol);
  }
  std::vector<unsigned long> values;
  for (const auto& [code, symbols] : symbols_) {
    for (const unsigned long symbol : {symbols.first, symbols.second}) {
      if (symbol == NoSymbol) continue;
      values.push_back(code);
      values.push_back(symbol);
    }
  }
  XChangeProperty(display_, DefaultRootWindow(display_), property_, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
}

void TBorrowedKeysRecord::Erase() {
  if (!owned_) return;
  symbols_.clear();
  XDeleteProperty(display_, DefaultRootWindow(display_), property_);
}
