#pragma once

#include <X11/Xlib.h>

// Which master keyboard an entry is typed on, where XInput 2 gives a desktop more than one (MPX): a core grab does
// not say, so XInput 2's raw press that comes just before each key's core press names its keyboard. Making that
// keyboard the connection's own (the pair of its client pointer) sends the core requests of the entry (the keyboard
// grab, the focus, XTEST's typing) to it: the character lands where that keyboard's focus is.
class TMasterKeyboards {
 public:
  // Nothing is known of the keyboards without XInput 2.1: the first keyboard does everything.
  void Open(Display* display);
  // The event was a raw key press, noted.
  bool Note(XEvent& event);
  // Before the core request of a key press: the keyboard that pressed it becomes the connection's own.
  void TakeKeyboardOf(unsigned code);

 private:
  Display* display_ = nullptr;
  int opcode_ = -1;
  // The last raw press: its key and keyboard. Nothing else of what is typed is kept.
  unsigned lastCode_ = 0;
  int lastKeyboard_ = 0;
  int ownKeyboard_ = 0;
};
