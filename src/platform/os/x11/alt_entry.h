#pragma once

#include <optional>
#include <string>

// One Alt + keypad entry, from the first keypad digit pressed with Alt down to Alt's release, told every key that the
// keyboard grab brings. It decides whether each key is taken or goes on to the application, and what is typed.
class TAltEntry {
 public:
  enum class TKey { DigitPress, DigitRelease, AltRelease, OtherPress, OtherRelease };

  struct TStep {
    // False: the key goes to the application as if nothing had held it, and the keyboard is let go.
    bool taken = false;
    // True while the entry goes on and wants every key until Alt is released.
    bool holdKeyboard = false;
    // Set when the entry ended with a character to type.
    std::optional<char32_t> type;
  };

  // digit is '0' to '9' for the digit keys. ownWindow: the focus is on this program's window, which keeps its keys.
  TStep Key(TKey key, char digit = 0, bool ownWindow = false);
  bool Active() const { return active_; }
  // The keyboard was taken from us (another program's grab): the entry ends, nothing typed.
  void Abandon();

 private:
  TStep End(bool taken, std::optional<char32_t> type);

  bool active_ = false;
  std::string digits_;
};
