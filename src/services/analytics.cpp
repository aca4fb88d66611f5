/*
 * Writes events and user properties to the debug log, and reports the service as available so that
 * callers carry on as usual.
 */
#include "services/analytics.h"

#include "engine/base/log.h"

namespace services {
namespace {

class DesktopAnalytics final : public Analytics {
 public:
  void CheckDependencies(std::function<void(int)> onAnswer) override {
    // Answered through Later(), so the caller's own code finishes before the callback runs.
    Later([onAnswer] { onAnswer(kAvailable); });
  }

  void LogEvent(const std::string& event, const std::string& parameter, const engine::Value& value) override {
    engine::Log::Debug("Analytics: {} {}={}", event, parameter, value.ToText());
  }

  void SetUserProperty(const std::string& name, const std::string& value) override {
    engine::Log::Debug("Analytics: user property {}={}", name, value);
  }
};

}  // namespace

std::unique_ptr<Analytics> Analytics::MakeDesktop() {
  return std::make_unique<DesktopAnalytics>();
}

}  // namespace services
