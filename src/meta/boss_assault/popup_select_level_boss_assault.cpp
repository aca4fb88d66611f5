/*
 * Decides whether the chosen aircraft may start an attempt, and starts it. OnChooseAirCraft is the
 * centre: it runs on opening, on each message about a changed choice and after a purchase, and it
 * sets the strip, the warning and the buttons from the saved game. ButtonStart then relies on the
 * choice that it left in Online::Picks() and records there the wave at which the attempt begins,
 * for the results screen.
 */
#include "meta/boss_assault/popup_select_level_boss_assault.h"

#include "app/loading_scene_manager.h"
#include "app/popups/popup_manager.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/hask_cache_game.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/ui/label.h"
#include "meta/boss_assault/assault_widgets.h"
#include "meta/hangar/select_device_handler.h"
#include "meta/level_start/start_item_toggles.h"
#include "meta/store/popup_quest_open_iap.h"
#include "online/state/online_state.h"

namespace korvane {

USES_ASSETS("term", "msg_error_wait_for_next_round");

void PopupSelectLevelBossAssault::Describe(Schema<PopupSelectLevelBossAssault>& s) {
  s.Base<Component>().Fields(FIELD(gemValue), FIELD(aircraft).Required(), FIELD(gButtonNext).Required(),
                             FIELD(gButtonBuy).Required(), FIELD(lBuyLife).Required(),
                             FIELD(labelWarning).Required());
  s.Operations(OP(ButtonStart), OP(ButtonBuyLife), OP(ButtonBack));
}
REGISTER_COMPONENT(PopupSelectLevelBossAssault);

void PopupSelectLevelBossAssault::OnEnabled() {
  lBuyLife->SetNumber(gemValue);
  object->GetComponentInChildren<SelectDeviceHandler>()->ShowPanel();
  Messages::Subscribe(this, EventName::ClanWar::ClanWarChooseAirCraft, [this] { OnChooseAirCraft(); });
  Messages::Subscribe(this, SelectDeviceHandler::kDevicesChangedMessage, [this] { OnChooseAirCraft(); });
  // Fills the screen for the first time, without waiting for a message.
  OnChooseAirCraft();
}

void PopupSelectLevelBossAssault::OnDisabled() {
  Messages::UnsubscribeAll(this);
}

// Also when a copy of the saved game taken meanwhile, another device's, may have flown the day's aircraft.
void PopupSelectLevelBossAssault::OnChooseAirCraft() {
  Online::Picks().airCraftChoose = CacheGame::GetSpaceShipUserSelected();
  const DailyDevices today = AssaultRun::Aircraft();
  aircraft->Show(today);
  // The main screen listens for this and redraws its own strip of aircraft.
  Messages::Send(EventName::BossAssault::RefreshAicraft);
  std::string_view refusal = today.AircraftRefusal(Online::Picks().airCraftChoose);
  // The aircraft's own refusal comes first; the completed run is named only when the aircraft
  // could otherwise fly.
  if (refusal.empty() && AssaultRun::IsComplete()) refusal = "msg_error_wait_for_next_round";
  labelWarning->SetText(refusal.empty() ? "" : Localize(refusal));

  // Once all waves are beaten, buying the aircraft back would open nothing, so it is not offered.
  const bool offersBuyBack = today.AreAllUsed() && !AssaultRun::IsComplete();
  gButtonBuy->SetActive(offersBuyBack);
  // At most one of the two buttons shows. A refused aircraft with others still unused leaves
  // neither, only the warning.
  gButtonNext->SetActive(refusal.empty() && !offersBuyBack);
}

void PopupSelectLevelBossAssault::ButtonStart() {
  GameContext::modeGamePlay = GameContext::ModeGamePlay::BossAssault;
  // Has to be read before the level changes the saved wave, as the results screen animates from
  // here. It is the raw number, so a run not yet begun gives 0.
  Online::Picks().oldWave = HaskCacheGame::GetCurrentWaveBossAssault();
  // The aircraft counts as flown from the start of the attempt, not from its end.
  HaskCacheGame::AddAicraftUsed(Online::Picks().airCraftChoose);
  StartItemToggles::SpendChosen();
  LoadingSceneManager::LoadSceneHomeUI("LevelAssault");
}

void PopupSelectLevelBossAssault::ButtonBuyLife() {
  // Nothing is taken or cleared unless the price can be paid.
  if (!CanPayOrExplain(BuyType::Gem, gemValue)) return;
  Wallet::Add(BuyType::Gem, -gemValue, Why_SourceSink::BossAssault, Where_SourceSink::BuyItem);
  HaskCacheGame::ClearAircraftUsed();
  // The day's aircraft fly again, and only they: a ship that is not among them still may not start.
  OnChooseAirCraft();
}

void PopupSelectLevelBossAssault::ButtonBack() {
  PopupManager::HideSelectLevelBossAssaultPopup();
}

}  // namespace korvane
