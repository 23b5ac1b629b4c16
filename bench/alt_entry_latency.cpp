// alt_entry_latency <runetab> <alt_entry_target> [runs]: on an X11 desktop, starts runetab and a program with a text
// field, types Alt + keypad codes through XTEST, and prints the median time from Alt's release to the character's
// arrival in the field, for characters the keyboard map has and for characters it lacks (on a key borrowed at the
// first run and kept).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

long long NowMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

pid_t Launch(const char* program, int* outputFd) {
  int fds[2] = {-1, -1};
  if (outputFd && pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    if (outputFd) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  if (outputFd) {
    close(fds[1]);
    *outputFd = fds[0];
  }
  return pid;
}

// Reads the target's lines; the latest "text <us> <text>" line seen.
class TTargetOutput {
 public:
  explicit TTargetOutput(int fd) : fd_(fd) {}

  // The next line, or none after timeoutMs.
  std::optional<std::string> Line(int timeoutMs) {
    const long long deadline = NowMicroseconds() + timeoutMs * 1000LL;
    for (;;) {
      const auto end = buffer_.find('\n');
      if (end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
      }
      const long long left = (deadline - NowMicroseconds()) / 1000;
      if (left <= 0) return std::nullopt;
      pollfd fds = {fd_, POLLIN, 0};
      if (poll(&fds, 1, static_cast<int>(left)) <= 0) continue;
      char chunk[4096];
      const ssize_t got = read(fd_, chunk, sizeof chunk);
      if (got <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<size_t>(got));
    }
  }

  // The arrival time of the next change of the text, or none.
  std::optional<long long> NextText(int timeoutMs) {
    while (auto line = Line(timeoutMs)) {
      if (line->rfind("text ", 0) == 0) return std::atoll(line->c_str() + 5);
    }
    return std::nullopt;
  }

  void Drain() {
    while (Line(50)) {
    }
  }

 private:
  int fd_;
  std::string buffer_;
};

struct TCase {
  const char* label;
  const char* code;
};

double Median(std::vector<long long> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? static_cast<double>(values[n / 2]) : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <runetab> <alt_entry_target> [runs]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 21;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("alt_entry_latency: no X display\n", stderr);
    return 1;
  }
  const pid_t runetab = Launch(argv[1], nullptr);
  sleep(1);
  int targetFd = -1;
  const pid_t target = Launch(argv[2], &targetFd);
  TTargetOutput output(targetFd);
  while (auto line = output.Line(10000)) {
    if (*line == "ready") break;
  }
  usleep(500000);
  output.Drain();

  const KeyCode alt = XKeysymToKeycode(display, XK_Alt_L);
  auto digitKey = [display](char digit) {
    static constexpr KeySym Symbols[10] = {XK_KP_0, XK_KP_1, XK_KP_2, XK_KP_3, XK_KP_4,
                                           XK_KP_5, XK_KP_6, XK_KP_7, XK_KP_8, XK_KP_9};
    return XKeysymToKeycode(display, Symbols[digit - '0']);
  };
  const TCase cases[] = {{"on the map, alone (Alt 97, a)", "97"},
                         {"on the map, with Shift (Alt 65, A)", "65"},
                         {"on a borrowed key (Alt 130, e acute)", "130"},
                         {"on a borrowed key (Alt 201, box corner)", "201"}};
  int status = 0;
  std::printf("Alt + keypad entry: median of %d runs, Alt's release to the character in another program's field\n",
              runs);
  for (const TCase& c : cases) {
    std::vector<long long> latencies;
    int lost = 0;
    for (int run = 0; run < runs; ++run) {
      XTestFakeKeyEvent(display, alt, True, CurrentTime);
      for (const char* digit = c.code; *digit; ++digit) {
        XTestFakeKeyEvent(display, digitKey(*digit), True, CurrentTime);
        XTestFakeKeyEvent(display, digitKey(*digit), False, CurrentTime);
      }
      XSync(display, False);
      usleep(20000);
      const long long released = NowMicroseconds();
      XTestFakeKeyEvent(display, alt, False, CurrentTime);
      XFlush(display);
      if (const auto arrived = output.NextText(2000)) {
        latencies.push_back(*arrived - released);
      } else {
        ++lost;
      }
      // Lets the field settle before the next run.
      usleep(100000);
      output.Drain();
    }
    if (latencies.empty()) {
      std::printf("  %-40s nothing arrived\n", c.label);
      status = 1;
      continue;
    }
    std::printf("  %-40s %8.2f ms  (min %.2f, max %.2f, lost %d)\n", c.label, Median(latencies) / 1000.0,
                *std::min_element(latencies.begin(), latencies.end()) / 1000.0,
                *std::max_element(latencies.begin(), latencies.end()) / 1000.0, lost);
  }
  kill(target, SIGTERM);
  kill(runetab, SIGTERM);
  waitpid(target, nullptr, 0);
  waitpid(runetab, nullptr, 0);
  XCloseDisplay(display);
  return status;
}
