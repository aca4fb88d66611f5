/*
 * Shows the saved run and lets the player page through its bosses, look up a reward or go on to
 * choosing an aircraft. ShowRun reads everything from the saved game, whereas the arrows go
 * through RefreshBoss and change only the waves and the boss. While the screen is enabled it
 * redraws on two outside events: a change of the day's aircraft and a newly loaded profile.
 */
#include "meta/boss_assault/popup_main_boss_assault.h"

#include "app/popups/popup_manager.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/save/hask_cache_game.h"
#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "game/level/boss_assault/data_boss_assault.h"
#include "online/state/online_state.h"

namespace korvane {

void PopupMainBossAssault::Describe(Schema<PopupMainBossAssault>& s) {
  s.Base<Component>().Fields(FIELD(waves).Required(), FIELD(rewards).Required(), FIELD(aircraft).Required(),
                             FIELD(boss).Required());
  s.Operations(OP(ButtonLeft), OP(ButtonRight), OP(ButtonBack), OP(ButtonNext), OP(ShowRewardInfo),
               OP(CreateDataTest));
}
REGISTER_COMPONENT(PopupMainBossAssault);

void PopupMainBossAssault::OnEnabled() {
  GameContext::levelCampaignMode = GameContext::LevelCampaignMode::Normal;
  ShowRun();
  Messages::Subscribe(this, EventName::BossAssault::RefreshAicraft,
                      [this] { aircraft->Show(AssaultRun::Aircraft()); });
  // A copy of the saved game taken meanwhile, another device's, may be at another wave, with other ships
  // flown for the day, at other ranks.
  Online().account.session.loadedProfile.Add(this, [this] { ShowRun(); });
}

// Both registrations hold callbacks that use this object, so they end together with its time on
// screen.
void PopupMainBossAssault::OnDisabled() {
  Messages::UnsubscribeAll(this);
  Online().account.session.loadedProfile.Remove(this);
}

void PopupMainBossAssault::ShowRun() {
  // Goes back to the page of the current wave, whichever page the player had turned to.
  RefreshBoss(AssaultRun::CurrentPage());
  rewards->Show(AssaultRun::CurrentWave());
  aircraft->Show(AssaultRun::Aircraft());
}

void PopupMainBossAssault::OnFrame() {
  using Popups = PopupManager;
  if (!backKey.Accept() || CloseWhatCoversModeScreen(backKey)) return;
  // The popups that lie over this screen come before the catch-all entry, so the key closes them
  // first and the screen itself last.
  backKey.Walk({
      {Popups::IsItemInfoBossAssaultPopupActive, Popups::HideItemInfoBossAssaultPopup},
      {Popups::IsSelectLevelBossAssaultPopupActive, Popups::HideSelectLevelBossAssaultPopup},
      {BackKey::Otherwise, Popups::HideBossAssaultPopup},
  });
}

// The clamp lets the arrows ask for any neighbour: left on page 1 asks for 0 and stays on 1, right
// on page 5 asks for 6 and stays on 5.
void PopupMainBossAssault::RefreshBoss(int page) {
  currentPage = std::clamp(page, 1, AssaultRun::kPages);
  waves->Show(currentPage);
  boss->Show(currentPage);
}

void PopupMainBossAssault::ButtonBack() {
  PopupManager::HideBossAssaultPopup();
}

void PopupMainBossAssault::ButtonNext() {
  PopupManager::ShowSelectLevelBossAssaultPopup();
}

// Bosses count from 1 and the enum from 0: boss 2 becomes 1, the aircraft cards.
void PopupMainBossAssault::ShowRewardInfo(int boss) {
  PopupManager::ShowItemInfoBossAssaultPopup(static_cast<ItemInfoBossAssault>(boss - 1));
}

// Each boss is saved with 80 hit points gone: 20 of 100 on page 1, 220 of 300 on page 3. Wave 0 is
// then read as wave 1, and the used aircraft, the day's list and the rewards are emptied so that
// none of an earlier run mixes with it.
void PopupMainBossAssault::CreateDataTest() {
  constexpr int kHpPerPage = 100;
  constexpr int kWound = 80;
  DataBossAssault run;
  for (int page = 1; page <= AssaultRun::kPages; ++page) {
    const int designs = boss->DesignsOf(page);
    run.miniDataBossAssaults.push_back({.indexBoss = Random::Range(0, designs),
                                        .currentHp = page * kHpPerPage - kWound,
                                        .maxHp = page * kHpPerPage});
  }
  HaskCacheGame::SetDataBossAssault(run.ToString());
  HaskCacheGame::SetCurrentWaveBossAssault(0);
  HaskCacheGame::ClearAircraftUsed();
  HaskCacheGame::ClearListAircraftCanUse();
  HaskCacheGame::SetRewardResultBossAssault("");
}

}  // namespace korvane
