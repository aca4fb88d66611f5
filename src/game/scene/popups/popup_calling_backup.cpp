/*
 * Lets the player pick a ship to replace the lost one, and brings it into the fight. The popup
 * hands its slots one candidate ship each; a slot that is clicked or suggested marks itself and
 * sends a message, and the popup answers by clearing the previous slot's mark and remembering the
 * new one. Confirming counts the call against the day before the ship enters and time runs again,
 * while a click outside leads to the defeat. Slots are refilled in place when another saved
 * profile is loaded, so filling one must undo whatever it showed before.
 */
#include "game/scene/popups/popup_calling_backup.h"
#include "core/save/bounded_sum.h"
#include "game/player/ships/rank_particles.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/device_looks.h"
#include "core/named_popups.h"
#include "core/popups_by_name.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/time/local_clock.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/main_scene.h"
#include "game/fight/player_init.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr char kSelectedMessage[] = "OnCallingBackup";
constexpr float kToastSeconds = 1.5f;
// Derived from the two starting counts, so that the popup's text follows a change to either.
constexpr int kLivesFewer = GameContext::numLifeInitAircraftFirst - GameContext::numLifeInitAircraftBackup;

void Explain(std::string_view term) {
  PopupsByName::Notify(Localize(term), false, kToastSeconds);
}

}  // namespace

USES_ASSETS("term", "msg_use_another_aircraft", "notifi_unlock_aircraft_first",
            "msg_aircraft_used_time_per_day", "calling_backup_reduce_life");
USES_ASSETS("sprite", "PVP_btn_fight", "PVP_btn_fight_d", "hangar_item_BG", "hangar_item_BG_off");

void ElementCallingBackup::Describe(Schema<ElementCallingBackup>& s) {
  s.Base<Component>().Fields(FIELD(sBG).Required(), FIELD(sIcon).Required(), FIELD(sRank).Required(),
                             FIELD(lLevel).Required(), FIELD(lRemainTimes).Required(),
                             FIELD(sLock).Required(), FIELD(sSelected).Required(), FIELD(sBGMask).Required());
  s.Operations(OP(OnClickAircraft));
}
REGISTER_COMPONENT(ElementCallingBackup);

void ElementCallingBackup::CreateItem(AircraftTypeEnum type) {
  AircraftType = type;
  isUnlocked = CacheGame::GetSpaceShipIsUnlocked(type) == 1;
  // The recorded calls can exceed the allowance, for example after a profile with a lower VIP
  // level is loaded. With 2 allowed and 3 used, the difference of -1 becomes 0, and the label
  // shows no negative number.
  remainTimes =
      std::max(GameContext::CALLING_BACKUP_TIMES - SornCacheGame::GetAircraftUsedTimePerDay(type), 0);

  const Rank rank = CacheGame::GetSpaceShipRank(type);
  // CanBeCalled reads isUnlocked and remainTimes, so both must be set by now.
  sBG->SetSprite(CanBeCalled() ? DeviceLooks::kNormalBG : DeviceLooks::kDisableBG);
  sIcon->SetSprite(DeviceLooks::IconSprite(type, ToInt(rank)));
  // A refilled slot still has the aura of its former ship, which would otherwise stay beside the
  // new one.
  RankParticles::Despawn(rankFX);
  rankFX = RankParticles::Spawn(rank, sIcon->object, 0);
  sRank->SetSprite(DeviceLooks::RankSprite(rank));
  lLevel->SetNumber(CacheGame::GetSpaceShipLevel(type));
  lRemainTimes->SetText(fmt::format("[{}]{}[-]/{}", remainTimes > 0 ? "FFFFFFFF" : "FF0000FF", remainTimes,
                                    GameContext::CALLING_BACKUP_TIMES));
  lRemainTimes->object->SetActive(isUnlocked);
  sLock->SetActive(!isUnlocked);
  // Greyed for the day; a locked ship shows its lock instead.
  sBGMask->SetActive(remainTimes <= 0);
  // Clears a mark left from an earlier filling; OnClickAircraft ignores a marked slot, so a stale
  // mark would make this one impossible to pick.
  SetAsDeselected();
}

void ElementCallingBackup::OnDestroyed() {
  // Empties the field while giving the aura back, so that it cannot be given back twice.
  RankParticles::Despawn(std::exchange(rankFX, {}));
}

void ElementCallingBackup::SetAsSelected() {
  sSelected->SetActive(true);
  Messages::Send(kSelectedMessage, AircraftType, this);
}

void ElementCallingBackup::SetAsDeselected() {
  sSelected->SetActive(false);
}

void ElementCallingBackup::OnClickAircraft() {
  // The popup clears the previous choice after the new one has marked itself. If the same slot
  // were announced twice in a row, it would lose its own mark while still being the choice.
  if (sSelected->IsActiveSelf()) return;
  if (CanBeCalled()) return SetAsSelected();
  Explain(isUnlocked ? "msg_use_another_aircraft" : "notifi_unlock_aircraft_first");
}

void PopupCallingBackup::Describe(Schema<PopupCallingBackup>& s) {
  s.Base<Component>().Fields(FIELD(listElements).Required(), FIELD(btnConfirm).Required(),
                             FIELD(lTimePerDay).Required(), FIELD(lReduceLife).Required());
  s.Operations(OP(OnClickBtnConfirm), OP(OnClickOutsidePopUp));
}
REGISTER_COMPONENT(PopupCallingBackup);

void PopupCallingBackup::OnEnabled() {
  // Comes before InitListElements, whose suggestion reaches the popup through this same message.
  Messages::Subscribe(this, kSelectedMessage, [this](const Message& message) {
    OnSelectedCallingBackup(message.sender.As<ElementCallingBackup>());
  });
  lReduceLife->SetTerm("calling_backup_reduce_life", {{"life_number", kLivesFewer}});
  InitListElements();
  // A copy of the saved game taken meanwhile, another device's, may hold other ships, levels, calls and VIP
  // level.
  Online().account.session.loadedProfile.Add(this, [this] { InitListElements(); });
}

void PopupCallingBackup::OnDisabled() {
  // Both registrations call back into this popup, and OnEnabled makes them anew each time it
  // opens. Left in place, they would refill the list of a closed popup.
  Messages::UnsubscribeAll(this);
  Online().account.session.loadedProfile.Remove(this);
}

std::vector<AircraftTypeEnum> PopupCallingBackup::Candidates() {
  std::vector<AircraftTypeEnum> ships;
  for (const Device ship : Device::All(DeviceKind::Aircraft)) {
    const auto type = static_cast<AircraftTypeEnum>(ship.type);
    if (IsFlyable(type) && ship.type != CacheGame::GetSpaceShipUserSelected()) ships.push_back(type);
  }
  const auto place = [](AircraftTypeEnum type) {
    // The level is negated so that an ascending sort puts the highest first, and the type settles
    // ties: levels 12, 30 and 12 come out as 30, then the two 12s in order of type.
    return std::pair(-CacheGame::GetSpaceShipLevel(type), type);
  };
  std::ranges::sort(ships, {}, place);
  return ships;
}

void PopupCallingBackup::InitListElements() {
  // The calls of a day grow with the VIP level.
  lTimePerDay->SetTerm("msg_aircraft_used_time_per_day", {{"use_time", GameContext::CALLING_BACKUP_TIMES}});
  btnConfirm->SetSprite("PVP_btn_fight_d");
  // Forgotten before the slots are refilled, because the chosen slot may now get a different ship.
  // It also keeps OnSelectedCallingBackup from clearing the mark of a slot that is suggested
  // again.
  selectedCallingBackup = nullptr;

  // The ship that was called last time, or else the best that can be.
  Ref<ElementCallingBackup> suggested;
  const std::vector<AircraftTypeEnum> ships = Candidates();
  // When there are more ships than slots, the ones left out are the lowest in level, since the
  // list is sorted.
  for (size_t i = 0; i < std::min(ships.size(), listElements.size()); ++i) {
    const Ref<ElementCallingBackup> slot = listElements[i];
    slot->CreateItem(ships[i]);
    const bool wasCalledLast = ToInt(ships[i]) == SornCacheGame::GetLastCallingBackUpAircraftUsed();
    // The first slot that can be called is the highest in level, and only the ship called last
    // time can displace it. With ships of levels 40, 30 and 20, the last is suggested if it was
    // called last time, but the first if that ship has no calls left today.
    if (slot->CanBeCalled() && (!suggested || wasCalledLast)) suggested = slot;
  }
  if (suggested) suggested->SetAsSelected();
}

void PopupCallingBackup::OnSelectedCallingBackup(Ref<ElementCallingBackup> slot) {
  btnConfirm->SetSprite("PVP_btn_fight");
  if (selectedCallingBackup) selectedCallingBackup->SetAsDeselected();
  selectedCallingBackup = slot;
}

void PopupCallingBackup::OnClickBtnConfirm() {
  // No other check is needed here, as slots are selected only after CanBeCalled has held.
  if (!selectedCallingBackup) return Explain("msg_use_another_aircraft");
  const AircraftTypeEnum type = selectedCallingBackup->AircraftType;
  SornCacheGame::SetAircraftUsedTimePerDay(type,
                                           BoundedSum(SornCacheGame::GetAircraftUsedTimePerDay(type), 1));
  SornCacheGame::SetLastCallingBackUpAircraftUsed(ToInt(type));
  PopupsByName::Hide(NamedPopups::CallingBackup);
  AllPlayerManager::LocalPlayer()->InitAircraftBackup(ToInt(type));
  // Both time scales return to 1 and the level stops counting as finished, so that the fight goes
  // on with the new ship.
  Time::SetScale(1);
  Clocks::SetScale(MainScene::clockPlayer, 1);
  MainScene::Instance()->gameFinished = false;
}

// Declining counts no call against any ship.
void PopupCallingBackup::OnClickOutsidePopUp() {
  MainScene::Instance()->ShowDefeat();
  PopupsByName::Hide(NamedPopups::CallingBackup);
}

}  // namespace korvane
