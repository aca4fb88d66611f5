// Whether there is a network, and how its traffic meets the frame. Sockets and downloads work on threads of
// their own, and hand over what they received at the start of a frame.
#pragma once

#include <chrono>

namespace engine {

using Deadline = std::chrono::steady_clock::time_point;

namespace Network {

// False when the game was started offline.
bool IsReachable();

// For a player that runs faster than real time: waits, no longer than the limit, until everything that was
// sent has been handled and its answers are ready for the next frame. Costs nothing while all is quiet.
// False if the time ran out. The limit is far past what a busy machine holds a server off its core.
bool Settle(std::chrono::milliseconds limit = std::chrono::seconds(30));
// Makes the next Settle also wait for what a server did unasked, such as a push or dying.
void ExpectTraffic();

}  // namespace Network

// Something that talks to another machine. While it exists, it takes part in every frame's delivery.
class NetworkChannel {
 public:
  NetworkChannel();
  virtual ~NetworkChannel();
  NetworkChannel(const NetworkChannel&) = delete;
  NetworkChannel& operator=(const NetworkChannel&) = delete;

  virtual void Deliver() = 0;
  virtual bool Settle(Deadline deadline) = 0;
  virtual void ExpectTraffic() {}
};

}  // namespace engine
