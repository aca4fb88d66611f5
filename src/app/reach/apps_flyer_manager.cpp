// Starts the attribution service once in a run. Without it the game goes on all the same. Nothing but content
// knows this component.
#include "core/persistent_singleton.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "services/attribution.h"
#include "services/platform.h"

namespace korvane {
namespace {

class AppsFlyerManager : public PersistentSingleton<AppsFlyerManager> {
 public:
  static void Describe(Schema<AppsFlyerManager>& s) {
    s.Base<Component>().Fields(FIELD(devKey), FIELD(androidAppIDVip));
  }

  void OnStarted() override {
    try {
      InitAppsFlyer();
    } catch (const std::exception& error) {
      Log::Error("Attribution could not start: {}", error.what());
    }
  }

 private:
  void InitAppsFlyer() const {
    services::Attribution& attribution = services::Attribution::Get();
    attribution.Start(androidAppIDVip, devKey);
    attribution.RequestConversionData("StartUp");
    attribution.TrackLaunch();
    Log::Debug("Attribution has started");
  }

  // A desktop needs no key.
  std::string devKey;
  std::string androidAppIDVip = services::Platform::kAppIdentifier;
};
REGISTER_COMPONENT(AppsFlyerManager);

}  // namespace
}  // namespace korvane
