#include "platform/os/x11/spare_keys.h"

#include <algorithm>

std::optional<unsigned> TSpareKeys::Lend(const std::vector<TMappedKey>& keys, unsigned token,
                                         TClock::time_point deadline) {
  std::optional<unsigned> best;
  for (const TMappedKey& key : keys) {
    if (key.empty && !IsLent(key.code) && (!best || key.code > *best)) best = key.code;
  }
  if (best) loans_.push_back({*best, token, deadline});
  return best;
}

void TSpareKeys::Reuse(unsigned code, unsigned token, TClock::time_point deadline) {
  for (TLoan& loan : loans_) {
    if (loan.code == code) loan = {code, token, std::max(deadline, loan.deadline)};
  }
}

bool TSpareKeys::IsLent(unsigned code) const {
  return std::any_of(loans_.begin(), loans_.end(), [code](const TLoan& loan) { return loan.code == code; });
}

std::vector<unsigned> TSpareKeys::Confirm(unsigned token) {
  return ReturnWhere([token](const TLoan& loan) { return loan.token == token; });
}

std::vector<unsigned> TSpareKeys::Expire(TClock::time_point now) {
  return ReturnWhere([now](const TLoan& loan) { return loan.deadline <= now; });
}

std::vector<unsigned> TSpareKeys::ReturnAll() {
  return ReturnWhere([](const TLoan&) { return true; });
}

std::optional<TSpareKeys::TClock::time_point> TSpareKeys::NextDeadline() const {
  std::optional<TClock::time_point> next;
  for (const TLoan& loan : loans_) {
    if (!next || loan.deadline < *next) next = loan.deadline;
  }
  return next;
}

template <typename Predicate>
std::vector<unsigned> TSpareKeys::ReturnWhere(Predicate done) {
  std::vector<unsigned> returned;
  for (const TLoan& loan : loans_) {
    if (done(loan)) returned.push_back(loan.code);
  }
  std::erase_if(loans_, done);
  return returned;
}
