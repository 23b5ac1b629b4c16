// runetab-ibus: the Alt + keypad entry as IBus engines, one per keyboard layout (the component file lists them).
// ibus-daemon starts it when one of them is selected; it serves every one of them in this one process.
#include <ibus.h>

#include <cstdio>
#include <cstring>

#include "input_methods/ibus/alt_code_engine.h"
#include "input_methods/ibus/engine_watch.h"

namespace {

// The component's name in its XML file, which the daemon waits to see on the bus.
constexpr char ComponentName[] = "app.runetab.Runetab.AltCodes";

void EngineGone(IBusEngine* engine, gpointer watch) {
  static_cast<TEngineWatch*>(watch)->EngineGone(ibus_engine_get_name(engine));
}

IBusEngine* CreateEngine(IBusFactory* factory, const gchar* name, gpointer watch) {
  // Each engine's object path is its own for the whole process.
  static guint serial = 0;
  gchar* path = g_strdup_printf("/app/runetab/Runetab/AltCodes/Engine/%u", ++serial);
  // With a focus id the daemon names the client of each focus (the compositor's own input context or a program's).
  auto* engine = static_cast<IBusEngine*>(g_object_new(AltCodeEngineType(), "engine-name", name, "object-path", path,
                                                       "connection", ibus_service_get_connection(IBUS_SERVICE(factory)),
                                                       "has-focus-id", TRUE, nullptr));
  g_free(path);
  static_cast<TEngineWatch*>(watch)->EngineMade(name);
  g_signal_connect(engine, "destroy", G_CALLBACK(EngineGone), watch);
  return engine;
}

void Disconnected(IBusBus*, gpointer) { ibus_quit(); }

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], TEngineWatch::WatchArgument) == 0) return RunEngineWatch();
  TEngineWatch watch;
  watch.Start();
  ibus_init();
  IBusBus* bus = ibus_bus_new();
  if (!ibus_bus_is_connected(bus)) {
    std::fputs("runetab-ibus: no IBus daemon to serve\n", stderr);
    watch.Goodbye();
    return 1;
  }
  g_signal_connect(bus, "disconnected", G_CALLBACK(Disconnected), nullptr);
  IBusFactory* factory = ibus_factory_new(ibus_bus_get_connection(bus));
  g_signal_connect(factory, "create-engine", G_CALLBACK(CreateEngine), &watch);
  // Queued behind a process of ours that still holds the name (one that is ending), it serves once that one goes.
  if (ibus_bus_request_name(bus, ComponentName, 0) == 0) {
    std::fprintf(stderr, "runetab-ibus: the IBus daemon refused the name %s\n", ComponentName);
    watch.Goodbye();
    g_object_unref(factory);
    g_object_unref(bus);
    return 1;
  }
  ibus_main();
  watch.Goodbye();
  g_object_unref(factory);
  g_object_unref(bus);
  return 0;
}
