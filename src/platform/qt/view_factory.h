#pragma once

#include <memory>

#include "platform/qt/native_view.h"

// The view that shows the component, chosen by its kind; null for a kind that shows nothing (a timer).
std::unique_ptr<TNativeView> CreateNativeView(TComponent& component, const TViewLookup& find);
