/*
 * Keeps the map's star total up to date and walks a new player through two overlays to level 1.
 * The total is not stored: it is counted again from the save when the difficulty changes, when a
 * profile has loaded and when a level is unlocked by popup. Confirming the first overlay brings up
 * the second, whose button closes it and opens the level-start popup.
 */
#include "meta/map/msl_manager.h"

#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/ui/label.h"
#include "meta/level_start/difficulty_look.h"
#include "meta/level_start/popup_select_lv_campaign.h"
#include "meta/map/change_difficult_campaign.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

using LevelMode = GameContext::LevelCampaignMode;

int CountStars() {
  // Levels above the chosen difficulty's bounded maximum are left out of the count.
  const int lastLevel = CacheGame::GetBoundedMaxLevel(CacheGame::GetDifficultCampaign());
  int total = 0;
  for (int level = 1; level <= lastLevel; ++level) {
    for (int star = 1; star <= CacheGame::kStarsPerLevel; ++star) {
      total += DifficultyLook::HasStar(level, star, LevelMode::Normal);
      // The extra version has stars of its own, so one level can add up to twice kStarsPerLevel.
      total += DifficultyLook::HasStar(level, star, LevelMode::Extra);
    }
  }
  return total;
}

}  // namespace

void MSLManager::Describe(Schema<MSLManager>& s) {
  s.Base<Component>().Fields(FIELD(popupTutorialEquipDrone).Required(), FIELD(popupButtonFade).Required(),
                             FIELD(lTotalStars).Required(), FIELD(lUnlockStars).Required(),
                             FIELD(unlockStars));
  s.Operations(OP(OnClickBtnConfirmEquipDroneTut), OP(OnClickBtnLevel1Tut));
}
REGISTER_COMPONENT(MSLManager);

void MSLManager::OnCreated() {
  // This override replaces the base's version, whose own set-up would be skipped without the call.
  Singleton::OnCreated();
  Messages::Subscribe(this, ChangeDifficultCampaign::kChangedMessage, [this] { UpdateUnlockStarsUI(); });
  // A copy of the saved game taken meanwhile, another device's, may hold other stars.
  Online().account.session.loadedProfile.Add(this, [this] { UpdateUnlockStarsUI(); });
  // After a lost level 1, "Retry" comes back with the level's popup open, which the overlays would cover.
  const bool reopensPopup =
      GameContext::typeLoadPopupSelectCampaign != GameContext::TypeLoadPopupSelectCampaign::NotShow;
  // The route has to be read this early: ReturnFromCampaign sets it back to NotShow once it has
  // dealt with it.
  popupTutorialEquipDrone->SetActive(PopupSelectLvCampaign::IsNewPlayer() && !reopensPopup);
  UpdateUnlockStarsUI();
}

void MSLManager::UpdateUnlockStarsUI() {
  lTotalStars->SetNumber(CountStars());
  // The two labels read as one figure: 37 stars with unlockStars at 50 show as "37" and "/50".
  lUnlockStars->SetText(fmt::format("/{}", unlockStars));
}

void MSLManager::OnClickBtnConfirmEquipDroneTut() {
  popupTutorialEquipDrone->SetActive(false);
  popupButtonFade->SetActive(true);
}

void MSLManager::OnClickBtnLevel1Tut() {
  SoundManager::PlayClickButton();
  popupButtonFade->SetActive(false);
  PopupSelectLvCampaign::OpenFor(1, LevelMode::Normal);
}

void PopupUnlockLevel::Describe(Schema<PopupUnlockLevel>& s) {
  s.Base<Component>().Fields(FIELD(levelUnlock));
  s.Operations(OP(OnClickBtnClose), OP(OnClickBtnUnlock));
}
REGISTER_COMPONENT(PopupUnlockLevel);

void PopupUnlockLevel::OnClickBtnUnlock() {
  object->SetActive(false);
  // Recorded for the chosen difficulty alone; the same level in another one is a separate entry.
  SornCacheGame::SetAlreadyUnlockLevel(levelUnlock, CacheGame::GetDifficultCampaign());
  MSLManager::Instance()->UpdateUnlockStarsUI();
}

}  // namespace korvane
