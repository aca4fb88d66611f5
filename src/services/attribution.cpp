/*
 * Writes each attribution call to the debug log as one line; a launch is logged as an event
 * without parameters.
 */
#include "services/attribution.h"

#include "engine/base/log.h"

namespace services {
namespace {

namespace Log = engine::Log;

class DesktopAttribution final : public Attribution {
 public:
  // The developer key is left unnamed and stays out of the log.
  void Start(const std::string& appId, const std::string&) override {
    Log::Debug("Attribution: started for {}", appId);
  }

  void RequestConversionData(const std::string& receiver) override {
    Log::Debug("Attribution: no conversion data for {}", receiver);
  }

  void TrackLaunch() override { TrackEvent("launch", {}); }

  void TrackEvent(const std::string& event, const Parameters& parameters) override {
    // Event "level" with the parameter id of 7 gives "level id=7".
    std::string line = event;
    for (const auto& [name, value] : parameters)
      line += fmt::format(" {}={}", name, value);
    Log::Debug("Attribution: {}", line);
  }
};

}  // namespace

std::unique_ptr<Attribution> Attribution::MakeDesktop() {
  return std::make_unique<DesktopAttribution>();
}

}  // namespace services
