// map_timer <program> [args...]: starts the program and prints, on one line,
//   map_us=<microseconds from exec to the first map of its top-level window> rss_kb=<VmRSS> pss_kb=<Pss>
// with the memory read one second after the map; then ends the program with SIGTERM and waits for it.
// On X11 it watches the root window for maps, so a window manager's frame counts as the program's window. On a
// Wayland-only session (WAYLAND_DISPLAY set, DISPLAY not) no client sees another's windows: there the map is the
// first commit of a surface with a buffer attached, read off the program's Wayland protocol log (WAYLAND_DEBUG).
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

long long NowMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

template <typename T>
std::unique_ptr<T, decltype(&std::free)> Owned(T* reply) {
  return {reply, &std::free};
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  auto reply = Owned(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool HasPid(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom, pid_t pid) {
  auto reply = Owned(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
  return reply && xcb_get_property_value_length(reply.get()) == 4 &&
         *static_cast<const uint32_t*>(xcb_get_property_value(reply.get())) == static_cast<uint32_t>(pid);
}

// The mapped window is the program's own top-level, or a frame that holds it a few levels down.
bool BelongsTo(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom, pid_t pid, int depth = 0) {
  if (HasPid(connection, window, pidAtom, pid)) return true;
  if (depth == 3) return false;
  auto tree = Owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
  if (!tree) return false;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
    if (BelongsTo(connection, children[i], pidAtom, pid, depth + 1)) return true;
  }
  return false;
}

long ProcField(const std::string& file, const std::string& key) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) == 0) return std::strtol(line.c_str() + key.size(), nullptr, 10);
  }
  return -1;
}

void SleepUntil(long long microseconds) {
  const long long left = microseconds - NowMicroseconds();
  if (left > 0) usleep(static_cast<useconds_t>(left));
}

struct TStarted {
  pid_t pid = -1;
  long long at = 0;
};

// Forks and execs the command; on Wayland its standard error goes to logFd and it logs its protocol there.
TStarted Start(char** command, int logFd) {
  TStarted started{-1, NowMicroseconds()};
  started.pid = fork();
  if (started.pid == 0) {
    if (logFd >= 0) {
      setenv("WAYLAND_DEBUG", "client", 1);
      dup2(logFd, STDERR_FILENO);
    }
    execvp(command[0], command);
    std::perror("map_timer: exec");
    _exit(127);
  }
  return started;
}

bool Ended(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == pid;
}

// Gives up (-1) when the program ends first or shows nothing within 30 s.
long long WaitForX11Map(xcb_connection_t* connection, const TStarted& started) {
  const xcb_atom_t pidAtom = Atom(connection, "_NET_WM_PID");
  pollfd display{xcb_get_file_descriptor(connection), POLLIN, 0};
  while (!Ended(started.pid) && NowMicroseconds() - started.at < 30000000) {
    while (auto event = Owned(xcb_poll_for_event(connection))) {
      if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
      const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
      const long long at = NowMicroseconds();
      if (BelongsTo(connection, map->window, pidAtom, started.pid)) return at;
    }
    if (xcb_connection_has_error(connection)) return -1;
    poll(&display, 1, 100);
  }
  return -1;
}

// The surface a protocol log line sends a request to, as "wl_surface@12" (libwayland 1.23 on: "wl_surface#12"), or "".
std::string SurfaceOf(const std::string& line, const char* request) {
  const std::size_t at = line.find("-> wl_surface");
  const std::size_t id = at + std::strlen("-> wl_surface");
  if (at == std::string::npos || id >= line.size() || (line[id] != '@' && line[id] != '#')) return {};
  const std::size_t dot = line.find('.', id);
  if (dot == std::string::npos || line.compare(dot + 1, std::strlen(request), request) != 0) return {};
  return line.substr(at + 3, dot - at - 3);
}

long long WaitForWaylandFrame(int logFd, const TStarted& started) {
  std::set<std::string> attached;
  std::string pending;
  pollfd log{logFd, POLLIN, 0};
  while (!Ended(started.pid) && NowMicroseconds() - started.at < 30000000) {
    if (poll(&log, 1, 100) <= 0) continue;
    char buffer[4096];
    const ssize_t got = read(logFd, buffer, sizeof buffer);
    if (got <= 0) return -1;
    const long long at = NowMicroseconds();
    pending.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      const std::string line = pending.substr(0, end);
      if (const std::string surface = SurfaceOf(line, "attach(wl_buffer"); !surface.empty()) attached.insert(surface);
      if (const std::string surface = SurfaceOf(line, "commit("); attached.count(surface) != 0) return at;
    }
  }
  return -1;
}

// Keeps the program's log drained while the memory is left to settle, so it never blocks on a full pipe.
void DrainUntil(int logFd, long long microseconds) {
  pollfd log{logFd, POLLIN, 0};
  for (long long left; (left = microseconds - NowMicroseconds()) > 0;) {
    if (poll(&log, 1, static_cast<int>(left / 1000) + 1) > 0) {
      char buffer[4096];
      if (read(logFd, buffer, sizeof buffer) <= 0) break;
    }
  }
  SleepUntil(microseconds);
}

bool WaylandOnly() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* x11 = std::getenv("DISPLAY");
  return wayland && *wayland && !(x11 && *x11);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <program> [args...]\n", argv[0]);
    return 2;
  }
  long long mapped = -1;
  TStarted started;
  int logFd = -1;
  if (WaylandOnly()) {
    int log[2];
    if (pipe(log) != 0) return 1;
    started = Start(argv + 1, log[1]);
    close(log[1]);
    logFd = log[0];
    mapped = WaitForWaylandFrame(logFd, started);
  } else {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
      std::fprintf(stderr, "map_timer: cannot open the display\n");
      return 1;
    }
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    started = Start(argv + 1, -1);
    mapped = WaitForX11Map(connection, started);
    xcb_disconnect(connection);
  }

  int status = 0;
  if (mapped < 0 && waitpid(started.pid, &status, WNOHANG) == started.pid) {
    std::fprintf(stderr, "map_timer: %s ended before it showed a window\n", argv[1]);
    return 1;
  }
  if (mapped >= 0) {
    DrainUntil(logFd, mapped + 1000000);
    const std::string proc = "/proc/" + std::to_string(started.pid);
    std::printf("map_us=%lld rss_kb=%ld pss_kb=%ld\n", mapped - started.at, ProcField(proc + "/status", "VmRSS:"),
                ProcField(proc + "/smaps_rollup", "Pss:"));
  }
  kill(started.pid, SIGTERM);
  waitpid(started.pid, &status, 0);
  return mapped >= 0 ? 0 : 1;
}
