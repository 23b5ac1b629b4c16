#pragma once

#include <memory>

#include "platform/qt/native_view.h"

// The view that shows the component; null for a component that shows nothing (a timer).
std::unique_ptr<TNativeView> CreateNativeView(TComponent& component, const TViewLookup& find);
