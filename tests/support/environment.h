#pragma once

#include <cstdlib>

// Sets a variable for the test's process, or removes it when the value is nullptr, so a table row can say "not set".
inline void SetEnvironmentVariable(const char* variable, const char* value) {
  if (value) {
    setenv(variable, value, 1);
  } else {
    unsetenv(variable);
  }
}
