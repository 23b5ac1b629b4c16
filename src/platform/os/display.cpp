#include "platform/os/display.h"

#include <cstdlib>
#include <string_view>

namespace {

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

// A hand-picked platform list such as "wayland;xcb" or "xcb:option": its first platform's name.
std::string_view FirstPlatform(std::string_view platforms) {
  return platforms.substr(0, platforms.find_first_of(";:"));
}

}  // namespace

TWindowSystem SessionWindowSystem() {
  if (const std::string_view chosen = Variable("QT_QPA_PLATFORM"); !chosen.empty()) {
    const std::string_view first = FirstPlatform(chosen);
    if (first == "xcb") return TWindowSystem::X11;
    if (first.starts_with("wayland")) return TWindowSystem::Wayland;
    return TWindowSystem::Other;
  }
  if (!Variable("DISPLAY").empty()) return TWindowSystem::X11;
  if (!Variable("WAYLAND_DISPLAY").empty()) return TWindowSystem::Wayland;
  return TWindowSystem::None;
}

bool DisplayConfigured() { return SessionWindowSystem() != TWindowSystem::None; }

std::string QtPlatformsFor(TWindowSystem system) {
  if (!Variable("QT_QPA_PLATFORM").empty()) return {};
  switch (system) {
    case TWindowSystem::X11:
      return Variable("WAYLAND_DISPLAY").empty() ? "xcb" : "xcb;wayland";
    case TWindowSystem::Wayland:
      return "wayland";
    case TWindowSystem::None:
    case TWindowSystem::Other:
      return {};
  }
  return {};
}
