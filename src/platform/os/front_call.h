#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A later start's call to the copy that runs: come to the front. It carries what the launcher gave the later start
// for the window that takes the focus: the activation token (Wayland's xdg-activation; else the startup id of X11's
// startup notification) and the time of the user's action that started it, as the startup id tells it (0: unknown).
struct TFrontCall {
  std::string Token;
  std::uint32_t Time = 0;

  bool operator==(const TFrontCall&) const = default;
};

// This start's call, from XDG_ACTIVATION_TOKEN and DESKTOP_STARTUP_ID.
TFrontCall ThisStartsCall();

// The call as one message, and back. A message that is not one (too long, a token with blanks or control characters,
// no number where the time goes) is none.
inline constexpr std::size_t MaxFrontCallBytes = 512;
std::string EncodeFrontCall(const TFrontCall& call);
std::optional<TFrontCall> DecodeFrontCall(const std::string& message);
