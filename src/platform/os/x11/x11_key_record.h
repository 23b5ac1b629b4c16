#pragma once

#include <X11/Xlib.h>

#include <map>
#include <utility>
#include <vector>

#include "platform/os/x11/spare_keys.h"

// The keys this run borrowed, named on the root window (_RUNETAB_BORROWED_KEYS: pairs of key code and keysym) while
// a window of this run owns the selection _RUNETAB_ALT_ENTRY. A run killed before it could give its keys back leaves
// the list with nobody owning the selection: the next run empties those keys, where they still hold what it says.
class TBorrowedKeysRecord {
 public:
  explicit TBorrowedKeysRecord(Display* display);
  ~TBorrowedKeysRecord();
  TBorrowedKeysRecord(const TBorrowedKeysRecord&) = delete;
  TBorrowedKeysRecord& operator=(const TBorrowedKeysRecord&) = delete;

  // Clears what a run that is gone left behind, and takes the selection; false when a live run owns it.
  bool TakeOver();
  // Written before a key changes, so the list never lacks a key that holds a borrowed character: each key is named
  // with its new symbol and the one it had before.
  void Write(const std::vector<TSpareKeys::TLoan>& loans);
  // Only what this run took over: a live run's record is its own.
  void Erase();

 private:
  // The keys a run that is gone left behind; the list is taken off the root window.
  std::vector<unsigned> KeysOfTheDead();

  Display* display_;
  Window owner_;
  Atom selection_;
  Atom property_;
  bool owned_ = false;
  std::map<unsigned, std::pair<unsigned long, unsigned long>> symbols_;  // key: (symbol now, symbol before)
};
