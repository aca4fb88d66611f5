/*
 * Shows a row of reward slots, each with an icon and an amount. Open has the popup manager show
 * the popup, then ShowListItem replays the entry tweens and switches on as many slots as asked.
 * The caller fills those slots afterwards, one by one. ShowListItem changes only which slots are
 * visible, so a slot left unfilled keeps the picture and number it had.
 */
#include "meta/rewards/popup_item_reward.h"

#include <string_view>
#include <utility>
#include "app/popups/popup_manager_orlen.h"

#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/tween/tween_components.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/reward_catalog.h"

namespace korvane {
namespace {

using Kind = PopupItemReward::Kind;

// The reward atlas's pictures of what is no device's cards; the cards are the catalog's.
constexpr std::pair<Kind, std::string_view> kAtlasIcons[] = {
    {Kind::Gold, "icon_coin"},
    {Kind::Gem, "icon_daily_quest_gem"},
    {Kind::PowerUp, "icon_dailyquest_powerup"},
    {Kind::EMP, "icon_dailyquest_time"},
    {Kind::Life, "icon_dailyquest_life"},
    {Kind::Energy, "icon_daily_quest_enegy"},
};

}  // namespace

USES_ASSETS("sprite", "icon_coin", "icon_daily_quest_gem", "icon_dailyquest_{powerup,time,life}",
            "icon_daily_quest_enegy");

void PopupItemReward::Describe(Schema<PopupItemReward>& s) {
  s.Base<Component>().Fields(FIELD(tweenAlphaAllItem).Required(), FIELD(tweenPositionAllItem).Required(),
                             FIELD(listRateItemDrop).Required());
  s.Operations(OP(ShowListItem), OP(Btn_Clamp));
}
REGISTER_COMPONENT(PopupItemReward);

Ref<PopupItemReward> PopupItemReward::Open(int totalItem) {
  const Ref<Object> shown = PopupManagerOrlen::Show(PopupManagerOrlen::POPUP_SHOW_ITEM_REWARD);
  const Ref<PopupItemReward> popup = shown->GetComponent<PopupItemReward>();
  popup->ShowListItem(totalItem);
  return popup;
}

// Kinds in the atlas table are answered first; the others are looked for among the catalog's
// cards. A kind found in neither leaves the sprite alone without a log line, while the unknown
// kind is logged.
void PopupItemReward::SetItemSprite(Kind typeItem, Ref<Image> sItem) {
  if (typeItem == Kind::unknown) return Log::Error("Chưa có ảnh item này trong atlas DailyAchive");
  for (const auto& [kind, icon] : kAtlasIcons) {
    if (kind == typeItem) return sItem->SetSprite(icon);
  }
  for (const Reward& reward : RewardCatalog::All()) {
    // Several card rewards may share a display kind; the first in catalog order lends its icon.
    if (reward.goods == Reward::Goods::Cards && reward.DisplayKind() == typeItem)
      return sItem->SetSprite(reward.GiftIcon());
  }
}

void PopupItemReward::ShowListItem(int totalItem) {
  tweenAlphaAllItem->Restart();
  tweenPositionAllItem->Restart();
  // A total of 2 shows slots 0 and 1 and hides the rest; a total above the number of slots shows
  // them all.
  for (int i = 0; i < std::ssize(listRateItemDrop); ++i)
    listRateItemDrop[i]->object->SetActive(i < totalItem);
}

void PopupItemReward::ShowOneItem(int indexItem, Kind typeItem, int numItem) {
  // Slot 1 is element 0. An index of 0 or one past the last slot makes at() throw.
  const Ref<ItemRewardShow> slot = listRateItemDrop.at(indexItem - 1);
  slot->lNumItem->SetText(GameContext::FormatNumber(numItem));
  SetItemSprite(typeItem, slot->sItem);
}

// Reads the kind and amount from GameContext's shared fields, so call it after each grant and
// before the next one overwrites them.
void PopupItemReward::ShowLastGift(int indexItem) {
  ShowOneItem(indexItem, GameContext::typeItemPopupItemReward, GameContext::numItemPopupItemReward);
}

void PopupItemReward::Btn_Clamp() {
  PopupManagerOrlen::HideItemRewardPopup();
}

void PopupItemReward::OnFrame() {
  if (backKey.Accept()) backKey.Walk({{BackKey::Otherwise, PopupManagerOrlen::HideItemRewardPopup}});
}

}  // namespace korvane
