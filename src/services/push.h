// Messages that the makers push to a device or a topic. Nothing can reach a desktop that way, so it gets no
// token and no messages; subscriptions succeed and are logged.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "services/service.h"

namespace services {

struct PushMessage {
  std::string id;
  std::string title;  // empty, like the body, if the message shows no notification
  std::string body;
  std::vector<std::pair<std::string, std::string>> data;
};

class Push : public Service<Push> {
 public:
  static std::unique_ptr<Push> MakeDesktop();

  virtual void RequestPermission(OnFinished onFinished) = 0;
  virtual void Subscribe(const std::string& topic, OnFinished onFinished) = 0;
  virtual void Unsubscribe(const std::string& topic, OnFinished onFinished) = 0;

  std::function<void(const std::string& token)> onToken;
  std::function<void(const PushMessage&)> onMessage;
};

}  // namespace services
