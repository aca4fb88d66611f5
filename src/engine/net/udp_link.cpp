#include "engine/net/udp_link.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/log.h"

namespace engine {
namespace {

// How often the receive thread looks at the stop flag while nothing arrives.
constexpr int kPollMilliseconds = 20;

}  // namespace

UdpLink::UdpLink(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (port <= 0 || port > 65535 ||
      getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
    Log::Warning("udp: {}:{} is not an address", host, port);
    return;
  }
  const int fd = socket(found->ai_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0 || connect(fd, found->ai_addr, found->ai_addrlen) != 0) {
    Log::Warning("udp: cannot open a socket to {}:{}: {}", host, port, std::strerror(errno));
    if (fd >= 0) close(fd);
    freeaddrinfo(found);
    return;
  }
  freeaddrinfo(found);
  socketFd = fd;
  thread = std::thread([this] { Receive(); });
}

UdpLink::~UdpLink() {
  stopping = true;
  if (thread.joinable()) thread.join();
  if (socketFd >= 0) close(socketFd);
}

bool UdpLink::Send(std::span<const uint8_t> bytes) {
  if (socketFd < 0) return false;
  if (send(socketFd, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL) != std::ssize(bytes)) {
    Log::Debug("udp: send failed: {}", std::strerror(errno));
    return false;
  }
  return true;
}

std::vector<UdpLink::Datagram> UdpLink::TakeReceived() {
  std::vector<Datagram> taken;
  const std::scoped_lock hold(lock);
  taken.swap(received);
  return taken;
}

void UdpLink::Deliver() {
  if (!onReceive) return;
  for (const Datagram& datagram : TakeReceived())
    onReceive(datagram);
}

// The only work of the thread: read the socket and queue what it gives.
void UdpLink::Receive() {
  uint8_t buffer[kLargest];
  while (!stopping) {
    pollfd waiting{socketFd, POLLIN, 0};
    if (poll(&waiting, 1, kPollMilliseconds) <= 0) continue;
    const ssize_t size = recv(socketFd, buffer, sizeof buffer, MSG_DONTWAIT | MSG_TRUNC);
    if (size < 0) {
      // A refused earlier send shows here as an error of the socket; the link goes on.
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNREFUSED) {
        Log::Debug("udp: receive failed: {}", std::strerror(errno));
      }
      continue;
    }
    Datagram datagram(buffer, buffer + std::min<size_t>(size, kLargest));
    const std::scoped_lock hold(lock);
    received.push_back(std::move(datagram));
  }
}

}  // namespace engine
