/*
 * Answers every request on a desktop with success: the request is logged, and the caller's
 * callback gets an empty error through Later, so it runs after the call has returned.
 */
#include "services/push.h"

#include "engine/base/log.h"

namespace services {
namespace {

class DesktopPush final : public Push {
 public:
  void RequestPermission(OnFinished onFinished) override { Grant("permission", std::move(onFinished)); }

  void Subscribe(const std::string& topic, OnFinished onFinished) override {
    Grant("subscribe " + topic, std::move(onFinished));
  }

  void Unsubscribe(const std::string& topic, OnFinished onFinished) override {
    Grant("unsubscribe " + topic, std::move(onFinished));
  }

 private:
  static void Grant(const std::string& request, OnFinished onFinished) {
    engine::Log::Debug("Push: {}", request);
    // A caller may pass no callback; the request is then only logged.
    if (onFinished) Later([onFinished] { onFinished(""); });
  }
};

}  // namespace

std::unique_ptr<Push> Push::MakeDesktop() {
  return std::make_unique<DesktopPush>();
}

}  // namespace services
