// One download over http or https. It runs on its own thread, and is given up when it is destroyed. It may
// carry headers, such as If-None-Match, and an answer of 304 that names what the game has succeeds with no
// body.
//
//   HttpRequest request(address, {"If-None-Match: \"x\""});
//   co_await Until([&] { return request.IsDone(); });
#pragma once

#include <atomic>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/network.h"

namespace engine {

class HttpRequest final : private NetworkChannel {
 public:
  // Each of `headers` is "Name: value".
  explicit HttpRequest(std::string address, std::vector<std::string> headers = {});
  ~HttpRequest() override;

  // Turns true at the start of a frame.
  bool IsDone() const { return response.has_value(); }
  bool Succeeded() const { return response && response->error.empty(); }
  // These need a request that is done.
  const std::string& Body() const { return response.value().body; }
  const std::string& Error() const { return response.value().error; }
  // The answer's status, such as 200 or 304; 0 when none came.
  long Status() const { return response.value().status; }
  // A header of the last answer, its name in any case; empty when it had none.
  std::string Header(std::string_view name) const;

 private:
  struct Response {
    std::string body;
    std::string error;
    long status = 0;
    // Names in lower case.
    std::vector<std::pair<std::string, std::string>> headers;
  };

  Response Fetch(const std::string& address, const std::vector<std::string>& headers);
  void Deliver() override;
  bool Settle(Deadline deadline) override;

  std::atomic<bool> isCancelled = false;
  std::future<Response> transfer;
  std::optional<Response> response;
};

}  // namespace engine
