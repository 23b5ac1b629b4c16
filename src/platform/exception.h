#pragma once

#include <stdexcept>

#include "platform/ansi_string.h"

// Errors the component layer raises. Anything derived from std::exception that escapes an event handler is shown in
// the application's error box and the program goes on.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EOutOfResources : public Exception {
 public:
  using Exception::Exception;
};
