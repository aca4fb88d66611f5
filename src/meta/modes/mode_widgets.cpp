/*
 * Draws the parts that the daily mode screens share and does their common chores.
 * DailyDeviceStrip::Show turns a DailyDevices list into pictures and locks, with PictureOf naming
 * each sprite, while a ModeRewardCell switches between the promise held in its own fields and the
 * reward that was won. The two free functions close a popup lying over such a screen and send the
 * profile after a level.
 */
#include "meta/modes/mode_widgets.h"

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/back_key.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/tables/device_sheets.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/korvane_mail.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// Caps the rank in an aircraft's sprite name: type 3 at rank 9 would give aircraft3_e7_idle_0.
constexpr int kHighestLook = 7;

// An unlocked aircraft is drawn at the player's own rank, a locked one at the rank its sheet
// starts from.
std::string PictureOf(DeviceKind kind, int type) {
  if (kind == DeviceKind::Wingman) return fmt::format("wingman{}_e6_idle_5", type);
  const int rank = CacheGame::GetSpaceShipIsUnlocked(type) ? ToInt(CacheGame::GetSpaceShipRank(type))
                                                           : AircraftSheet::Get(type).begin_rank;
  return fmt::format("aircraft{}_e{}_idle_0", type, std::min(rank, kHighestLook));
}

}  // namespace

USES_ASSETS("term", "msg_you_have_already_use_aircraft", "msg_you_cant_use_aircraft");
USES_ASSETS("sprite", "wingman{1..9}_e6_idle_5");

// Used is tested first, so a flown aircraft gets that reason even if today's list does not allow
// it. The result is a term key, not yet localized.
std::string_view DailyDevices::AircraftRefusal(int type) const {
  if (IsUsed(type)) return "msg_you_have_already_use_aircraft";
  return IsAllowed(type) ? "" : "msg_you_cant_use_aircraft";
}

void DailyDeviceStrip::Describe(Schema<DailyDeviceStrip>& s) {
  s.Base<Component>().Fields(FIELD(pictures).Required(), FIELD(locks).Required());
}
REGISTER_COMPONENT(DailyDeviceStrip);

// The lists may have come from the server, so they can be short or name a type that does not exist.
void DailyDeviceStrip::Show(const DailyDevices& devices) {
  const std::vector<Device> known = Device::All(devices.kind);
  for (size_t i = 0; i < pictures.size(); ++i) {
    // Slots past the end of the list take type 0; a type not among the known devices gets an empty
    // sprite name.
    const int type = i < devices.allowed.size() ? devices.allowed[i] : 0;
    const bool isKnown = std::ranges::count(known, type, &Device::type) > 0;
    pictures[i]->SetForeignSprite(isKnown ? PictureOf(devices.kind, type) : "");
    // There must be a lock for each picture, since at throws on a missing index.
    locks.at(i)->SetActive(devices.IsUsed(type));
  }
}

void ModeRewardCell::Describe(Schema<ModeRewardCell>& s) {
  s.Base<Component>().Fields(FIELD(promisedIcon).Required(), FIELD(promisedAmount), FIELD(icon).Required(),
                             FIELD(amount).Required(), FIELD(check).Required(), FIELD(goal).Required());
}
REGISTER_COMPONENT(ModeRewardCell);

// Neither this nor ShowWon touches goal, so its text survives the change of state.
void ModeRewardCell::ShowPromise() {
  icon->SetSprite(promisedIcon);
  amount->SetText(promisedAmount);
  check->SetActive(false);
}

void ModeRewardCell::ShowWon(const ItemVolumeKorvaneMail& reward) {
  icon->SetForeignSprite(KorvaneMail::GetSpriteName(reward.key, 0).Sprite(), promisedIcon);
  amount->SetText(GameContext::FormatNumber(reward.value));
  check->SetActive(true);
}

bool CloseWhatCoversModeScreen(const BackKey& backKey) {
  using Popups = PopupManager;
  using ScenePopups = PopupManagerOrlen;
  // The claim popup's row has a test but no closing function, unlike the rows below it.
  return backKey.Walk({
      {Popups::IsClaimPopupActive},
      {ScenePopups::IsActiveQuestOpenIAPPopup, ScenePopups::HideQuestOpenIAPPopup},
      {ScenePopups::IsActiveShopPopup, ScenePopups::StepBackInShop},
      {Popups::IsVideoRewardPopupActive, Popups::HideVideoRewardPopup},
      {Popups::IsSpecialVideoRewardPopupActive, Popups::HideSpecialVideoRewardPopup},
      {ScenePopups::IsActiveSelectAircraftPopup, ScenePopups::HideSelectAircraftPopup},
      {ScenePopups::IsActiveSelectWingmanPopup, ScenePopups::HideSelectWingmanPopup},
      {ScenePopups::IsActiveSelectWingPopup, ScenePopups::HideSelectWingPopup},
  });
}

void UploadProfileAfterMode(Why_SourceSink mode) {
  // Both flags come down before the send, so that it runs with the level already over.
  Online::Picks().isForceUpdate = false;
  GameContext::isInGameCampaign = false;
  PvpUtil::SendUpdatePlayer(EnumName(mode), EnumName(Where_SourceSink::EndGame));
}

}  // namespace korvane
