#include "alt_keypad/entry_digits.h"

#include <atomic>

#include "alt_keypad/alt_code.h"

void TEntryDigits::Start(char digit) {
  Clear();
  Add(digit);
}

void TEntryDigits::Add(char digit) {
  if (!any_) leadingZero_ = digit == '0';
  any_ = true;
  byte_ = static_cast<unsigned char>((byte_ * 10u + static_cast<unsigned>(digit - '0')) % 256u);
}

void TEntryDigits::Clear() { WipeBytes(this, sizeof *this); }

std::optional<char32_t> TEntryDigits::Character() const {
  if (!any_) return std::nullopt;
  return AltCodeCharacter(leadingZero_, byte_);
}

void WipeBytes(void* bytes, std::size_t count) {
  volatile unsigned char* wiped = static_cast<volatile unsigned char*>(bytes);
  for (std::size_t i = 0; i < count; ++i) wiped[i] = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}
