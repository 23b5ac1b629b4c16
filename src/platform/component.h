#pragma once

#include <memory>
#include <vector>

#include "platform/ansi_string.h"
#include "platform/backend.h"
#include "platform/object.h"

// Owns the components created with it as owner and destroys them with itself, the last created first.
class TComponent : public TObject {
 public:
  TComponent(TComponent* owner, AnsiString name);
  ~TComponent() override;

  const AnsiString& Name() const { return name_; }
  const std::vector<TComponent*>& Components() const { return components_; }
  // Its native counterpart; null until the concrete class's constructor has made it, and for a kind that shows
  // nothing (a timer).
  TPeer* Peer() const { return ownedPeer_.get(); }

 protected:
  // The backend in use (TRuntime).
  static TBackend& Backend();
  // Each concrete component calls it once, at the end of its constructor, so the backend sees the whole object;
  // the component keeps the typed peer it returns for its own calls.
  template <typename Component>
  auto MakePeer(Component& component) {
    decltype(Backend().CreatePeer(component)) peer;
    Tell([&] { peer = Backend().CreatePeer(component); });
    auto* typed = peer.get();
    ownedPeer_ = std::move(peer);
    return typed;
  }
  // Every call of a peer goes through Tell. What a native object reports meanwhile is its answer to the layer's
  // value, not the user's doing: the layer keeps the value it gave (Telling()).
  template <typename Call>
  static void Tell(Call&& call) {
    const TTelling telling;
    call();
  }
  static bool Telling() { return tellingDepth_ > 0; }
  // Destroys the owned components now; an owner whose components use it calls this from its own destructor, while
  // it is still whole.
  void DestroyComponents();

 private:
  class TTelling {
   public:
    TTelling() { ++tellingDepth_; }
    ~TTelling() { --tellingDepth_; }
    TTelling(const TTelling&) = delete;
    TTelling& operator=(const TTelling&) = delete;
  };
  // One for the process: the layer runs on one thread, and a call of any peer can make any native object report.
  static inline int tellingDepth_ = 0;

  TComponent* owner_;
  AnsiString name_;
  std::vector<TComponent*> components_;
  std::unique_ptr<TPeer> ownedPeer_;
};
