#include "platform/os/x11/spare_keys.h"

#include <algorithm>

std::optional<unsigned> TSpareKeys::Holding(char32_t character) const {
  for (const TLoan& loan : loans_) {
    if (loan.character == character) return loan.code;
  }
  return std::nullopt;
}

std::optional<unsigned> TSpareKeys::Borrow(const std::vector<TMappedKey>& keys, char32_t character,
                                           TClock::time_point now) {
  TLoan* oldest = LeastRecentlyUsed();
  if (oldest && oldest->lastUse + Rest <= now) {
    oldest->character = character;
    oldest->lastUse = now;
    return oldest->code;
  }
  std::optional<unsigned> fresh;
  for (const TMappedKey& key : keys) {
    if (key.empty && !IsBorrowed(key.code) && (!fresh || key.code > *fresh)) fresh = key.code;
  }
  if (fresh) {
    loans_.push_back({*fresh, character, now});
    return fresh;
  }
  if (!oldest) return std::nullopt;
  oldest->character = character;
  oldest->lastUse = now;
  return oldest->code;
}

void TSpareKeys::Used(unsigned code, TClock::time_point now) {
  for (TLoan& loan : loans_) {
    if (loan.code == code) loan.lastUse = now;
  }
}

bool TSpareKeys::IsBorrowed(unsigned code) const {
  return std::any_of(loans_.begin(), loans_.end(), [code](const TLoan& loan) { return loan.code == code; });
}

void TSpareKeys::Forget(unsigned code) {
  loans_.erase(std::remove_if(loans_.begin(), loans_.end(), [code](const TLoan& loan) { return loan.code == code; }),
               loans_.end());
}

std::vector<unsigned> TSpareKeys::ReturnAll() {
  std::vector<unsigned> codes;
  for (const TLoan& loan : loans_) codes.push_back(loan.code);
  loans_.clear();
  return codes;
}

TSpareKeys::TLoan* TSpareKeys::LeastRecentlyUsed() {
  TLoan* oldest = nullptr;
  for (TLoan& loan : loans_) {
    if (!oldest || loan.lastUse < oldest->lastUse) oldest = &loan;
  }
  return oldest;
}
