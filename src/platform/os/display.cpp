#include "platform/os/display.h"

#include <cstdlib>

namespace {

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

}  // namespace

TWindowSystem SessionWindowSystem() {
  if (Named("DISPLAY")) return TWindowSystem::X11;
  if (Named("WAYLAND_DISPLAY")) return TWindowSystem::Wayland;
  return TWindowSystem::None;
}

bool SessionHasWayland() { return Named("WAYLAND_DISPLAY"); }
