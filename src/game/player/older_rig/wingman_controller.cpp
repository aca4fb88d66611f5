/*
 * Creates the chosen wingmen shortly after the level starts and passes orders to shoot or stop on
 * to their guns. The choice comes from the save, or from the trial when a wingman is being tried
 * out. Until the wingmen arrive the gun list is empty and such orders do nothing.
 */
#include "game/player/older_rig/wingman_controller.h"

#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "game/fight/wingmen/wingman_guns.h"
#include "kit/delay.h"

namespace korvane {
namespace {

// A wingman does not start shooting on arrival, so this has to pass before the order to shoot is
// given. PlayerStart gives it about 2.88 seconds in.
constexpr float kArrivalSeconds = 2;

bool IsWingmanOnTrial() {
  return Scenes::Current() == "LevelTryPlane" &&
         GameContext::typeOpenPopupFromTry == GameContext::TypeOpenPopupFromTry::Wingman;
}

}  // namespace

void WingmanShootManager::Describe(Schema<WingmanShootManager>& s) {
  s.Base<Component>().Fields(FIELD(wingmanGunIns).Required());
}
REGISTER_COMPONENT(WingmanShootManager);

void WingmanController::WingmanStartShoot() {
  for (const Ref<WingmanGun>& gun : guns)
    gun->WingmanStartShoot();
}

void WingmanController::WingmanStopShoot() {
  for (const Ref<WingmanGun>& gun : guns)
    gun->WingmanStopShoot();
}

void WingmanController::OnStarted() {
  Delay(this, kArrivalSeconds, [this] { ShowWingmanChoose(); });
}

void WingmanController::ShowWingmanChoose() {
  int left = CacheGame::GetWingManLeftUserSelected();
  int right = CacheGame::GetWingManRightUserSelected();
  if (IsWingmanOnTrial()) {
    // The reference points at one of the two local numbers, so the tried wingman replaces that
    // side for this level and the saved choice is untouched. Anything but Right means the left
    // side.
    int& tried = GameContext::typeTryWingman == GameContext::TypeTryWingman::Right ? right : left;
    tried = CacheGame::GetWingManUserTry();
  }
  AddWingman(left, kLeftPlace);
  AddWingman(right, kRightPlace);
}

void WingmanController::AddWingman(int type, Vec3 place) {
  // A type outside 1 to the list's size, such as 0, leaves that side empty.
  if (type < 1 || type > std::ssize(listWingmanPrefab)) return;
  const Ref<Object> wingman = Instantiate(listWingmanPrefab[type - 1], object);
  wingman->SetLocalPosition(place);
  guns.push_back(wingman->GetComponent<WingmanShootManager>()->wingmanGunIns);
}

void WingmanController::Describe(Schema<WingmanController>& s) {
  s.Base<ShipFollower>().Fields(FIELD(listWingmanPrefab));
  s.Operations(OP(WingmanStartShoot), OP(WingmanStopShoot));
}
REGISTER_COMPONENT(WingmanController);

}  // namespace korvane
