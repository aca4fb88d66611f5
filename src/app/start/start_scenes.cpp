// The components of the scenes that only lead on to another. Nothing but content knows them.
#include "core/not_built.h"
#include "core/prelude.h"
#include "core/scene_names.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/scene/scenes.h"
#include "kit/delay.h"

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

// Fetches the PvP waves and then opens the PvP level.
class StartDownload : public Component {
 public:
  void OnStarted() override { NotBuilt("PvP content download"); }
};
REGISTER_COMPONENT(StartDownload);

}  // namespace
}  // namespace korvane
