#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/backend.h"

// The Qt counterpart of one component: it mirrors the component's properties onto its widgets. It is destroyed when
// the component goes, after the component's own parts are gone, so a destructor never touches the component.
class TNativeView {
 public:
  TNativeView() = default;
  TNativeView(const TNativeView&) = delete;
  TNativeView& operator=(const TNativeView&) = delete;
  virtual ~TNativeView() = default;

  virtual void Apply(TChange change) = 0;
  // The widget that takes the focus for the component; null when it has none.
  virtual QWidget* Widget() const { return nullptr; }
  // Where the widgets of the component's child controls go; null when it holds none.
  virtual QWidget* ChildHost() const { return nullptr; }
};

// The view of a component, null when the component has none.
using TViewLookup = std::function<TNativeView*(const TComponent*)>;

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
