// The events of the requests that the game sends, for tests of what goes to the server: the game is logged
// in, past the first levels, whose changes go unreported, on a peer that stands for an open connection.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace support {

class SentRequests {
 public:
  SentRequests();
  ~SentRequests();
  SentRequests(const SentRequests&) = delete;
  SentRequests& operator=(const SentRequests&) = delete;

  const std::vector<std::string>& Events() const { return *events; }
  void Clear() { events->clear(); }

 private:
  std::shared_ptr<std::vector<std::string>> events = std::make_shared<std::vector<std::string>>();
};

}  // namespace support
