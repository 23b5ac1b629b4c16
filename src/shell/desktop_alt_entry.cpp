/*
 * Keeps the X11 entry alive between Start and Stop. A second Start changes nothing while one is
 * held.
 */
#include "shell/desktop_alt_entry.h"

#include "platform/native_backend.h"
#include "platform/os/x11/x11_alt_entry.h"

struct TDesktopAltEntry::TRunning {
  std::unique_ptr<TX11AltEntry> entry;
};

TDesktopAltEntry::TDesktopAltEntry() = default;

// Defaulted here because unique_ptr needs TRunning complete to delete it.
TDesktopAltEntry::~TDesktopAltEntry() = default;

void TDesktopAltEntry::Start() {
  if (!running_ && NativeWindowSystem() == TWindowSystem::X11) {
    running_ = std::make_unique<TRunning>(TRunning{TX11AltEntry::Start()});
  }
}

void TDesktopAltEntry::Stop() { running_.reset(); }
