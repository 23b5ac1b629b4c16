#include "platform/os/front_calls.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>

namespace {

std::optional<sockaddr_un> Address(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return std::nullopt;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

std::string SocketPath(const std::string& directory, const std::string& name) {
  return directory + "/" + name + ".front";
}

}  // namespace

// The copy that holds the lock owns the name: a socket that a killed copy left goes, anything else stays.
TFrontCalls::TFrontCalls(const std::string& directory, const std::string& name) {
  if (directory.empty()) return;
  const std::string path = SocketPath(directory, name);
  const std::optional<sockaddr_un> address = Address(path);
  if (!address) return;
  struct stat info {};
  if (lstat(path.c_str(), &info) == 0) {
    if (!S_ISSOCK(info.st_mode) || unlink(path.c_str()) != 0) return;
  }
  const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  const int on = 1;
  // The socket's mode before the bind is the one its name gets, so nobody else can send between the two.
  if (fchmod(fd, 0600) != 0 || setsockopt(fd, SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0 ||
      bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
    close(fd);
    return;
  }
  fd_ = fd;
  path_ = path;
}

TFrontCalls::~TFrontCalls() {
  if (fd_ < 0) return;
  close(fd_);
  unlink(path_.c_str());
}

std::vector<TFrontCall> TFrontCalls::Take() {
  std::vector<TFrontCall> calls;
  if (fd_ < 0) return calls;
  for (;;) {
    char data[MaxFrontCallBytes + 1];
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
    iovec part{data, sizeof data};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t size = recvmsg(fd_, &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    if (size < 0) break;
    const cmsghdr* header = CMSG_FIRSTHDR(&message);
    ucred sender{};
    const bool credentials = header && header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_CREDENTIALS &&
                             header->cmsg_len == CMSG_LEN(sizeof sender);
    if (credentials) std::memcpy(&sender, CMSG_DATA(header), sizeof sender);
    if (!credentials || sender.uid != getuid() || (message.msg_flags & MSG_TRUNC)) continue;
    if (std::optional<TFrontCall> call = DecodeFrontCall(std::string(data, static_cast<std::size_t>(size)))) {
      calls.push_back(*call);
    }
  }
  return calls;
}

// What the launcher gave this start goes only to a socket of the user's.
bool CallRunningCopy(const std::string& directory, const std::string& name, const TFrontCall& call) {
  if (directory.empty()) return false;
  const std::string path = SocketPath(directory, name);
  const std::optional<sockaddr_un> address = Address(path);
  struct stat info {};
  if (!address || lstat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode) || info.st_uid != getuid()) return false;
  const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const std::string message = EncodeFrontCall(call);
  const bool sent = sendto(fd, message.data(), message.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                           reinterpret_cast<const sockaddr*>(&*address), sizeof *address) ==
                    static_cast<ssize_t>(message.size());
  close(fd);
  return sent;
}
