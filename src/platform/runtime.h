#pragma once

#include <functional>

class TBackend;

// What the program does with the user's actions (runs each so that an error which escapes is shown and the program
// goes on; takes the quit request) and with the ends that come from outside. TApplication is the one a program has.
class TUserDispatch {
 public:
  virtual void Guarded(const std::function<void()>& action) = 0;
  virtual void Terminate() = 0;
  // A signal, or the desktop session asking the program to end.
  virtual void TerminateFromOutside() = 0;
  // The desktop session ends as soon as the backend returns from this report.
  virtual void SessionEnding() = 0;
  // The display is gone; the backend ends the process right after this returns.
  virtual void DisplayLost() = 0;

 protected:
  ~TUserDispatch() = default;
};

// The backend that shows the components, and the dispatch of what the user does with them, for the component layer
// below the application. While a runtime lives it is the one in use; the one before it is again once it goes.
// TApplication holds one for its whole life; a test may make components with a backend alone.
class TRuntime {
 public:
  explicit TRuntime(TBackend& backend, TUserDispatch* dispatch = nullptr);
  ~TRuntime();
  TRuntime(const TRuntime&) = delete;
  TRuntime& operator=(const TRuntime&) = delete;

  // The backend in use; there must be one.
  static TBackend& Backend();
  // Through the dispatch in use; without one, an error goes on up to the caller.
  static void Guarded(const std::function<void()>& action);
  // Through the dispatch in use; without one, the backend's quit request.
  static void Terminate();

  // What a backend reports of the ends from outside, whenever they come: through the dispatch in use, and nothing
  // while none is (before the application, after it, or with a backend alone).
  static void TerminateFromOutside();
  static void SessionEnding();
  static void DisplayLost();

 private:
  static TRuntime& Current();
  static TUserDispatch* CurrentDispatch();

  TBackend& backend_;
  TUserDispatch* dispatch_;
  TRuntime* previous_;
  // The one in use, for the components, which are made without a reference to it. Only the GUI thread reads it.
  static inline TRuntime* current_ = nullptr;
};
