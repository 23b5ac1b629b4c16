#pragma once

#include <functional>

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

// Event handlers take the component that sent the event.
using TNotifyEvent = std::function<void(TObject* sender)>;
