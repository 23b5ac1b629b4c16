/*
 * Puts wrappers round the peers of a real backend that pass calls on but swallow one kind, and
 * finds the real peer behind such a wrapper. The real backend builds its peer first and the
 * wrapper then owns it, so the native widget exists and can be read while it misses what was
 * dropped.
 */
#include "broken_backend.h"

#include "contract_cases.h"

namespace {

// Passes every call on to the real peer but the one it drops.
template <typename Peer>
class TWrappedPeer : public Peer {
 public:
  explicit TWrappedPeer(std::unique_ptr<Peer> real) : real_(std::move(real)) {}
  const TPeer& Real() const { return *real_; }

  void SetBounds(int left, int top, int width, int height) override { real_->SetBounds(left, top, width, height); }
  void SetCaption(const AnsiString& caption) override { real_->SetCaption(caption); }
  void SetVisible(bool visible) override { real_->SetVisible(visible); }
  void SetEnabled(bool enabled) override { real_->SetEnabled(enabled); }
  void SetColor(TColor color) override { real_->SetColor(color); }
  void SetFont(const TFont& font) override { real_->SetFont(font); }
  void SetHint(const AnsiString& hint) override { real_->SetHint(hint); }
  void SetShowHint(bool showHint) override { real_->SetShowHint(showHint); }

 protected:
  // Open to the derived wrappers, which forward the calls that belong to their own kind of peer.
  std::unique_ptr<Peer> real_;
};

class TMarklessButtonPeer final : public TWrappedPeer<TButtonPeer> {
 public:
  using TWrappedPeer::TWrappedPeer;
  // The widget keeps its old mark, so Checks finds Second unmarked after SetChecked(true).
  void SetChecked(bool) override {}
};

class TTopForgettingListPeer final : public TWrappedPeer<TListBoxPeer> {
 public:
  using TWrappedPeer::TWrappedPeer;
  void SetRows(const std::vector<AnsiString>& rows) override { real_->SetRows(rows); }
  void ClearRows() override { real_->ClearRows(); }
  void AddRow(const AnsiString& row) override { real_->AddRow(row); }
  void SetItemIndex(int index) override { real_->SetItemIndex(index); }
  // SelectionAndTopRow asks for row 40 at the top, which the widget is never told.
  void SetTopIndex(int) override {}
};

}  // namespace

std::unique_ptr<TButtonPeer> TBrokenBackend::CreatePeer(TRadioButton& radio) {
  return std::make_unique<TMarklessButtonPeer>(real_.CreatePeer(radio));
}

std::unique_ptr<TButtonPeer> TBrokenBackend::CreatePeer(TCheckBox& check) {
  return std::make_unique<TMarklessButtonPeer>(real_.CreatePeer(check));
}

std::unique_ptr<TListBoxPeer> TBrokenBackend::CreatePeer(TListBox& list) {
  return std::make_unique<TTopForgettingListPeer>(real_.CreatePeer(list));
}

// The casts name the shared wrapper base, so they match whichever class derives from it. A null
// peer fails both casts and comes back as null.
const TPeer* NativePeer(const TComponent& component) {
  const TPeer* peer = component.Peer();
  if (auto* button = dynamic_cast<const TWrappedPeer<TButtonPeer>*>(peer)) return &button->Real();
  if (auto* list = dynamic_cast<const TWrappedPeer<TListBoxPeer>*>(peer)) return &list->Real();
  return peer;
}
