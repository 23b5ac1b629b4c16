#pragma once

#include <cstddef>
#include <optional>

// The digits of the entry in progress, folded as they come into what decides the character: whether the code has a
// leading zero, and its value modulo 256. Nothing else of what was typed is held, nowhere but in the object itself,
// and Clear() overwrites it in a way the compiler keeps, so that no code outlives its entry in memory.
class TEntryDigits {
 public:
  TEntryDigits() = default;
  TEntryDigits(const TEntryDigits&) = delete;
  TEntryDigits& operator=(const TEntryDigits&) = delete;
  ~TEntryDigits() { Clear(); }

  // The entry's first digit: whatever was there before is gone.
  void Start(char digit);
  void Add(char digit);
  void Clear();
  // The character of the code; none for no digits or a code of nothing.
  std::optional<char32_t> Character() const;

 private:
  bool any_ = false;
  bool leadingZero_ = false;
  unsigned char byte_ = 0;
};

// Overwrites the bytes even where they are never read again, which a plain store need not do.
void WipeBytes(void* bytes, std::size_t count);
