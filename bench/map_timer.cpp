// map_timer <program> [args...]: starts the program and prints, on one line,
//   map_us=<microseconds from exec to the first map of its top-level window> rss_kb=<VmRSS> pss_kb=<Pss>
// with the memory read one second after the map; then ends the program with SIGTERM and waits for it.
// It watches the root window for maps, so a window manager's frame counts as the program's window.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <program> [args...]\n", argv[0]);
    return 2;
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "map_timer: cannot open the display\n");
    return 1;
  }
  xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
  const xcb_atom_t pidAtom = Atom(connection, "_NET_WM_PID");
  xcb_flush(connection);

  const long long started = NowMicroseconds();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[1], argv + 1);
    std::perror("map_timer: exec");
    _exit(127);
  }

  // Gives up when the program ends first or shows nothing within 30 s.
  long long mapped = -1;
  int status = 0;
  bool ended = false;
  pollfd display{xcb_get_file_descriptor(connection), POLLIN, 0};
  while (mapped < 0 && !ended && NowMicroseconds() - started < 30000000) {
    while (auto event = Owned(xcb_poll_for_event(connection))) {
      if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
      const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
      const long long at = NowMicroseconds();
      if (BelongsTo(connection, map->window, pidAtom, pid)) {
        mapped = at;
        break;
      }
    }
    if (mapped >= 0 || xcb_connection_has_error(connection)) break;
    poll(&display, 1, 100);
    ended = waitpid(pid, &status, WNOHANG) == pid;
  }
  xcb_disconnect(connection);
  if (ended) {
    std::fprintf(stderr, "map_timer: %s ended before it showed a window\n", argv[1]);
    return 1;
  }

  if (mapped >= 0) {
    SleepUntil(mapped + 1000000);
    const std::string proc = "/proc/" + std::to_string(pid);
    std::printf("map_us=%lld rss_kb=%ld pss_kb=%ld\n", mapped - started, ProcField(proc + "/status", "VmRSS:"),
                ProcField(proc + "/smaps_rollup", "Pss:"));
  }
  kill(pid, SIGTERM);
  waitpid(pid, &status, 0);
  return mapped >= 0 ? 0 : 1;
}
