// A pack of the three-pack popup earned with adverts: each one watched to its end fills the bar by one, five
// a day at most, and a full bar runs the pack's own grant. The count is shared by the three packs and kept in
// the saved game, so it survives a restart.
#include "app/adverts/qv_ads_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/analytics/firebase_log_tessar.h"
#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/scene/timers.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/shop/packs/pack_tabs.h"

namespace korvane {

NAMED_ENUM(TypePackWatchAds, StarterPack, PremiumPack, VipPack);

USES_ASSETS("term", "watch_ads_remain_today");

class WatchAdsBuyPack : public Component {
 public:
  using TypePackWatchAds = korvane::TypePackWatchAds;

  static void Describe(Schema<WatchAdsBuyPack>& s) {
    s.Base<Component>().Fields(FIELD(typePackWatchAds), FIELD(numWatchAdsNeed), FIELD(sBtnAds).Required(),
                               FIELD(lFillBar).Required(), FIELD(sFillBar).Required(),
                               FIELD(lRemainToday).Required());
    s.Operations(OP(ButtonWatchAds), OP(Close));
  }

  void OnStarted() override { ShowDataStart(); }
  // A pack that is not for sale is not earned either.
  void OnEnabled() override {
    if (!IsOnOffer(typePackWatchAds)) return Close();
    ShowDataStart();
  }

  void Close() { object->SetActive(false); }

  void ShowDataStart() {
    const int progress = CacheGame::GetNumberWatchAdsToGetPack();
    const int allowance = CacheGame::GetRemainWatchAdsToGetPackToday();
    lFillBar->SetText(fmt::format("{}/{}", progress, numWatchAdsNeed));
    sFillBar->SetFillAmount(float(progress) / float(std::max(numWatchAdsNeed, 1)));
    lRemainToday->SetTerm("watch_ads_remain_today", {{"number", allowance}});
    sBtnAds->SetSprite(allowance < 1 ? "btn_free_d" : "btn_video_ads");
  }

  void ButtonWatchAds() {
    if (!IsOnOffer(typePackWatchAds)) return Close();
    if (CacheGame::GetRemainWatchAdsToGetPackToday() < 1)
      return PopupManagerOrlen::ShowTextNotifiToast(Localize("notifi_videoads_tomorrow"), false, 1.6f);
    const Ref<QvAdsManager> adverts = QvAdsManager::Instance();
    if (!adverts || !adverts->isRewardedVideoAvailable())
      return PopupManagerOrlen::ShowTextNotifiToast(Localize("notifi_ads_not_available"), false, 1.5f);
    adverts->AddRewardedListenner(kNoOwner, [self = Ref<WatchAdsBuyPack>(this), need = numWatchAdsNeed,
                                             type = typePackWatchAds] {
      AfterSeconds(kNoOwner, kRewardDelay, [self, need, type] { Reward(self, need, type); }, TimeKind::Real);
    });
    adverts->AddClosedListenner(kNoOwner, [] {});
    adverts->ShowRewardedAds(LocationClickVideo::Test);
    FirebaseLogTessar::LogOtherEvent("Ad_ShowAdmob");
    FirebaseLogTessar::LogOtherEvent("Ad_ShowAdsInPack");
  }

 private:
  static constexpr float kRewardDelay = 0.38f;

  // The count is paid even if the panel closed while the advert ran.
  static void Reward(Ref<WatchAdsBuyPack> self, int need, TypePackWatchAds type) {
    FirebaseLogTessar::LogOtherEvent("Ad_CompAdsInPack");
    const int progress = BoundedSum(CacheGame::GetNumberWatchAdsToGetPack(), 1);
    CacheGame::SetNumberWatchAdsToGetPack(progress);
    CacheGame::SetRemainWatchAdsToGetPackToday(BoundedLeft(CacheGame::GetRemainWatchAdsToGetPackToday(), 1));
    if (self) self->ShowDataStart();
    if (progress < need) return;
    // Bought while the video ran: the full bar waits for a pack that is for sale.
    if (!IsOnOffer(type)) return;
    FirebaseLogTessar::LogOtherEvent(type == TypePackWatchAds::StarterPack   ? "Get_StarterPack_Ads"
                                     : type == TypePackWatchAds::PremiumPack ? "Get_PremiumPack_Ads"
                                                                             : "Get_VipPack_Ads");
    CacheGame::SetNumberWatchAdsToGetPack(0);
    Grant(type);
    if (self) self->object->SetActive(false);
  }

  static bool IsOnOffer(TypePackWatchAds type) {
    if (type == TypePackWatchAds::StarterPack) return PopupStarterPack::IsOnOffer();
    if (type == TypePackWatchAds::PremiumPack) return PopupPremiumPack::IsOnOffer();
    return PopupVipPack::IsOnOffer();
  }

  static void Grant(TypePackWatchAds type) {
    if (type == TypePackWatchAds::StarterPack) {
      if (const auto tab = PopupStarterPack::Instance()) return tab->CallBackBuyPack();
      PopupStarterPack::Grant();
    } else if (type == TypePackWatchAds::PremiumPack) {
      if (const auto tab = PopupPremiumPack::Instance()) return tab->CallBackBuyPack();
      PopupPremiumPack::Grant();
    } else {
      if (const auto tab = PopupVipPack::Instance()) return tab->CallBackBuyPack();
      PopupVipPack::Grant();
    }
  }

  TypePackWatchAds typePackWatchAds = TypePackWatchAds::StarterPack;
  int numWatchAdsNeed = 5;
  Ref<Image> sBtnAds;
  Ref<Label> lFillBar;
  Ref<Image> sFillBar;
  Ref<Label> lRemainToday;
};
REGISTER_COMPONENT(WatchAdsBuyPack);

}  // namespace korvane
