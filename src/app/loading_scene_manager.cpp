/*
 * Gives SceneLoading its two ways to change scene and a test for a change under way. Both ways end
 * in Load, which shows the chosen screen, raises loadingOpened and starts FakeProgress to count up
 * and let the new scene in.
 */
#include "app/loading_scene_manager.h"

#include <fmt/core.h>

#include "app/popups/popup_manager.h"
#include "core/scene_loading.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"

namespace korvane {
namespace {

// Has to match the range of terms below.
constexpr int kTipCount = 11;
USES_ASSETS("term", "tooltip_loading_scene_{1..11}");

}  // namespace

void LoadingSceneManager::Describe(Schema<LoadingSceneManager>& s) {
  s.Base<Component>().Fields(FIELD(percentText), FIELD(homeUI).Required(), FIELD(mainUI).Required());
}
REGISTER_COMPONENT(LoadingSceneManager);

// Set up during static initialisation, before any instance exists. The instance is therefore
// looked up at each call, and a scene without one counts as not loading.
static const bool loads = SceneLoading::ShowWith({
    .behindMenus = LoadingSceneManager::LoadSceneHomeUI,
    .behindBattle = LoadingSceneManager::LoadSceneMainUI,
    .isOpen =
        [] {
          const Ref<LoadingSceneManager> loading = LoadingSceneManager::Instance();
          return loading && loading->loadingOpened;
        },
});

void LoadingSceneManager::LoadSceneHomeUI(const std::string& scene) {
  Instance()->Load(scene, Instance()->homeUI);
}

void LoadingSceneManager::LoadSceneMainUI(const std::string& scene) {
  Instance()->Load(scene, Instance()->mainUI);
}

void LoadingSceneManager::Load(const std::string& scene, Ref<Object> screen) {
  if (!Scenes::Exists(scene)) return Log::Fault("there is no scene {}", scene);
  screen->SetActive(true);
  loadingOpened = true;
  Tweens::KillAll();
  StartRoutine(FakeProgress(scene));
}

// The name is taken by value because the routine outlives the call that started it.
Routine LoadingSceneManager::FakeProgress(std::string scene) {
  PopupManager::HideChatWorldPopup();
  const std::shared_ptr<SceneLoad> load = Scenes::LoadInBackground(scene);
  while (load->progress < SceneLoad::kReady) {
    // Scaled so that kReady, where the loop ends, stands for 100: half of kReady shows 50%.
    ShowPercent(TruncateToInt(load->progress * 100 / SceneLoad::kReady));
    co_await NextFrame();
  }
  ShowPercent(100);
  // One frame's wait lets 100% be drawn before the new scene is released.
  co_await NextFrame();
  load->released = true;
}

void LoadingSceneManager::ShowPercent(int percent) {
  if (percentText) percentText->SetText(fmt::format("{}%", percent));
}

void LoadingSceneTooltip::Describe(Schema<LoadingSceneTooltip>& s) {
  s.Base<Component>().Fields(FIELD(lToolTip).Required());
}
REGISTER_COMPONENT(LoadingSceneTooltip);

void LoadingSceneTooltip::OnEnabled() {
  // Range leaves out its upper bound, so 12 is passed to reach tip 11.
  lToolTip->SetTerm(fmt::format("tooltip_loading_scene_{}", Random::Cosmetic().Range(1, kTipCount + 1)));
}

}  // namespace korvane
