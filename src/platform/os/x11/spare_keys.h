#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "platform/os/x11/key_choice.h"

// The empty keys lent to characters the keyboard map lacks. A client reads the new map only when it comes to the
// notice of the change, which is queued before the key event; so a lent key goes back only once the receiver has
// handled everything sent to it up to its last use (the token of that use is confirmed), or when its time is up.
class TSpareKeys {
 public:
  using TClock = std::chrono::steady_clock;

  // An empty key not lent already, the highest code first: the furthest from keys a keyboard really has.
  std::optional<unsigned> Lend(const std::vector<TMappedKey>& keys, unsigned token, TClock::time_point deadline);
  // A lent key typed again: it stays lent until this use is confirmed too.
  void Reuse(unsigned code, unsigned token, TClock::time_point deadline);
  bool IsLent(unsigned code) const;

  // Each returns the keys to clear, which are no longer lent.
  std::vector<unsigned> Confirm(unsigned token);
  std::vector<unsigned> Expire(TClock::time_point now);
  std::vector<unsigned> ReturnAll();

  std::optional<TClock::time_point> NextDeadline() const;

 private:
  struct TLoan {
    unsigned code;
    unsigned token;
    TClock::time_point deadline;
  };
  template <typename Predicate>
  std::vector<unsigned> ReturnWhere(Predicate done);

  std::vector<TLoan> loans_;
};
