#include "platform/os/front_call.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace {

constexpr std::size_t MaxTokenBytes = 255;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// What a token may hold: printable ASCII without blanks, as the protocols' tokens are.
bool IsToken(const std::string& text) {
  return text.size() <= MaxTokenBytes &&
         std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

std::optional<std::uint32_t> Number(const std::string& text) {
  std::uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

// A startup id ends in "_TIME" and the X server's time of the user's action.
std::uint32_t StartupTime(const std::string& startupId) {
  const std::size_t at = startupId.rfind("_TIME");
  if (at == std::string::npos) return 0;
  return Number(startupId.substr(at + 5)).value_or(0);
}

}  // namespace

TFrontCall ThisStartsCall() {
  const std::string startupId = Environment("DESKTOP_STARTUP_ID");
  std::string token = Environment("XDG_ACTIVATION_TOKEN");
  if (token.empty()) token = startupId;
  if (!IsToken(token)) token.clear();
  return {token, StartupTime(startupId)};
}

std::string EncodeFrontCall(const TFrontCall& call) { return std::to_string(call.Time) + "\n" + call.Token; }

std::optional<TFrontCall> DecodeFrontCall(const std::string& message) {
  if (message.size() > MaxFrontCallBytes) return std::nullopt;
  const std::size_t newline = message.find('\n');
  if (newline == std::string::npos) return std::nullopt;
  const std::optional<std::uint32_t> time = Number(message.substr(0, newline));
  const std::string token = message.substr(newline + 1);
  if (!time || !IsToken(token)) return std::nullopt;
  return TFrontCall{token, *time};
}
