#include "input_methods/ibus/engine_watch.h"

#include <ibus.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>

namespace {

constexpr std::chrono::seconds ShortestWatchedRun{3};

// How many of each engine are in use, and which was made last, from "+name", "-name" and "." lines.
struct TEnginesInUse {
  std::map<std::string, int> count;
  std::string last;
  bool goodbye = false;

  void Take(const std::string& line) {
    if (line == ".") {
      goodbye = true;
    } else if (line.size() > 1 && line[0] == '+') {
      ++count[last = line.substr(1)];
    } else if (line.size() > 1 && line[0] == '-' && count[line.substr(1)] > 0) {
      --count[line.substr(1)];
    }
  }

  bool LastInUse() const {
    const auto found = count.find(last);
    return found != count.end() && found->second > 0;
  }
};

void ChooseAgain(const std::string& engine) {
  ibus_init();
  IBusBus* bus = ibus_bus_new();
  if (ibus_bus_is_connected(bus) && !ibus_bus_set_global_engine(bus, engine.c_str())) {
    std::fprintf(stderr, "runetab-ibus: the engine %s could not be chosen again\n", engine.c_str());
  }
  g_object_unref(bus);
}

}  // namespace

void TEngineWatch::Start() {
  GError* error = nullptr;
  gchar* self = g_file_read_link("/proc/self/exe", &error);
  GSubprocess* watch =
      self ? g_subprocess_new(G_SUBPROCESS_FLAGS_STDIN_PIPE, &error, self, WatchArgument, nullptr) : nullptr;
  g_free(self);
  if (!watch) {
    std::fprintf(stderr, "runetab-ibus: no watch over the engines: %s\n", error->message);
    g_error_free(error);
    return;
  }
  // A watch that is gone is no reason for the engines to end.
  std::signal(SIGPIPE, SIG_IGN);
  toWatch_ = G_OUTPUT_STREAM(g_object_ref(g_subprocess_get_stdin_pipe(watch)));
  g_object_unref(watch);
}

void TEngineWatch::EngineMade(const char* name) { Tell('+', name); }

void TEngineWatch::EngineGone(const char* name) { Tell('-', name); }

void TEngineWatch::Goodbye() { Tell('.', ""); }

void TEngineWatch::Tell(char what, const char* name) {
  if (!toWatch_) return;
  const std::string line = std::string(1, what) + name + "\n";
  if (!g_output_stream_write_all(toWatch_, line.data(), line.size(), nullptr, nullptr, nullptr)) {
    g_clear_object(&toWatch_);
  }
}

int RunEngineWatch() {
  const auto started = std::chrono::steady_clock::now();
  TEnginesInUse engines;
  for (std::string line; std::getline(std::cin, line);) engines.Take(line);
  if (!engines.goodbye && engines.LastInUse() && std::chrono::steady_clock::now() - started >= ShortestWatchedRun) {
    ChooseAgain(engines.last);
  }
  return 0;
}
