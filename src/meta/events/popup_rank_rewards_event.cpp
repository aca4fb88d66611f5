/*
 * Shows the promoted device's five reward rows and pays each one once. At each opening, and again
 * when a newer saved game is loaded, the rows are rebuilt from the device's state and the saved
 * claim flags. A row gets its conditions first and is set up afterwards, because the setup reads
 * them. A click then checks the same conditions, grants the gifts, records the claim and uploads.
 */
#include "meta/events/popup_rank_rewards_event.h"

#include "app/popups/popup_manager_orlen.h"
#include "core/popups_by_name.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "meta/catalog/hangar_value.h"
#include "meta/events/event_rewards.h"
#include "meta/rewards/element_item_info.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// The five flags are shared by whichever device the popup promotes.
constexpr char kPromoteEvent[] = "Mission_12_2019";

}  // namespace

void ConditionNotify::ShowNotify(float seconds) const {
  PopupManagerOrlen::ShowTextNotifiToast(notify, false, seconds, 0.1f);
}

// This is a plain value inside a row's list and not a component, so it has no base and is not
// registered.
void RewardItem::Describe(Schema<RewardItem>& s) {
  s.Fields(FIELD(rewardType), FIELD(amount));
}

void ElementClaimRewards::Describe(Schema<ElementClaimRewards>& s) {
  s.Base<Component>().Fields(FIELD(indexClaim), FIELD(rewardItems), FIELD(lClaims).Required(),
                             FIELD(sBGButtons).Required(), FIELD(sGlow).Required(), FIELD(lTitle).Required());
  s.Operations(OP(OnClickBtnClaim));
}
REGISTER_COMPONENT(ElementClaimRewards);

void ElementClaimRewards::OnCreated() {
  const std::vector<Ref<ElementItemInfo>> cells = object->GetComponentsInChildren<ElementItemInfo>();
  // The shorter list sets the limit: with three cells and two rewards, the third cell is left as
  // it is.
  for (size_t i = 0; i < std::min(cells.size(), rewardItems.size()); ++i)
    cells[i]->CreateItem(rewardItems[i].rewardType, rewardItems[i].amount);
}

void ElementClaimRewards::InitElement(bool isClaimed, std::function<void()> onSuccess) {
  sBGButtons->SetSprite(isClaimed ? "btn_daily_grey" : "btn_daily_green");
  // The popup is kept between openings, and only a row that can be claimed now is lit again.
  sGlow->SetActive(false);
  // The callback of an earlier setup is dropped here, so a row that leaves early below keeps none.
  onClaimSuccessed = {};
  if (isClaimed) return lClaims->SetTerm("claimed");
  // Condition 1 is true while the goal is not reached, so the button offers the way to the event.
  // It is looked at only for a row that is not claimed.
  if (listConditions.size() > 1 && listConditions[1].Condition()) return lClaims->SetTerm("go");
  lClaims->SetTerm("claim");
  onClaimSuccessed = std::move(onSuccess);
}

void ElementClaimRewards::SetTitle(const std::string& text) {
  lTitle->SetText(text);
}

void ElementClaimRewards::ActiveGlow() {
  sGlow->SetActive(true);
}

void ElementClaimRewards::ShowClaimed() {
  lClaims->SetTerm("claimed");
  sBGButtons->SetSprite("btn_daily_grey");
  sGlow->SetActive(false);
}

void ElementClaimRewards::OnClickBtnClaim() {
  // Condition 0 means already claimed and condition 1 not yet achieved, so the order in which they
  // are added matters. A true condition blocks the claim.
  if (!listConditions.empty() && listConditions[0].Condition()) return listConditions[0].ShowNotify(1.8f);
  if (listConditions.size() > 1 && listConditions[1].Condition()) return PopupManagerOrlen::ShowEventPopup();
  std::vector<EventGift> gifts;
  for (const RewardItem& item : rewardItems)
    gifts.push_back({item.rewardType, item.amount});
  // The upload is held back here and made once at the end, so that the copy sent holds both the
  // gifts and the claim flag. Sent earlier, it could hold the gifts with the row still open.
  EventRewards::Grant(gifts, Where_SourceSink::Mission_12_2019, /*upload=*/false);
  // A row without conditions, or whose conditions were cleared, has no condition 0 to set.
  if (!listConditions.empty()) listConditions[0].SetCondition(true);
  // Condition 0 is true by now, so a second click on a row with conditions gets the notice and no
  // second grant.
  ShowClaimed();
  if (onClaimSuccessed) onClaimSuccessed();
  PvpUtil::UploadChange("");
}

void PopupRankRewardsEvent::Describe(Schema<PopupRankRewardsEvent>& s) {
  s.Base<Component>().Fields(
      FIELD(lCountdown).Required(), FIELD(lUnlockEvolve).Required(), FIELD(evolveRankS).Required(),
      FIELD(evolveRankSS).Required(), FIELD(evolveRankSSS).Required(), FIELD(evolveRankX).Required(),
      FIELD(maxLevel).Required(), FIELD(deviceType), FIELD(aircraftType), FIELD(droneType), FIELD(wingType));
  s.Operations(OP(OnClickBtnBuy), OP(OnClickBtnBack));
}
REGISTER_COMPONENT(PopupRankRewardsEvent);

Device PopupRankRewardsEvent::Promoted() const {
  // A type other than Drone or Wing falls through to the aircraft.
  if (deviceType == DeviceType::Drone) return droneType;
  if (deviceType == DeviceType::Wing) return wingType;
  return aircraftType;
}

std::array<Ref<ElementClaimRewards>, PopupRankRewardsEvent::NUMBER_RANK_REWARD> PopupRankRewardsEvent::Rows()
    const {
  // The order fixes the saved flags, 1 for the first row to 5 for the last. Moving a row would
  // give it another row's claim.
  return {evolveRankS, evolveRankSS, evolveRankSSS, evolveRankX, maxLevel};
}

USES_ASSETS("term", "title_rank_rewards", "title_level_number_rewards", "msg_unlock_evolve_claim_reward",
            "rank_{s,ss,sss,x}");

void PopupRankRewardsEvent::OnEnabled() {
  const std::array<Ref<ElementClaimRewards>, NUMBER_RANK_REWARD> rows = Rows();
  constexpr std::string_view kRanks[] = {"rank_s", "rank_ss", "rank_sss", "rank_x"};
  for (int row = 0; row < 4; ++row)
    rows[row]->SetTitle(Localize("title_rank_rewards", {{"rank", Localize(kRanks[row])}}));
  maxLevel->SetTitle(Localize("title_level_number_rewards", {{"number", std::to_string(MAX_LEVEL)}}));
  lUnlockEvolve->SetTerm("msg_unlock_evolve_claim_reward",
                         {{"name", HangarValue::WingNames(WingId(WingTypeEnum::WingOfGrace))}});
  // A copy of the saved game taken meanwhile, another device's, may have claimed rows or promoted the device.
  Online().account.session.loadedProfile.Add(this, [this] { ShowRows(); });
  ShowRows();
}

void PopupRankRewardsEvent::OnDisabled() {
  Online().account.session.loadedProfile.Remove(this);
}

void PopupRankRewardsEvent::ShowRows() {
  const std::array<Ref<ElementClaimRewards>, NUMBER_RANK_REWARD> rows = Rows();
  const Device device = Promoted();
  const bool unlocked = CacheGame::GetDeviceIsUnlocked(device) == 1;
  const int rank = ToInt(CacheGame::GetDeviceRank(device));
  // The entries stand in the order of Rows. An owned device at rank SS and level 100 achieves the
  // first two rows and not the other three; a locked one achieves none, whatever its rank or
  // level.
  const bool achieved[NUMBER_RANK_REWARD] = {
      unlocked, unlocked && rank >= ToInt(Rank::SS), unlocked && rank >= ToInt(Rank::SSS),
      unlocked && rank >= ToInt(Rank::X), unlocked && CacheGame::GetDeviceLevel(device) >= MAX_LEVEL};
  for (int row = 0; row < NUMBER_RANK_REWARD; ++row) {
    const int flag = row + 1;
    const bool claimed = SornCacheGame::IsPromoteEventClaimed(flag, kPromoteEvent);
    // The rows are kept between calls, so old conditions must go first, or the new ones would land
    // behind them at indexes 2 and 3.
    rows[row]->ClearListConditions();
    rows[row]->AddCondition({claimed, Localize("notifi_claimed_reward")});
    rows[row]->AddCondition({!achieved[row], Localize("Notifi_Achi_PleaseComplete")});
    // The flag is captured by value, since the click comes after this loop has ended.
    rows[row]->InitElement(claimed, [flag] { SornCacheGame::SetPromoteEventClaimed(flag, kPromoteEvent); });
    // The glow is lit after InitElement, which puts it out.
    if (!claimed && achieved[row]) rows[row]->ActiveGlow();
  }
}

void PopupRankRewardsEvent::OnClickBtnBuy() {
  PopupManagerOrlen::Hide3PackPopup();
  PopupsByName::OpenShop(TypePanelShowInShop::ComboEvent);
}

void PopupRankRewardsEvent::OnClickBtnBack() {
  SoundManager::PlayShowPopup();
  PopupManagerOrlen::HideRankRewardsEventPopup();
}

}  // namespace korvane
