#include "platform/os/x11/x11_master_keyboards.h"

#include <X11/extensions/XInput2.h>

void TMasterKeyboards::Open(Display* display) {
  display_ = display;
  int event = 0;
  int error = 0;
  int major = 2;
  int minor = 1;
  if (!XQueryExtension(display, "XInputExtension", &opcode_, &event, &error) ||
      XIQueryVersion(display, &major, &minor) != Success || (major == 2 && minor < 1)) {
    opcode_ = -1;
    return;
  }
  unsigned char bits[XIMaskLen(XI_RawKeyPress)] = {};
  XISetMask(bits, XI_RawKeyPress);
  XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
  XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
}

bool TMasterKeyboards::Note(XEvent& event) {
  XGenericEventCookie& cookie = event.xcookie;
  if (opcode_ < 0 || cookie.type != GenericEvent || cookie.extension != opcode_ || cookie.evtype != XI_RawKeyPress) {
    return false;
  }
  if (XGetEventData(display_, &cookie)) {
    const auto* raw = static_cast<const XIRawEvent*>(cookie.data);
    lastCode_ = static_cast<unsigned>(raw->detail);
    lastKeyboard_ = raw->deviceid;
    XFreeEventData(display_, &cookie);
  }
  return true;
}

void TMasterKeyboards::TakeKeyboardOf(unsigned code) {
  if (opcode_ < 0 || code != lastCode_ || lastKeyboard_ == ownKeyboard_) return;
  int count = 0;
  XIDeviceInfo* keyboard = XIQueryDevice(display_, lastKeyboard_, &count);
  if (!keyboard) return;
  const int pointer = count == 1 && keyboard->use == XIMasterKeyboard ? keyboard->attachment : 0;
  XIFreeDeviceInfo(keyboard);
  if (pointer != 0 && XISetClientPointer(display_, None, pointer) == Success) ownKeyboard_ = lastKeyboard_;
}
