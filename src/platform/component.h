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
    auto peer = Backend().CreatePeer(component);
    auto* typed = peer.get();
    ownedPeer_ = std::move(peer);
    return typed;
  }
  // Destroys the owned components now; an owner whose components use it calls this from its own destructor, while
  // it is still whole.
  void DestroyComponents();

 private:
  TComponent* owner_;
  AnsiString name_;
  std::vector<TComponent*> components_;
  std::unique_ptr<TPeer> ownedPeer_;
};
