#include "platform/component.h"

#include "platform/runtime.h"

TComponent::TComponent(TComponent* owner, AnsiString name) : owner_(owner), name_(std::move(name)) {
  if (owner_) owner_->components_.push_back(this);
}

// The peer goes after the owned components' peers, before the owner forgets the component.
TComponent::~TComponent() {
  DestroyComponents();
  ownedPeer_.reset();
  if (owner_) std::erase(owner_->components_, this);
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) delete components_.back();
}

TBackend& TComponent::Backend() { return TRuntime::Backend(); }
