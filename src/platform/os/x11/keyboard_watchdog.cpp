#include "platform/os/x11/keyboard_watchdog.h"

#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

constexpr int Sample = 25;  // milliseconds between looks while the entry is busy

long long NowMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool Readable(int fd) {
  pollfd look{fd, POLLIN, 0};
  return poll(&look, 1, 0) > 0 && (look.revents & POLLIN);
}

// Reads what the entry sent; false once the entry's end is closed.
bool DrainBeats(int beat) {
  char bytes[64];
  for (;;) {
    const ssize_t got = read(beat, bytes, sizeof bytes);
    if (got > 0) continue;
    return got < 0 && (errno == EAGAIN || errno == EINTR);
  }
}

// A kernel or sandbox that refuses close_range (older than 5.9, some seccomp profiles) has each number closed in
// turn, up to the most the process may have open.
void CloseRange(unsigned from, unsigned to) {
  if (close_range(from, to, 0) == 0) return;
  rlimit limit{};
  const unsigned most = getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                            ? static_cast<unsigned>(std::min<rlim_t>(limit.rlim_cur, ~0u))
                            : 1u << 20;
  for (unsigned fd = from; fd <= to && fd < most; ++fd) close(static_cast<int>(fd));
}

// Closes every descriptor but these (the single-instance lock among them, which the watch must not hold).
void CloseAllBut(int a, int b, int c) {
  int keep[3] = {a, b, c};
  std::sort(keep, keep + 3);
  int from = 3;
  for (const int fd : keep) {
    if (fd > from) CloseRange(static_cast<unsigned>(from), static_cast<unsigned>(fd - 1));
    from = std::max(from, fd + 1);
  }
  CloseRange(static_cast<unsigned>(from), ~0u);
}

// The forked watch: system calls only.
[[noreturn]] void Watch(std::atomic<unsigned>& progress, std::atomic<bool>& busy, std::atomic<bool>& fired, int beat,
                        int entry, int guard, std::uint32_t handle) {
  // Nothing here can say what failed, and nothing needs to: a fork is never a group leader, so setsid works; without
  // the death signal the watch still ends with the beat socket; the signals that cannot be caught refuse the
  // default, which they have.
  setsid();  // a stop of the program's process group (Ctrl+Z) leaves it running
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &standard, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  CloseAllBut(beat, entry, guard);
  for (;;) {
    pollfd wait[2] = {{beat, POLLIN, 0}, {entry, POLLIN, 0}};
    if (poll(wait, 2, -1) < 0 && errno != EINTR) _exit(0);
    if ((wait[0].revents & (POLLIN | POLLHUP)) && !DrainBeats(beat)) _exit(0);
    if (wait[1].revents & (POLLERR | POLLHUP | POLLNVAL)) _exit(0);
    // Busy, or events waiting: the entry must get on within the bound.
    unsigned seen = progress.load();
    long long since = NowMilliseconds();
    for (;;) {
      pollfd pause{beat, POLLIN, 0};
      if (poll(&pause, 1, Sample) > 0 && !DrainBeats(beat)) _exit(0);
      if (!busy.load() && !Readable(entry)) break;
      const unsigned now = progress.load();
      if (now != seen) {
        seen = now;
        since = NowMilliseconds();
        continue;
      }
      if (NowMilliseconds() - since < TKeyboardWatchdog::Bound.count()) continue;
      fired.store(true);
      // KillClient of the entry's window, in the byte order of the connection's setup (the machine's own).
      unsigned char request[8] = {113, 0};
      const std::uint16_t length = 2;  // in units of four bytes
      std::memcpy(request + 2, &length, sizeof length);
      std::memcpy(request + 4, &handle, sizeof handle);
      [[maybe_unused]] const ssize_t written = send(guard, request, sizeof request, MSG_NOSIGNAL);
      _exit(0);
    }
  }
}

}  // namespace

bool TKeyboardWatchdog::Start(Display* entry) {
  void* page = mmap(nullptr, sizeof(TShared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) return false;
  shared_ = new (page) TShared;
  guard_ = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(guard_)) return false;
  // It goes with the connection.
  const Window handle = XCreateWindow(entry, DefaultRootWindow(entry), -1, -1, 1, 1, 0, CopyFromParent, InputOnly,
                                      CopyFromParent, 0, nullptr);
  XSync(entry, False);
  // A socket pair, not a pipe: a beat sent after the watch has gone is an error, never a SIGPIPE.
  int pair[2] = {-1, -1};
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pair) != 0) return false;
  watch_ = fork();
  if (watch_ == 0) {
    Watch(shared_->progress, shared_->busy, shared_->fired, pair[0], ConnectionNumber(entry),
          xcb_get_file_descriptor(guard_), static_cast<std::uint32_t>(handle));
  }
  close(pair[0]);
  if (watch_ < 0) {
    close(pair[1]);
    return false;
  }
  beat_ = pair[1];
  return true;
}

TKeyboardWatchdog::~TKeyboardWatchdog() {
  if (beat_ >= 0) close(beat_);
  if (watch_ > 0) {
    while (waitpid(watch_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  if (guard_) xcb_disconnect(guard_);
  if (shared_) {
    shared_->~TShared();
    munmap(shared_, sizeof(TShared));
  }
}

void TKeyboardWatchdog::Busy() {
  if (beat_ < 0) return;
  shared_->busy.store(true);
  const char beat = 1;
  [[maybe_unused]] const ssize_t sent = send(beat_, &beat, 1, MSG_NOSIGNAL);
}

void TKeyboardWatchdog::Progress() {
  if (beat_ >= 0) shared_->progress.fetch_add(1);
}

void TKeyboardWatchdog::Idle() {
  if (beat_ < 0) return;
  shared_->progress.fetch_add(1);
  shared_->busy.store(false);
}

bool TKeyboardWatchdog::Fired() const { return shared_ && shared_->fired.load(); }
