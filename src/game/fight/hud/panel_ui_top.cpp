/*
 * Runs the top of the fight's HUD: score, lives, purse, event items, short notices of finds, and
 * the clocks of the timed modes. OnStarted takes the starting figures, sets up the part for the
 * mode and listens for a saved game or purse that is replaced during the fight. Pickups then
 * arrive through the other public methods, which change a running count or the saved game and
 * redraw the label. The gold on show is the saved total plus what the settlement has not paid yet.
 * Both clocks end by raising the game over.
 */
#include "game/fight/hud/panel_ui_top.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/named_popups.h"
#include "core/popups_by_name.h"
#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "core/save/hask_cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/wallet.h"
#include "core/sound/sound_manager.h"
#include "engine/base/lookup.h"
#include "engine/content/schema.h"
#include "engine/time/countdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/fight/battle.h"
#include "game/fight/extra_modes/panel_resource_new_mode_extra.h"
#include "game/fight/level_manager_core.h"
#include "game/fight/main_scene.h"
#include "online/state/online_state.h"
#include "online/vip_bonus_value.h"

namespace korvane {
namespace {

using RotateEvent = GameContext::RotateEventEnum;

constexpr int kMostSmallCoins = 10;
constexpr int kMostEventItemsADay = 125;
constexpr int kEventSeconds = 302;
constexpr int kHurrySeconds = 9;
constexpr Color kHurryColor{1, 0, 0, 1};
constexpr int kClanWarSeconds = 300;
constexpr float kNoticeSeconds = 1.5f;
constexpr float kEnergyNoticeSeconds = 1;
// Below the players' cards.
constexpr Vec2 kPauseInDuel{323, -122};
constexpr Vec2 kPauseInTeamMatch{323, -143};

void RunOutOfTime() {
  LevelManagerCore::Instance()->OnGameStateChange.Raise(GameStateType::GameOver);
}

}  // namespace

USES_ASSETS("sprite", "engine_{1..18}", "BG_engine_R{1..5}", "RE_medal_{A,D,W}_0");

void PanelUITop::Describe(Schema<PanelUITop>& s) {
  s.Base<Component>().Fields(
      FIELD(lnumScore).Required(), FIELD(lnumLife).Required(), FIELD(lnumCoin).Required(),
      FIELD(lnumGem).Required(), FIELD(lwaveAssault).Required(), FIELD(objectUICampaign).Required(),
      FIELD(objectButtonPause).Required(), FIELD(lifePanel).Required(), FIELD(panelUiAddResources).Required(),
      FIELD(sPlaneAddResources).Required(), FIELD(panelUiAddEngine).Required(), FIELD(sBG).Required(),
      FIELD(sItem).Required(), FIELD(panelUiAddEnergy).Required(),
      FIELD(panelUiAddItemEventRotate).Required(), FIELD(sBGItemEventRotate).Required(),
      FIELD(lNumEventRotateResources).Required(), FIELD(lTimeEvents).Required(),
      FIELD(lNumEventResources).Required(), FIELD(lTimeClanWar).Required());
  s.Operations(OP(SetTextScore));
}
REGISTER_COMPONENT(PanelUITop);

void PanelUITop::OnStarted() {
  // Adding nothing is a way to draw the purse, and the flag keeps the wallet out of it.
  SetTextCoin(0, true);
  SetTextGem(0);
  // The stock from before the fight, to which SetTextResourcesEvents adds the finds. It has to be
  // read before SetUpForMode, which may draw that sum at once.
  numberResourceEventOrigi = SornCacheGame::GetEventResources(EnumName(EventItemType::Accumulated_2_2020));
  SetUpForMode();
  // A copy of the saved game taken during the fight, as another device's upload or the server's copy after a
  // charge, brings its own purse and seasonal items, to which what the fight has found and not paid is added.
  Online().account.session.loadedProfile.Add(this, [this] {
    ShowPurse();
    const Ref<MainScene> scene = MainScene::Instance();
    // Items already paid are in the new stock and in the fight's own count, so they are taken off
    // once. With 50 in stock, 8 found and 5 of those paid, this gives 45, and the label shows 45 +
    // 8 = 53.
    numberResourceEventOrigi = SornCacheGame::GetEventResources(EnumName(EventItemType::Accumulated_2_2020)) -
                               (scene ? scene->settlement.PaidEventItems() : 0);
    // A hidden counter is left alone, because the call could bring it on screen.
    if (lNumEventResources->object->IsActiveSelf()) SetTextResourcesEvents(0);
  });
  // So does the server's force of the purse, to which the gold found and not paid is added too.
  Online().account.session.purseForced.Add(this, [this] { ShowPurse(); });

  const RotateEvent event = GameContext::RotateEventType();
  // The wing event matches neither case, so its medal counter is not opened from here.
  const bool paysMedalsHere = (event == RotateEvent::Aircraft && IsMode(Mode::Campaign)) ||
                              (event == RotateEvent::Drone && IsMode(Mode::EndLess));
  if (SornCacheGame::IsInRotateEvent() && paysMedalsHere) SetUiAddItemEventRotate(event);

  if (GameContext::inSceneTutorial()) {
    for (const Ref<Object>& part : {lifePanel, objectButtonPause, Ref<Object>(lNumEventResources->object)})
      part->SetActive(false);
  }
}

void PanelUITop::SetUpForMode() {
  // An online match is tested before the modes, so it gets the duel's layout and none of the
  // clocks or counters below.
  if (MainScene::IsOnlineMatch()) {
    objectUICampaign->SetActive(false);
    objectButtonPause->SetLocalPosition2D(IsMode(Mode::PVP2vs2) ? kPauseInTeamMatch : kPauseInDuel);
    PopupsByName::Show(NamedPopups::UiPvp);
  } else if (IsMode(Mode::Events)) {
    lTimeEvents->object->SetActive(true);
    lNumEventResources->object->SetActive(true);
    SetTextResourcesEvents(0);
    StartRoutine(TimePlayEventsMode());
  } else if (IsMode(Mode::ClanWarBoss)) {
    lTimeClanWar->object->SetActive(true);
    // The bonus is added to seconds: 60 more make 360, which the clock shows as 06:00.
    StartRoutine(CountDown2Minutes(kClanWarSeconds + VipBonusValue::timeBonusVip()));
  } else if (IsMode(Mode::Extra)) {
    PanelReSourceNewModeExtra::Instance()->SetUiNewModeExtra(HaskCacheGame::GetTypeNewModeExtraForHask());
  }
}

void PanelUITop::Hide() {
  objectUICampaign->SetActive(false);
  objectButtonPause->SetActive(false);
}

void PanelUITop::SetTextScore(int numScoreAdd) {
  curScore = BoundedSum(curScore, numScoreAdd);
  lnumScore->SetText(GameContext::FormatNumber(curScore));
  // In the clan war the score doubles as the damage done, so the figure kept online follows each
  // change.
  if (IsMode(Mode::ClanWarBoss)) Online::Picks().damageAmount = curScore;
  onScoreChange.Raise(curScore);
}

void PanelUITop::SetTextLife(int numLife) {
  curLife = numLife;
  // The label stops at 0, but curLife and the listeners get the number as it came, even below
  // zero.
  lnumLife->SetNumber(std::max(numLife, 0));
  onLifeChange.Raise(numLife);
}

void PanelUITop::SetTextCoin(int numCoinAdd, bool isCacheInGame) {
  // From 1 to 10 coins have the small sound. More than that, or a loss, has the big one, and 0 is
  // silent.
  if (numCoinAdd < 0 || numCoinAdd > kMostSmallCoins) {
    SoundManager::SoundGetCoinBig();
  } else if (numCoinAdd > 0) {
    SoundManager::SoundGetCoinSmall();
  }

  const Ref<MainScene> scene = MainScene::Instance();
  // A loss does not lower what the fight has collected: -50 counts as 0 here.
  const int gained = std::max(numCoinAdd, 0);
  if (IsMode(Mode::EndLess)) scene->coinCollectEndless += gained;
  // With the flag, gold stays in the fight's own count and a loss changes nothing. Without it, the
  // wallet takes the amount at once, a negative one included.
  if (isCacheInGame) {
    curCoin += gained;
  } else {
    Wallet::AddQuietly(BuyType::Gold, numCoinAdd, Why_SourceSink::DropInGame, Where_SourceSink::Unknown);
  }
  ShowPurse();
}

void PanelUITop::SetTextGem(int numGemAdd) {
  SoundManager::SoundGetCoinSmall();
  if (numGemAdd != 0)
    Wallet::AddQuietly(BuyType::Gem, numGemAdd, Why_SourceSink::DropInGame, Where_SourceSink::Unknown);
  ShowPurse();
}

void PanelUITop::ShowPurse() {
  const Ref<MainScene> scene = MainScene::Instance();
  // Without a scene there is no settlement to ask, so the saved total stands alone.
  const int64_t unpaid = scene ? scene->settlement.UnpaidGold() : 0;
  // The sum is made in 64 bits, so a total near the limit of an int does not wrap when unpaid gold
  // is added.
  lnumCoin->SetText(GameContext::FormatNumber(int64_t{CacheGame::GetTotalCoin()} + unpaid));
  lnumGem->SetText(GameContext::FormatNumber(CacheGame::GetTotalGem()));
}

void PanelUITop::SetTextResourcesEvents(int numResourcesAdd) {
  // The limit still lets finds in at a count of 125 and stops them at 126. Past it the label is
  // not redrawn either.
  const bool findsItemsToday = (IsMode(Mode::Campaign) || IsMode(Mode::EndLess)) &&
                               CacheGame::GetNumItemEvent() <= kMostEventItemsADay;
  if (!IsMode(Mode::Events) && !findsItemsToday) return;
  // A reference, so the sum below lands in the count for this mode; event finds and those of the
  // campaign or endless mode stay apart.
  int& found = IsMode(Mode::Events) ? numResourcesBonusEvent : numResourcesBonusCampain;
  found += numResourcesAdd;
  lNumEventResources->SetNumber(numberResourceEventOrigi + found);
  lNumEventResources->object->SetActive(!GameContext::inSceneTutorial());
}

void PanelUITop::SetTextResourcesEventRotate(int numResourcesAdd) {
  if (!SornCacheGame::IsInRotateEvent()) return;
  numResourcesBonusEventRotate += numResourcesAdd;
  // This shows the finds of the fight alone, without the stock from before.
  lNumEventRotateResources->SetNumber(numResourcesBonusEventRotate);
}

// A kind of no medal leaves the counter as it is, but for its count.
void PanelUITop::SetUiAddItemEventRotate(RotateEvent kind) {
  static constexpr std::pair<RotateEvent, std::string_view> kMedals[] = {
      {RotateEvent::Aircraft, "RE_medal_A_0"},
      {RotateEvent::Drone, "RE_medal_D_0"},
      {RotateEvent::Wing, "RE_medal_W_0"}};
  lNumEventRotateResources->SetNumber(0);
  const std::string_view medal = engine::Lookup(kMedals, kind, std::string_view());
  if (medal.empty()) return;
  sBGItemEventRotate->SetSprite(medal);
  panelUiAddItemEventRotate->SetActive(true);
}

void PanelUITop::Notice::Show(Ref<Component> runner, Ref<Object> panel, float seconds, TimeKind time) {
  // The hide of the last notice would close the panel early. A notice of 1.5 seconds that is
  // renewed after 1 second stays until 2.5.
  pendingHide.Dispose();
  panel->SetActive(true);
  pendingHide = Delay(runner, seconds, [panel] { panel->SetActive(false); }, time);
}

void PanelUITop::AddCard(Device device) {
  // The card goes into the saved game at once and does not wait for the end of the fight.
  SornCacheGame::SetDeviceCards(device, BoundedSum(SornCacheGame::GetDeviceCards(device), 1),
                                Why_SourceSink::DropInGame, Where_SourceSink::Unknown);
  // Wings have the letter W and the other kinds A, so wing 3 shows card_W3.
  sPlaneAddResources->SetSprite(
      fmt::format("card_{}{}", device.kind == DeviceKind::Wing ? 'W' : 'A', device.type));
  cardNotice.Show(this, panelUiAddResources, kNoticeSeconds);
}

void PanelUITop::SetUiAddEnergy() {
  Wallet::AddQuietly(BuyType::Energy, 1, Why_SourceSink::DropInGame, Where_SourceSink::Unknown);
  energyNotice.Show(this, panelUiAddEnergy, kEnergyNoticeSeconds);
}

// This shows the find and saves nothing, unlike AddCard and SetUiAddEnergy, which also book what
// they show.
void PanelUITop::SetUiAddEngineItem(const std::string& id, int engineRarity) {
  sItem->SetSprite("engine_" + id);
  sBG->SetSprite(fmt::format("BG_engine_R{}", engineRarity));
  // Counted in real time, so the notice still goes away while the game's own time is slowed or
  // stopped.
  engineNotice.Show(this, panelUiAddEngine, kNoticeSeconds, TimeKind::Real);
}

Routine PanelUITop::TimePlayEventsMode() {
  // The label is drawn before the test for 0, so the player sees 302 first and 0 last, just before
  // the game is over.
  for (int left = kEventSeconds;; --left) {
    lTimeEvents->SetText(fmt::format("{} s", left));
    // The count passes this number once and the colour stays, so one exact test is enough.
    if (left == kHurrySeconds) lTimeEvents->SetColor(kHurryColor);
    if (left == 0) break;
    co_await Seconds(1);
  }
  RunOutOfTime();
}

// On real time, which the background counts too, so that neither a pause nor the background stops it, and the
// device's clock does not move it.
Routine PanelUITop::CountDown2Minutes(int seconds) {
  // The lambda redraws the label with the seconds left, so 95 reads 01:35. The game over waits
  // until the countdown has finished.
  co_await CountDown(seconds, [this](int64_t left) {
    const TimeSpan span = TimeSpan::FromSeconds(left);
    lTimeClanWar->SetText(fmt::format("{:02}:{:02}", span.Minutes(), span.Seconds()));
  });
  RunOutOfTime();
}

}  // namespace korvane
