#include "platform/qt/qt_platforms.h"

#include <cstdlib>

namespace {

bool PlatformByHand() {
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  return chosen && *chosen;
}

}  // namespace

std::string QtPlatformsFor(TWindowSystem system) {
  if (PlatformByHand()) return {};
  switch (system) {
    case TWindowSystem::X11:
      return SessionHasWayland() ? "xcb;wayland" : "xcb";
    case TWindowSystem::Wayland:
      return "wayland";
    case TWindowSystem::None:
    case TWindowSystem::Other:
      return {};
  }
  return {};
}

bool QtDisplayConfigured() { return PlatformByHand() || SessionWindowSystem() != TWindowSystem::None; }
