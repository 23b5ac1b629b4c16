#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/component.h"

// What the Qt peers have in common: the widgets that other peers place theirs in or give the focus to. A peer is
// destroyed when its component goes, after the component's own parts are gone, so a destructor never touches the
// component.
class TQtNativeView {
 public:
  TQtNativeView() = default;
  TQtNativeView(const TQtNativeView&) = delete;
  TQtNativeView& operator=(const TQtNativeView&) = delete;
  virtual ~TQtNativeView() = default;

  // The widget that takes the focus for the component; null when it has none.
  virtual QWidget* Widget() const { return nullptr; }
  // Where the widgets of the component's child controls go; null when it holds none.
  virtual QWidget* ChildHost() const { return nullptr; }
};

// The Qt peer of a component, null for none or a component without a peer.
inline TQtNativeView* ViewOf(const TComponent* component) {
  return component ? dynamic_cast<TQtNativeView*>(component->Peer()) : nullptr;
}

// Deletes its object with itself unless Qt has deleted it already (with a parent that went first).
template <typename Object>
class TOwned {
 public:
  explicit TOwned(Object* object = nullptr) : object_(object) {}
  TOwned(const TOwned&) = delete;
  TOwned& operator=(const TOwned&) = delete;
  ~TOwned() { delete object_.data(); }

  void Reset(Object* object) {
    delete object_.data();
    object_ = object;
  }
  Object* get() const { return object_.data(); }
  Object* operator->() const { return object_.data(); }

 private:
  QPointer<Object> object_;
};
