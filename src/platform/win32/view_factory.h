#pragma once

#include <memory>

#include "platform/win32/native_view.h"

class TComponent;

// The view of a component kind that has one on the screen; null for the others (the timer).
std::unique_ptr<TNativeView> CreateNativeView(TComponent& component, const TViewLookup& find);
