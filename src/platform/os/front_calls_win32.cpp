#include "platform/os/front_calls.h"

// Windows keeps no socket beside its guard: a later start finds the running copy's window and brings it forward
// itself (BringRunningCopyForward).
TFrontCalls::TFrontCalls(const std::string&, const std::string&) {}

TFrontCalls::~TFrontCalls() = default;

std::vector<TFrontCall> TFrontCalls::Take() { return {}; }

bool CallRunningCopy(const std::string&, const std::string&, const TFrontCall&) { return false; }
