/*
 * Decides when the game leaves its first scene and which scene comes next. Offline it moves on at
 * once; otherwise it waits for the session to report how the saves were matched, or for the login
 * timer to run out. These paths all end in LoadHome, which picks the scene from the player's
 * progress.
 */
#include "app/start/init_scene.h"

#include "core/game_context.h"
#include "core/remote/config_loader_init.h"
#include "core/save/cache_game.h"
#include "core/scene_names.h"
#include "engine/base/log.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/scene/run.h"
#include "meta/store/iap_callback_manager.h"
#include "online/protocol/login_messages.h"
#include "online/session/login.h"
#include "online/state/online_state.h"
#include "online/vip_bonus_value.h"
#include "services/platform.h"

namespace korvane {
namespace {

constexpr float kLongestLoginWait = 10;
constexpr int kLastBeginnerLevel = 3;

}  // namespace

void InitScene::Describe(Schema<InitScene>& s) {
  s.Base<Component>().Fields(FIELD(isIgnoreTutorial));
}
REGISTER_COMPONENT(InitScene);

void InitScene::OnCreated() {
  const SessionTopics& session = Online().account.session;
  session.noSync.Add(this, [this] { LoadHome(); });
  session.syncFromClientToServer.Add(this, [this](const DataSync&) { OnSyncFromClientToServer(); });
  session.syncFromServerToClient.Add(this, [this](const DataSync& sync) { OnSyncFromServerToClient(sync); });
  session.stopTimedRoutineWait.Add(this, [this] { timeOut.Stop(); });

  VipBonusValue::GetVipBonusValue();
  IAPCallbackManager::StartStore();
  Log::Error("Device: {}", services::Platform::Get().DeviceModel());
  if (Run::Options().offline) {
    LoadHome();
  } else {
    timeOut = StartRoutine(WaitForLogin());
  }
}

void InitScene::OnStarted() {
  Time::SetScale(1);
}

void InitScene::OnSyncFromClientToServer() {
  Login::KeepLocalSave();
  LoadHome();
}

void InitScene::OnSyncFromServerToClient(const DataSync& sync) {
  // The server's save has to be taken before LoadHome, which chooses the scene by the saved
  // progress.
  Login::TakeServerSave(sync);
  LoadHome();
}

Routine InitScene::WaitForLogin() {
  co_await RealSeconds(kLongestLoginWait);
  LoadHome();
}

void InitScene::LoadHome() {
  const int bestLevel = CacheGame::GetMaxLevel3Difficult();
  if (isIgnoreTutorial || bestLevel > kLastBeginnerLevel) return Scenes::Load(SceneNames::kHome);
  // With the tutorial not done, a best level of 1 leads to the tutorial, but 2 or 3 leads to the
  // map. From 4 on, the line above has already chosen home.
  const bool isNew = CacheGame::GetTutorialGame() != 1 && bestLevel <= 1;
  StartRoutine(LoadWithTables(isNew ? SceneNames::kTutorial : SceneNames::kMap));
}

// The name is taken by value because the routine outlives the call that starts it; a reference
// could dangle during the wait.
Routine InitScene::LoadWithTables(std::string scene) {
  co_await Until([] { return ConfigLoaderInit::Instance()->loadDataExcelCompleted; });
  GameContext::modeGamePlay = GameContext::ModeGamePlay::Campaign;
  CacheGame::SetCurrentLevel(1);
  Scenes::Load(scene);
}

}  // namespace korvane
