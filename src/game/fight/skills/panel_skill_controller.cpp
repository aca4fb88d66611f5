/*
 * Runs the local player's two skill buttons, for the ship and for the wing, and plays the
 * partner's skills when the 2v2 link reports them. The Init methods tie a button to its device,
 * whose signals then bring in changes in the number of uses. A press goes through MayFire, starts
 * the skill and hands over to RunSkill, which holds activeSkillIsPlaying until the skill ends.
 * That flag is shared by both buttons, so one skill must end before the next begins. In the
 * tutorial, TeachSkill stops the game until a press reaches EndLesson.
 */
#include "game/fight/skills/panel_skill_controller.h"

#include "core/event_name.h"
#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "core/save/hask_cache_game.h"
#include "core/save/vell_cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/scene/timers.h"
#include "engine/tween/tween_components.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/battle.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/engine_item.h"
#include "game/fight/level_manager.h"
#include "game/fight/main_scene.h"
#include "game/fight/player_controller.h"
#include "game/fight/player_init.h"
#include "game/fight/quest_progress.h"
#include "game/fight/ships/aircraft.h"
#include "game/fight/skills/skill_button.h"
#include "game/fight/skills/skill_icons.h"
#include "game/fight/wingmen/wingman.h"
#include "game/fight/wings/wing.h"
#include "kit/delay.h"
#include "online/coop/connect_manager.h"

namespace korvane {
namespace {

// As the 2v2 link numbers them.
constexpr int kShipSkill = 0;
constexpr int kWingSkill = 1;

// The buttons stay covered while the ship flies in.
constexpr float kStartDelay = 5;
constexpr float kBackupStartDelay = 1;
constexpr float kCaptionSeconds = 2;
constexpr int kWaveBeforeLesson = 2;

Ref<PlayerInit> Partner() {
  const Ref<AllPlayerManager> players = AllPlayerManager::Instance();
  return players ? players->playerCoop : Ref<PlayerInit>();
}

Ref<Aircraft> PartnerShip() {
  const Ref<PlayerInit> partner = Partner();
  return partner ? partner->aircraft : Ref<Aircraft>();
}

void TellPartner(int skill) {
  if (IsMode(Mode::PVP2vs2)) ConnectManager::SendData(ConnectManager::Packet::ActiveSkill, Vec3{0}, skill);
}

// An engine can make a use free.
int CostOfUse() {
  const Ref<EngineItem> engines = AllPlayerManager::LocalPlayer()->engineItem;
  // At 25 percent a draw of 24 makes the use free and a draw of 25 does not. A free use still
  // passes through ChangeUsingSkillNumber, with a change of 0.
  const bool isFree = engines && engines->isUseSkillAircraftOrWingFree &&
                      static_cast<float>(Random::Range(0, 100)) < engines->percentUseSkillAircraftOrWingFree;
  return isFree ? 0 : 1;
}

bool IsBetweenSkills() {
  return !MainScene::Instance()->activeSkillIsPlaying && !IsLevelFinished();
}

void CountShipSkill() {
  using Quest = GameContext::TypeItemDailyQuest;
  AddProgress(GameContext::TypeItemAchievements::UseTimeSphere, 1);
  AddProgress({Quest::UseTimeSphereEasy, Quest::UseTimeSphereHard}, 1);
  if (IsMode(Mode::EndLess)) {
    HaskCacheGame::SetNumberUsedSkillAirCraft(BoundedSum(HaskCacheGame::GetNumberUsedSkillAirCraft(), 1));
  }
}

void PutOnSide(Object& button, float side) {
  const Vec2 place = button.LocalPosition2D();
  // The absolute value makes this repeatable: with side 1, both -120 and 120 end at 120.
  button.SetLocalPosition2D({side * std::abs(place.x), place.y});
}

}  // namespace

void PanelSkillController::OnEnabled() {
  Messages::Subscribe(this, "OnChangecontrol", [this] { TakeSides(); });
  Messages::Subscribe(this, EventName::UDP::ActiveSkill2v2,
                      [this](const Message& message) { OnPartnerSkill(message); });
}

void PanelSkillController::OnDisabled() {
  Messages::UnsubscribeAll(this);
}

void PanelSkillController::OnStarted() {
  TakeSides();
  tweenPositionPanel->ResetToBeginning();
  // The panel waits at the tween's beginning. Outside the tutorial it comes on at once; in it,
  // TeachSkill brings it on after wave 2 has ended.
  if (!GameContext::inSceneTutorial()) {
    tweenPositionPanel->Restart();
    return;
  }
  LevelManager::OnNextWave.Add(this, [this](int endedWave) {
    if (endedWave == kWaveBeforeLesson) StartRoutine(TeachSkill());
  });
}

void PanelSkillController::TakeSides() {
  // A setting of 1 puts the ship's button and the lesson's arrow at negative x and the wing's
  // button at positive x.
  const float shipSide = CacheGame::ValueColtrolButtonSkill() == 1 ? -1 : 1;
  PutOnSide(*shipButton->object, shipSide);
  PutOnSide(*lessonArrow, shipSide);
  PutOnSide(*wingButton->object, -shipSide);
}

void PanelSkillController::InitButtonSkill() {
  const Ref<PlayerInit> player = AllPlayerManager::LocalPlayer();
  BindShip(NameSpriteSkillButton(player->aircraft->AircraftType()),
           player->usingAircraftBackup ? kBackupStartDelay : kStartDelay);
}

void PanelSkillController::InitButtonSkillModeExtraNotAircraft() {
  BindShip(kExtraModeSkillSprite, kStartDelay);
}

void PanelSkillController::BindShip(std::string_view icon, float startDelay) {
  // InitButtonWingSkill warms its button up for the same time, so the ship has to be bound first.
  timeDelayCallFxStart = startDelay;
  aircraftIns = AllPlayerManager::LocalShip();
  aircraftIns->onUsingSkillNumberChange.Add(
      this, [this](int uses, int change) { OnShipUsesChanged(uses, change); });
  shipButton->SetIcon(icon);
  shipButton->SetUses(aircraftIns->UsingSkillNumber());
  shipButton->WarmUp(startDelay);
}

void PanelSkillController::InitButtonWingSkill() {
  wingIns = AllPlayerManager::LocalPlayer()->wing;
  wingButton->object->SetActive(bool(wingIns));
  if (!wingIns) return;
  wingIns->onUsingWingSkillNumberChange.Add(this, [this](int uses) { OnWingUsesChanged(uses); });
  wingButton->SetIcon(NameSpriteWingSkill(wingIns->WingType()));
  wingButton->SetUses(wingIns->UsingSkillNumber());
  wingButton->WarmUp(timeDelayCallFxStart);
}

void PanelSkillController::OnShipUsesChanged(int uses, int change) {
  shipButton->SetUses(uses);
  // Going from 1 use to 2 adds a spare and disturbs nothing, but going from 0 to 1 starts a
  // cool-down. While a skill runs, IsBetweenSkills is false, and the end of RunSkill starts the
  // cool-down instead.
  const bool isSpare = uses >= 2 && change > 0;
  if (uses >= 1 && !isSpare && !shipButton->IsCoolingDown() && IsBetweenSkills()) {
    shipButton->CoolDown(aircraftIns->UsingSkillCountdownTime());
  }
}

void PanelSkillController::OnWingUsesChanged(int uses) {
  wingButton->SetUses(uses);
  // The wing's signal does not say by how much the count changed, so the state of the button
  // decides: a covered or cooling one is left alone.
  if (uses >= 1 && !wingButton->IsCovered() && !wingButton->IsCoolingDown() && IsBetweenSkills()) {
    wingButton->CoolDown(wingIns->UsingSkillCountdownTime());
  }
}

bool PanelSkillController::MayFire(const SkillButton& button, int uses) const {
  // The last test holds the buttons back while the ship may not move. It reads the ship for the
  // wing's button too, so aircraftIns must be set.
  return uses >= 1 && !button.IsCoolingDown() && IsBetweenSkills() && !aircraftIns->aircraftIsStopMove;
}

void PanelSkillController::BtnUseSkill() {
  if (!aircraftIns) return;
  // Comes before MayFire, which would refuse the press once the lesson holds the ship still.
  if (sFadeUp->IsActiveSelf()) EndLesson();
  if (!MayFire(*shipButton, aircraftIns->UsingSkillNumber())) return;

  if (!IsMode(Mode::Extra) && VellCacheGame::typeModeExtra == Type_Mode_Extra::Aircraft) {
    Delay(this, aircraftIns->timeDelaySound,
          [clip = aircraftIns->soundUseSkill] { SoundManager::SoundAirCraftSkill(clip); });
  }
  aircraftIns->UseActiveSkill();
  RunSkill(*shipButton, aircraftIns->SkillDuration(), [this] {
    // Asked when the skill ends, as the ship may be gone or its last use spent by then.
    if (aircraftIns && aircraftIns->UsingSkillNumber() > 0)
      shipButton->CoolDown(aircraftIns->UsingSkillCountdownTime());
  });
  // Paid after RunSkill has set activeSkillIsPlaying; the other way round, OnShipUsesChanged could
  // start a cool-down before the skill has run.
  aircraftIns->ChangeUsingSkillNumber(-CostOfUse());
  CountShipSkill();

  for (const Ref<Wingman>& wingman : AllPlayerManager::LocalPlayer()->Wingmen())
    wingman->OverCharge_ChangePowerDrone();
  if (IsMode(Mode::PVP2vs2)) BtnStopSkill();
  TellPartner(kShipSkill);
}

void PanelSkillController::BtnUseWingSkill() {
  if (!wingIns || !MayFire(*wingButton, wingIns->UsingSkillNumber())) return;
  wingIns->UseActiveSkill();
  SoundManager::SoundWingSkill(wingIns->soundUseSkill);
  RunSkill(*wingButton, wingIns->SkillDuration(), [this] {
    if (wingIns && wingIns->UsingSkillNumber() > 0) wingButton->CoolDown(wingIns->UsingSkillCountdownTime());
  });
  wingIns->ChangeUsingSkillNumber(-CostOfUse());
  TellPartner(kWingSkill);
}

void PanelSkillController::RunSkill(SkillButton& button, float seconds, std::function<void()> onEnd) {
  const auto setRunning = [this](bool isRunning) {
    MainScene::Instance()->activeSkillIsPlaying = isRunning;
    timeSpherescreen->SetActive(isRunning);
  };
  setRunning(true);
  button.Cover();
  EffectList::Show(&EffectList::activeSkillText, kCaptionSeconds);
  const auto finish = [setRunning, onEnd = std::move(onEnd)] {
    setRunning(false);
    onEnd();
  };
  // Counted in real time, because a ship's slow-down would stretch game time and keep both buttons
  // shut for longer.
  AfterSeconds(this, seconds, finish, TimeKind::Real);
}

void PanelSkillController::BtnStopShoot() {
  AllPlayerManager::LocalPlayer()->playerControllerScript->PlayerStopShoot();
}

void PanelSkillController::BtnStartShoot() {
  AllPlayerManager::LocalPlayer()->playerControllerScript->PlayerStartShoot();
}

void PanelSkillController::BtnStopSkill() {
  if (const Ref<Aircraft> ship = PartnerShip()) ship->StopTimeScaleSkill();
}

void PanelSkillController::OnPartnerSkill(const Message& message) {
  const int skill = message.Data<int>();
  if (skill == kShipSkill) BtnUseSkillCoop();
  if (skill == kWingSkill) BtnUseWingSkillCoop();
}

void PanelSkillController::BtnUseSkillCoop() {
  const Ref<Aircraft> ship = PartnerShip();
  if (!ship) return;
  // The local ship's skill is stopped before the partner's begins, so the stop cannot undo the new
  // one. Uses and buttons are not touched here, and RunSkill is not called.
  if (aircraftIns) aircraftIns->StopTimeScaleSkill();
  ship->UseActiveSkill();
}

void PanelSkillController::BtnUseWingSkillCoop() {
  const Ref<PlayerInit> partner = Partner();
  if (partner && partner->wing) partner->wing->UseActiveSkill();
}

// Lets the next wave fly in, brings the button on, and slows the game to a halt until it is pressed.
Routine PanelSkillController::TeachSkill() {
  co_await Seconds(2.5f);
  sFadeUp->SetActive(true);
  fxTutorial->SetActive(true);
  tweenPositionPanel->delay = 0.75f;
  tweenPositionPanel->Restart();
  co_await Seconds(1);
  Time::SetScale(0.5f);
  co_await Seconds(0.1f);
  // From here until EndLesson, MayFire refuses both buttons; a press on the ship's button gets
  // through because it ends the lesson first.
  aircraftIns->aircraftIsStopMove = true;
  StopGameClock();
}

void PanelSkillController::EndLesson() {
  // A press can come while TeachSkill still waits. Left running, it would hold the ship and stop
  // the clock after the lesson was over.
  StopAllRoutines();
  sFadeUp->SetActive(false);
  fxTutorial->SetActive(false);
  aircraftIns->aircraftIsStopMove = false;
  Time::SetScale(1);
}

void PanelSkillController::Describe(Schema<PanelSkillController>& s) {
  s.Base<Component>().Fields(FIELD(shipButton).Required(), FIELD(wingButton).Required(),
                             FIELD(tweenPositionPanel).Required(), FIELD(timeSpherescreen).Required(),
                             FIELD(fxTutorial).Required(), FIELD(sFadeUp).Required(),
                             FIELD(lessonArrow).Required());
  s.Operations(OP(BtnUseSkill), OP(BtnUseWingSkill), OP(BtnStopShoot), OP(BtnStartShoot), OP(BtnStopSkill));
}
REGISTER_COMPONENT(PanelSkillController);

}  // namespace korvane
