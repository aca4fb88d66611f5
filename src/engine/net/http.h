// One download over http or https. It runs on its own thread, and is given up when it is destroyed.
//
//   HttpRequest request(address);
//   co_await Until([&] { return request.IsDone(); });
#pragma once

#include <atomic>
#include <future>
#include <optional>
#include <string>

#include "engine/net/network.h"

namespace engine {

class HttpRequest final : private NetworkChannel {
 public:
  explicit HttpRequest(std::string address);
  ~HttpRequest() override;

  // Turns true at the start of a frame.
  bool IsDone() const { return response.has_value(); }
  bool Succeeded() const { return response && response->error.empty(); }
  // These two need a request that is done.
  const std::string& Body() const { return response.value().body; }
  const std::string& Error() const { return response.value().error; }

 private:
  struct Response {
    std::string body;
    std::string error;
  };

  Response Fetch(const std::string& address);
  void Deliver() override;
  bool Settle(Deadline deadline) override;

  std::atomic<bool> isCancelled = false;
  std::future<Response> transfer;
  std::optional<Response> response;
};

}  // namespace engine
