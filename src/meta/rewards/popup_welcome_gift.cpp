// The one gift for a new player, which the home screen offers until it has been claimed.
#include "app/popups/popup_manager.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/vell_cache_game.h"
#include "engine/content/schema.h"
#include "kit/delay.h"
#include "meta/rewards/claim_popup_base.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr int kGemsForOwnedWingman = 800;
constexpr int kGemsForOwnedWing = 450;

class PopupWelcomeGift : public ClaimPopupBase,
                         public OpensWith<ClaimPopupBase::Items, Why_SourceSink, Where_SourceSink> {
 public:
  static void Describe(Schema<PopupWelcomeGift>& s) {
    s.Base<ClaimPopupBase>().Operations(OP(GetRewardConfirm));
  }

  void OpenWith(const Items& items, const Why_SourceSink& newWhy, const Where_SourceSink& newWhere) override {
    Offer(items, newWhy, newWhere);
    if (items.empty()) PopupManager::HideWelcomeGiftPopup();
  }

  void GetRewardConfirm() {
    // The server's game, taken while the gift was on show, may have claimed it on another device.
    if (VellCacheGame::IsClaimWelcomeGift()) return PopupManager::HideWelcomeGiftPopup();
    if (!Confirm()) return;
    GrantAll();
    VellCacheGame::SetClaimWelcomeGift();
    Online::Picks().isForceUpdate = false;
    GameContext::isInGameCampaign = false;
    PvpUtil::SendUpdatePlayer(EnumName(Why_SourceSink::StartVip), EnumName(Where_SourceSink::StartGame));
    Delay(this, kClosingSeconds, PopupManager::HideWelcomeGiftPopup, TimeKind::Real);
  }

 private:
  // A device that the player has gained since the gift was put on show becomes gems.
  void GrantItem(ItemVolumeKorvaneMail item) override {
    if (item.key == RewardKey::ITEM_WINGMAN && CacheGame::GetWingManIsUnlocked(WingmanTypeEnum::Lazer)) {
      item = {RewardKey::ITEM_GEM, kGemsForOwnedWingman};
    } else if (item.key == RewardKey::ITEM_WING &&
               CacheGame::GetWingIsUnlocked(WingTypeEnum::WingOfJustice)) {
      item = {RewardKey::ITEM_GEM, kGemsForOwnedWing};
    }
    ClaimPopupBase::GrantItem(item);
  }
};
REGISTER_COMPONENT(PopupWelcomeGift);

}  // namespace
}  // namespace korvane
