#include "shell/program_main.h"

#include <cstdio>

#include "form1/form1.h"
#include "form1/program_info.h"
#include "platform/application.h"
#include "platform/native_backend.h"
#include "platform/os/front_calls.h"
#include "platform/os/single_instance.h"
#include "shell/desktop_alt_entry.h"

int RunetabMain(char** argv) {
  // Held until the settings are saved, so a copy started while this one ends never reads stale settings.
  const TSingleInstance guard("MyAppName");
  if (guard.NoRoom()) {
    std::fputs("runetab: no private folder to keep a second copy out (no home, no runtime directory, and "
               "/tmp/runetab-<uid> is not the user's own)\n",
               stderr);
    return 1;
  }
  if (!guard.Acquired()) {
    // The running copy comes to the front instead: called where it listens, else found by this start.
    if (!CallRunningCopy(guard.Directory(), "MyAppName", ThisStartsCall())) BringRunningCopyForward();
    return 0;
  }
  // Made before the window, so that a start in the meantime waits in it rather than finding nobody.
  TFrontCalls frontCalls(guard.Directory(), "MyAppName");
  if (!NativeDisplayConfigured()) {
    std::fputs("runetab: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", stderr);
    return 1;
  }
  const auto backend = CreateNativeBackend(argv[0]);
  TDesktopAltEntry altEntry;
  TApplication application(*backend);
  application.OnDisplayLost = [&altEntry] { altEntry.Stop(); };
  application.SetTitle(ApplicationTitle);
  application.CreateForm(Form1);
  application.TakeFrontCalls(frontCalls);
  // From the window's first show to the end of the program, unless it ends before its loop.
  if (!application.Terminated()) altEntry.Start();
  application.Run();
  application.DestroyForms();
  return 0;
}
