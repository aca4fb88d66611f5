#include "engine/net/network.h"

#include <algorithm>
#include <vector>

#include "engine/scene/run.h"

namespace engine {
namespace {

// Handlers make and destroy channels during a delivery, so a destroyed one only leaves a gap here.
std::vector<NetworkChannel*> channels;

}  // namespace

ON_PHASE(Network) {
  std::erase(channels, nullptr);
  for (size_t i = 0, count = channels.size(); i < count; ++i) {
    if (channels[i]) channels[i]->Deliver();
  }
}

bool Network::IsReachable() {
  return !Run::Options().offline;
}

bool Network::Settle(std::chrono::milliseconds limit) {
  const Deadline deadline = std::chrono::steady_clock::now() + limit;
  bool isSettled = true;
  for (NetworkChannel* channel : channels) {
    if (channel) isSettled &= channel->Settle(deadline);
  }
  return isSettled;
}

void Network::ExpectTraffic() {
  for (NetworkChannel* channel : channels) {
    if (channel) channel->ExpectTraffic();
  }
}

NetworkChannel::NetworkChannel() {
  channels.push_back(this);
}

NetworkChannel::~NetworkChannel() {
  *std::ranges::find(channels, this) = nullptr;
}

}  // namespace engine
