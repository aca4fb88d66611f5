// The components of the scenes that only lead on to another. Nothing but content knows them.
#include "app/start/download_asset_bundle.h"
#include "core/prelude.h"
#include "core/scene_names.h"
#include "engine/base/log.h"
#include "engine/base/run_wide.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "kit/delay.h"
#include "online/pvp_data_helper.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// Silences the debug log from its scene on. Faults are still written.
class DisableDebugLog : public Component {
 public:
  void OnCreated() override { Log::SetEnabled(false); }
};
REGISTER_COMPONENT(DisableDebugLog);

// The first scene of every run.
class LoadStartScene : public Component {
 public:
  void OnStarted() override {
    Time::SetScale(1);
    Scenes::Load(SceneNames::kInit);
  }
};
REGISTER_COMPONENT(LoadStartScene);

// A splash that an edition may put before the first scene.
class ChinaStartScene : public Component {
 public:
  void OnStarted() override {
    constexpr float kSplashSeconds = 6;
    Delay(this, kSplashSeconds, [] { Scenes::Load(SceneNames::kLoadStart); });
  }
};
REGISTER_COMPONENT(ChinaStartScene);

constexpr double kLongestLoginWait = 10;

std::shared_ptr<DownloadAssetBundle> dab;
RUN_WIDE(dab);

// Fetches the PvP waves and then opens the PvP level, which flies them; without them it stays. One
// downloader serves the whole run.
class StartDownload : public Component {
 public:
  void OnStarted() override { StartRoutine(Download()); }

 private:
  Routine Download() {
    if (!dab) dab = std::make_shared<DownloadAssetBundle>();
    // The server names the content's address with the login.
    const double giveUpAt = Time::Now(TimeKind::Real) + kLongestLoginWait;
    co_await Until(
        [giveUpAt] { return Online().account.isConnectServer || Time::Now(TimeKind::Real) >= giveUpAt; });
    co_await Finished(StartRoutine(DownloadAssetBundle::Start(dab)));
    if (!dab->IsDone()) {
      Log::Error("{}", dab->Error().value_or(""));
      co_return;
    }
    if (dab->Result()) PvPDataHelper::Instance().waveCaches = *dab->Result();
    Scenes::Load(SceneNames::kPvpLevel);
  }
};
REGISTER_COMPONENT(StartDownload);

}  // namespace
}  // namespace korvane
