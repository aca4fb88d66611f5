// A UDP socket bound to one peer. One thread of its own waits for datagrams and queues them; the main thread
// takes them at the start of each frame, so the callback runs there. Sends go out at once from the caller.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/network.h"

namespace engine {

class UdpLink final : private NetworkChannel {
 public:
  using Datagram = std::vector<uint8_t>;

  // `host` is a numeric IPv4 or IPv6 address. Only datagrams from that peer are received. A link that could
  // not be opened logs why and stays closed.
  UdpLink(const std::string& host, int port);
  ~UdpLink() override;

  bool IsOpen() const { return socketFd >= 0; }
  // False, with a log line, when the link is closed or the system refused the datagram.
  bool Send(std::span<const uint8_t> bytes);
  // What arrived since the last call, oldest first. Any thread; the frame's delivery calls onReceive instead.
  std::vector<Datagram> TakeReceived();

  // Called on the main thread, once for each datagram, in arrival order.
  std::function<void(const Datagram&)> onReceive;

  // The largest datagram kept; a longer one is cut to this.
  static constexpr size_t kLargest = 512;

 private:
  void Deliver() override;
  bool Settle(Deadline) override { return true; }
  void Receive();

  int socketFd = -1;
  std::atomic<bool> stopping = false;
  std::mutex lock;
  std::vector<Datagram> received;
  std::thread thread;
};

}  // namespace engine
