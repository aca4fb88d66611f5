/*
 * Brings a world boss out of an override and back to its normal attacks, and finds screen anchors.
 * CheckEndOverride compares the steps begun with the phase's list; on a match EndOverrideRun moves
 * the boss to its stage, lets it rest and starts the normal list. The derived boss passes in the
 * stage and times as rules and adds its own work by overriding methods.
 */
#include "game/bosses/world/world_boss_action.h"

#include "engine/base/log.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/tween/tween.h"
#include "game/fight/main_scene.h"
#include "kit/delay.h"

namespace korvane {

Vec3 ScreenAnchor(Ref<Object> MainScene::* anchor) {
  static const std::pair<Ref<Object> MainScene::*, Vec3> kStandard[] = {
      {&MainScene::posAnchorLeft, {-3.6f, 0, 0}},
      {&MainScene::posAnchorRight, {3.6f, 0, 0}},
      {&MainScene::posAnchorTop, {0, 6.4f, 0}},
      {&MainScene::posAnchorBottom, {0, -6.4f, 0}},
      {&MainScene::posAnchorTopLeft, {-3.6f, 6.4f, 0}},
      {&MainScene::posAnchorTopRight, {3.6f, 6.4f, 0}},
      {&MainScene::posAnchorBottomRight, {3.6f, -6.4f, 0}}};
  const Ref<MainScene> scene = MainScene::Instance();
  // The scene's own anchor object comes first. The table serves when there is no scene or the
  // anchor is empty, and an anchor not listed gives the origin.
  if (scene && (*scene).*anchor) return ((*scene).*anchor)->Position();
  const auto found = std::ranges::find(kStandard, anchor, &std::pair<Ref<Object> MainScene::*, Vec3>::first);
  return found != std::end(kStandard) ? found->second : Vec3{0};
}

WorldBossAction::WorldBossAction(WorldPhaseRules rules) : rules(rules) {
  tidiesCutOverride = false;
  overrideListMarks = false;
  phaseTest = rules.test;
}

void WorldBossAction::CheckEndOverride(int count) {
  GetNumberPhase();
  const bool ends = count == std::ssize(CurrentPhase().listActionOverride.actionInOverride);
  if (rules.tellsOverrideEnd) Log::Error("{}", ends ? "True" : "False");
  if (ends) EndOverrideRun();
}

void WorldBossAction::Die(EnemyKilledBy type) {
  HitPointPhaseBoss::Die(type);
  // The next override then begins with its opening, step 0.
  dem = 0;
}

void WorldBossAction::OnCreated() {
  HitPointPhaseBoss::OnCreated();
  collider = GetComponent<Collider>();
}

void WorldBossAction::OnStarted() {
  HitPointPhaseBoss::OnStarted();
  GetNumberPhase();
}

void WorldBossAction::OnNormalActionStart() {
  if (collider) collider->SetEnabled(true);
}

// A tween, not a routine: a restart in the meantime does not stop it.
void WorldBossAction::EndOverrideRun() {
  Tweens::Move(object, rules.stage, rules.returnSeconds).OnComplete(this, [this] {
    OnReturnedToStage();
    // With a return and a rest of one second each, the normal list starts about two seconds after
    // the override ends.
    Delay(this, rules.restAfterReturn, [this] {
      SetNextPath();
      OnBackFromOverride();
      StartNormalList();
    });
  });
}

void WorldBossAction::Describe(Schema<WorldBossAction>& s) {
  s.Base<HitPointPhaseBoss>();
}
REGISTER_COMPONENT(WorldBossAction);

}  // namespace korvane
