/*
 * Runs the clan's small popups: the founding notice, the restock question, the donation log and
 * the card picker with its tiles. A popup that hears the server subscribes under `this` in
 * OnEnabled and unsubscribes in OnDisabled, so the two must stay paired. Requests go out through
 * Online::Act; answers come back through those subscriptions or the `answered` callback, and
 * failures through `failed`. In the picker, a tile marks itself and tells the popup above it,
 * which unmarks the tile chosen before and holds the choice that is sent on confirming. Closing
 * goes through PopupManager, by button or by answer.
 */
#include "social/clans/clan_popups.h"

#include <fmt/core.h>

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/time/date_time.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/hangar_value.h"
#include "meta/catalog/korvane_mail.h"
#include "meta/catalog/reward_catalog.h"
#include "online/cache_pvp.h"
#include "online/protocol/clan_messages.h"
#include "online/protocol/events.h"
#include "online/protocol/shop_messages.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr float kToastSeconds = 1.5f;

// Pairs a refused restock's status with the term that tells it; PressButtonSendActive hands the
// table to ShowFailure.
constexpr RefusalText kResetRefusals[] = {
    {SCShopReset::NOT_ENOUGH_MEDAL, "msg_not_enough_medal"},
    {SCShopReset::NOT_ENOUGH_RESET_QUOTA, "msg_not_enough_reset_quota"}};

// Returns nothing, so that a void handler can show a text and leave in one statement, as `return
// Toast(...)`.
void Toast(const char* term) {
  PopupManagerOrlen::ShowTextNotifiToast(Localize(term), false, kToastSeconds);
}

// The UTC calendar day of a time in milliseconds, day first.
std::string DateText(int64_t milliseconds) {
  return DateTime::FromEpochMilliseconds(milliseconds).Format("dd-MM-yyyy");
}

}  // namespace

USES_ASSETS("term", "msg_not_enough_medal", "msg_wait_until_ready", "completed", "ongoing",
            "msg_use_another_aircraft", "notifi_unlock_aircraft_first", "notifi_unlock_wingman_first",
            "notifi_unlock_wing_first");
USES_ASSETS("sprite", "PVP_btn_fight", "PVP_btn_fight_d");

void PopupClanCongratulation::Describe(Schema<PopupClanCongratulation>& s) {
  s.Base<Component>().Fields(FIELD(sAvatarClan).Required(), FIELD(lNameClan).Required());
  s.Operations(OP(OnClickOK));
}
REGISTER_COMPONENT(PopupClanCongratulation);

void PopupClanCongratulation::Refresh(int index, const std::string& name) {
  sAvatarClan->SetForeignSprite(ClanInfo::AvatarSprite(index), ClanInfo::AvatarSprite(0));
  lNameClan->SetForeignText(name);
}

void PopupClanCongratulation::OnClickOK() {
  PopupManager::HideClanCongratulationPopup();
}

void PopupResetClanShop::Describe(Schema<PopupResetClanShop>& s) {
  s.Base<Component>().Fields(FIELD(lPriceActive).Required(), FIELD(lPriceDeactive).Required(),
                             FIELD(bSendActive).Required(), FIELD(bSendDeactive).Required());
  s.Operations(OP(PressButtonSendActive), OP(PressButtonSendDeactive), OP(bBack));
}
REGISTER_COMPONENT(PopupResetClanShop);

// The price is kept as well as shown, because PressButtonSendActive compares the player's medals
// with it. It isn't sent: the request carries no price.
void PopupResetClanShop::SetData(int newPrice) {
  price = newPrice;
  lPriceActive->SetText(GameContext::FormatNumber(price));
  lPriceDeactive->SetText(GameContext::FormatNumber(price));
}

// The server's answer, done or refused, closes the popup a moment later, also a late one; the shop below
// redraws itself, and the restock's action tells a refusal.
void PopupResetClanShop::OnEnabled() {
  Online().clan.shopReset.Add(this, [this](const SCShopReset&) {
    ShowWaiting(false);
    StartRoutine("close", CloseSoon());
  });
  // The popup may have been closed while the grey button stood, so an opening starts from the live
  // one.
  ShowWaiting(false);
}

// Exactly one of the two buttons is active after this call.
void PopupResetClanShop::ShowWaiting(bool isWaiting) {
  bSendActive->SetActive(!isWaiting);
  bSendDeactive->SetActive(isWaiting);
}

void PopupResetClanShop::OnDisabled() {
  Online().clan.shopReset.Remove(this);
}

// Ends in bBack, as the player's own closing does.
Routine PopupResetClanShop::CloseSoon() {
  co_await RealSeconds(0.1f);
  bBack();
}

void PopupResetClanShop::PressButtonSendActive() {
  // With a price of 50, 49 medals stop here and nothing is sent; 50 are enough.
  if (CachePvp::Medal() < price) return Toast("msg_not_enough_medal");
  // Set before the request starts, so that a failure reported at once would still end with the
  // live button.
  ShowWaiting(true);
  Online::Act(this, CSShopReset{}, {.failed = [this](const ActionFailure& failure) {
                // Without an SCShopReset answer, nothing else gives the live button back; the
                // popup then stays open for another try.
                ShowWaiting(false);
                ShowFailure(failure, kResetRefusals);
              }});
}

void PopupResetClanShop::PressButtonSendDeactive() {
  Toast("msg_wait_until_ready");
}

void PopupResetClanShop::bBack() {
  PopupManager::HideResetShopClanPopup();
}

void PopupDonateInfo::Describe(Schema<PopupDonateInfo>& s) {
  s.Base<Component>().Fields(
      FIELD(lNoInfo).Required(), FIELD(listWrapperDonate).Required(), FIELD(listLabelDate).Required(),
      FIELD(listLabelStatus).Required(), FIELD(listLabelProgress).Required(),
      FIELD(listSpriteItem).Required(), FIELD(listLabelName1).Required(), FIELD(listLabelName2).Required(),
      FIELD(listLabelName3).Required(), FIELD(listGameObjectNoOneDonateYet).Required());
  s.Operations(OP(OnClickClosePopup));
}
REGISTER_COMPONENT(PopupDonateInfo);

void PopupDonateInfo::OnEnabled() {
  // Subscribed before the request goes out, so that its answer finds a listener.
  Online().clan.donationLog.Add(this, [this](const SCDonateLog& answer) { OnDonateLog(answer); });
  for (const Ref<Object>& block : listWrapperDonate)
    block->SetActive(false);
  // Hidden until an answer has come: before that, an empty log isn't known to be empty. After a
  // failure the rows and this note both stay hidden, and ShowUnanswered speaks instead.
  lNoInfo->SetActive(false);
  Online::Act(this, CSDonateLog{.clanId = Online().clan.clanId}, {.failed = ShowUnanswered});
}

void PopupDonateInfo::OnDisabled() {
  Online().clan.donationLog.Remove(this);
}

// Fills the rows by position: log 0 goes to index 0 of the lists, and so on. With two logs and
// three wrappers, rows 0 and 1 show and row 2 is hidden; logs beyond the last wrapper are dropped.
void PopupDonateInfo::OnDonateLog(const SCDonateLog& answer) {
  const auto& logs = answer.logs;
  lNoInfo->SetActive(logs.empty());
  // The order matters: entry 0 holds the donor labels of the first row.
  const std::vector<Ref<Label>>* donorLines[] = {&listLabelName1, &listLabelName2, &listLabelName3};
  for (size_t at = 0; at < listWrapperDonate.size(); ++at) {
    const bool shown = at < logs.size();
    listWrapperDonate[at]->SetActive(shown);
    if (!shown) continue;
    const ClanDonateData& log = logs[at];
    // The wrappers alone set the number of rows. The other lists are separate fields that may be
    // shorter, so an index is checked against a list's own size before use.
    if (at < listLabelDate.size()) listLabelDate[at]->SetText(DateText(log.startTime));
    if (at < listLabelStatus.size())
      listLabelStatus[at]->SetText(Localize(log.IsComplete() ? "completed" : "ongoing"));
    if (at < listLabelProgress.size())
      listLabelProgress[at]->SetText(fmt::format("{}/{}", log.received, log.maxCanReceive));
    if (at < listSpriteItem.size())
      listSpriteItem[at]->SetForeignSprite(KorvaneMail::GetSpriteName(log.cardType, 1).Sprite());
    if (at < listGameObjectNoOneDonateYet.size())
      listGameObjectNoOneDonateYet[at]->SetActive(log.received == 0);
    // Donor labels exist for three rows; a fourth row would show everything but its donors.
    if (at >= 3) continue;
    const std::vector<Ref<Label>>& lines = *donorLines[at];
    // Labels past the last donor are emptied, or names from an earlier answer would stay. Two
    // donors A and B on three labels give "1.A", "2.B" and an empty text.
    for (size_t line = 0; line < lines.size(); ++line)
      lines[line]->SetForeignText(
          line < log.donaters.size() ? fmt::format("{}.{}", line + 1, log.donaters[line]) : "");
  }
}

void ElementSelectCardType::Describe(Schema<ElementSelectCardType>& s) {
  s.Base<Component>().Fields(FIELD(sIcon).Required(), FIELD(sRank).Required(), FIELD(lLevel).Required(),
                             FIELD(sSelected).Required(), FIELD(sLock).Required());
  s.Operations(OP(OnClickAircraft));
}
REGISTER_COMPONENT(ElementSelectCardType);

// Makes the tile show a device, unmarked. A locked device shows its lock in place of rank and
// level but can still be selected; OnClickBtnConfirm turns it away by `isUnlocked`, which is as
// fresh as the last call here.
void ElementSelectCardType::CreateItem(Device shown) {
  device = shown;
  const Rank rank = CacheGame::GetDeviceRank(device);
  SetAsDeselected();
  sIcon->SetSprite(HangarValue::DeviceIconSpriteName(device, ToInt(rank)));
  sRank->SetSprite(HangarValue::RankSpriteName(rank));
  lLevel->SetNumber(CacheGame::GetDeviceLevel(device));
  isUnlocked = CacheGame::GetDeviceIsUnlocked(device) == 1;
  sLock->SetActive(!isUnlocked);
  lLevel->object->SetActive(isUnlocked);
  sRank->object->SetActive(isUnlocked);
}

// Marks the tile first and then reports to the picker above it, if there is one, which unmarks the
// previous tile.
void ElementSelectCardType::SetAsSelected() {
  sSelected->SetActive(true);
  if (const Ref<PopupSelectCardType> popup = object->GetComponentInParent<PopupSelectCardType>())
    popup->OnSelected(this);
}

void ElementSelectCardType::SetAsDeselected() {
  sSelected->SetActive(false);
}

void ElementSelectCardType::OnClickAircraft() {
  // Pressing the selected tile changes nothing, so a press can't leave the picker without a
  // choice.
  if (!sSelected->IsActiveSelf()) SetAsSelected();
}

void PopupSelectCardType::Describe(Schema<PopupSelectCardType>& s) {
  s.Base<Component>().Fields(FIELD(listElements).Required(), FIELD(btnConfirm).Required());
  s.Operations(OP(OnClickBtnConfirm), OP(OnSkip));
}
REGISTER_COMPONENT(PopupSelectCardType);

// The catalogue's own cards of single devices, in its order: ships, then drones, then wings.
std::vector<std::pair<Device, int>> PopupSelectCardType::CardTypes() {
  std::vector<std::pair<Device, int>> types;
  // The catalogue is walked once per kind, which groups the kinds whatever their order in it.
  for (const DeviceKind kind : {DeviceKind::Aircraft, DeviceKind::Wingman, DeviceKind::Wing})
    for (const Reward& reward : RewardCatalog::All())
      if (reward.goods == Reward::Goods::Cards && reward.device.kind == kind && reward.device.type != 0)
        types.emplace_back(reward.device, reward.key);
  return types;
}

void PopupSelectCardType::OnEnabled() {
  ShowCardTypes();
  // A copy of the saved game taken meanwhile, another device's, may own other devices at other ranks: the
  // list starts again, as it opens.
  Online().account.session.loadedProfile.Add(this, [this] { ShowCardTypes(); });
}

void PopupSelectCardType::OnDisabled() {
  Online().account.session.loadedProfile.Remove(this);
}

void PopupSelectCardType::ShowCardTypes() {
  // The button starts dimmed and the old choice is dropped before the tiles are refilled. The dim
  // sprite lasts only when there is no tile or no card type, since selecting the first tile lights
  // it again.
  btnConfirm->SetSprite("PVP_btn_fight_d");
  selectedCardType = {};
  const auto types = CardTypes();
  for (size_t at = 0; at < listElements.size(); ++at) {
    listElements[at]->object->SetActive(at < types.size());
    if (at < types.size()) listElements[at]->CreateItem(types[at].first);
  }
  // Comes last, because CreateItem unmarks the tiles. The first one is selected even when its
  // device is locked.
  if (!listElements.empty() && !types.empty()) listElements.front()->SetAsSelected();
}

void PopupSelectCardType::OnSelected(Ref<ElementSelectCardType> element) {
  btnConfirm->SetSprite("PVP_btn_fight");
  // Without the second test, selecting the held tile again would unmark it.
  if (selectedCardType && selectedCardType != element) selectedCardType->SetAsDeselected();
  selectedCardType = element;
}

// Checks in order that a tile is chosen, that its device is unlocked and that no earlier request
// is still waiting; the first that fails shows its text and sends nothing.
void PopupSelectCardType::OnClickBtnConfirm() {
  if (!selectedCardType) return Toast("msg_use_another_aircraft");
  if (!selectedCardType->isUnlocked) {
    switch (selectedCardType->device.kind) {
      case DeviceKind::Aircraft:
        return Toast("notifi_unlock_aircraft_first");
      case DeviceKind::Wingman:
        return Toast("notifi_unlock_wingman_first");
      default:
        return Toast("notifi_unlock_wing_first");
    }
  }
  if (Online::IsWaiting(Events::CLAN_DONATE_REQUEST)) return Toast("msg_wait_until_ready");
  // The tile keeps its device but not the reward key that CardTypes paired with it, so the key is
  // looked up again; 0 is sent when no cards are found.
  const Reward* cards = RewardCatalog::FindCards(selectedCardType->device);
  // The picker stays until the request is in, so that a failed one can be sent again. One refused since a
  // request of the player's is open, as this one whose answer was lost, is in too.
  Online::Act(this, CSDonateRequest{.planeId = cards ? cards->key : 0},
              {.answered = [](const SCDonateRequest&) { PopupManager::HideSelectCardTypePopup(); },
               .failed =
                   [](const ActionFailure& failure) {
                     // Other failures leave the picker open with its choice.
                     if (failure.kind == ActionFailure::Kind::Refused &&
                         failure.status == SCDonateRequest::DUPLICATED_REQUEST)
                       PopupManager::HideSelectCardTypePopup();
                     // Shown in both cases, also after the picker has been told to close; the
                     // callback captures nothing, so it doesn't depend on the picker.
                     ShowFailure(failure, {}, RefusalTime::Held);
                   }});
}

void PopupSelectCardType::OnSkip() {
  PopupManager::HideSelectCardTypePopup();
}

void PopupDonateInfo::OnClickClosePopup() {
  PopupManager::HideDonateInfoPopup();
}

}  // namespace korvane
