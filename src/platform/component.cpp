#include "platform/component.h"

#include "platform/application.h"

TComponent::TComponent(TComponent* owner, AnsiString name) : owner_(owner), name_(std::move(name)) {
  if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (created_) Backend().ComponentDestroying(*this);
  if (owner_) std::erase(owner_->components_, this);
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) delete components_.back();
}

TBackend& TComponent::Backend() { return Application->Backend(); }

void TComponent::Created(TComponentKind kind) {
  kind_ = kind;
  created_ = true;
  Backend().ComponentCreated(*this);
}

void TComponent::Notify(TChange change) {
  if (created_) Backend().ComponentChanged(*this, change);
}
