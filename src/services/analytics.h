// Events for the makers' statistics. On a desktop they go to the debug log and nowhere else.
#pragma once

#include <string>

#include "engine/base/value.h"
#include "services/service.h"

namespace services {

class Analytics : public Service<Analytics> {
 public:
  static std::unique_ptr<Analytics> MakeDesktop();

  static constexpr int kAvailable = 0;
  static constexpr int kUnavailable = 7;

  // Answers with kAvailable, or with the service's code for what is missing.
  virtual void CheckDependencies(std::function<void(int status)> onAnswer) = 0;
  // The value is a whole number, a real number or a text.
  virtual void LogEvent(const std::string& event, const std::string& parameter,
                        const engine::Value& value) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace services
