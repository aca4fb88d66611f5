// The royalty membership: a subscription in three lengths, its benefits, and its daily gold and gems, which a
// member collects by opening this popup. Other screens read the membership from HomeInitData.
#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "core/home_init_data.h"
#include "core/save/server_clock.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/wallet.h"
#include "core/sound/sound_manager.h"
#include "engine/base/log.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/ui/label.h"
#include "meta/shop/purchase_grants.h"
#include "meta/store/iap_callback_manager.h"
#include "meta/store/orlen_utils.h"
#include "meta/store/panel_coin_gem.h"
#include "meta/store/store_products.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr int kDailyGold = 1000;
constexpr int kDailyGems = 40;
constexpr float kToastSeconds = 4;
constexpr float kToastDelay = 0.5f;

std::string RewardText() {
  return fmt::format("{}\n + {}\n + {}", Localize("title_reward_from_royalty_pack"),
                     GameContext::AmountOf(kDailyGold, "gold"), GameContext::AmountOf(kDailyGems, "gem"));
}

void ShowReward() {
  PopupManagerOrlen::ShowTextNotifiToast(RewardText(), true, kToastSeconds, kToastDelay);
}

// A day's reward has been paid: the next is due the next day, and the server has the save that says so. The
// time is the server's counted on from the login, so that a game that runs on past midnight keeps a day's pay
// as that day's.
void KeepRewardPaid(DateTime now) {
  SornCacheGame::SetRoyalPackRewardTime(now);
  PvpUtil::UploadChange("");
}

}  // namespace

// The store, below the shop, learns at start-up whether the membership runs from the table's subscriptions.
CONTENT_CHECK {
  for (const StoreProduct& product : StoreProducts()) {
    if (product.subscription != RoyaltyMembership::IsProduct(product.id))
      Log::Fault("content/settings/store_products.yaml: {} is a subscription only if it is the membership's",
                 product.id);
  }
}

USES_ASSETS("term", "title_reward_from_royalty_pack", "gold", "gem", "royal_pack_gem_daily",
            "royal_pack_gold_daily", "royal_pack_revive_cost", "royal_pack_extra_aircraft_skill",
            "royal_pack_percent_gold_level", "royal_pack_month_title", "month_plural", "royalty_terms",
            "royalty_privacy", "royalty_terms_text", "royalty_privacy_text");

bool RoyaltyMembership::IsDailyRewardDue(DateTime last, DateTime now) {
  return last < now.AddDays(-1) || (last < now && last.Day() != now.Day());
}

bool RoyaltyMembership::IsProduct(const std::string& productId) {
  return std::ranges::count(kProducts, productId) > 0;
}

// The grant runs whole without the currency bar: the store has charged.
std::string RoyaltyMembership::Grant() {
  SornCacheGame::SetIsRoyalPackSubscribedBefore(1);
  Wallet::Add(BuyType::Gold, kDailyGold, Why_SourceSink::PurchaseIAP, Where_SourceSink::Unknown);
  Wallet::Add(BuyType::Gem, kDailyGems, Why_SourceSink::PurchaseIAP, Where_SourceSink::Unknown);
  HomeInitData::isRoyalPackSubscribed = true;
  KeepRewardPaid(ServerClock::Reached());
  return RewardText();
}

class PopupRoyalty : public Component {
 public:
  static void Describe(Schema<PopupRoyalty>& s) {
    s.Base<Component>().Fields(
        FIELD(lGemDaily).Required(), FIELD(lGoldDaily).Required(), FIELD(lFreeRevive).Required(),
        FIELD(lAircraftSkill).Required(), FIELD(lGoldCampain).Required(), FIELD(l30DaysTitle).Required(),
        FIELD(l90DaysTitle).Required(), FIELD(l7DaysTrialPrice).Required(), FIELD(l7DaysPrice).Required(),
        FIELD(l30DaysPrice).Required(), FIELD(l90DaysPrice).Required(), FIELD(lMonthPlural).Required(),
        FIELD(btn7DaysTrial).Required(), FIELD(btn7DaysNormal).Required(), FIELD(noticeSub_IOS).Required(),
        FIELD(noticeSub_Android).Required(), FIELD(termsOfUse), FIELD(privacyPolicy),
        FIELD(legalSheet).Required(), FIELD(lLegalTitle).Required(), FIELD(lLegalText).Required());
    s.Operations(OP(OnClickBtn7DaysTrial), OP(OnClickBtnBuy7DaysNormal), OP(OnClickBtnBuy30Days),
                 OP(OnClickBtnBuy90Days), OP(OnClickBtnTermsOfUse), OP(OnClickBtnPrivacyPolicy),
                 OP(OnClickBtnClose), OP(OnClickBtnCloseLegal), OP(OnClickBtnBackOnDevice));
  }

  void OnStarted() override {
    OrlenUtils::ShowPrice(*l7DaysTrialPrice,
                          OrlenUtils::GetIapLocalizedPrice(RoyaltyMembership::kProducts[0]));
    OrlenUtils::ShowPrice(*l7DaysPrice, OrlenUtils::GetIapLocalizedPrice(RoyaltyMembership::kProducts[0]));
    OrlenUtils::ShowPrice(*l30DaysPrice, OrlenUtils::GetIapLocalizedPrice(RoyaltyMembership::kProducts[1]));
    OrlenUtils::ShowPrice(*l90DaysPrice, OrlenUtils::GetIapLocalizedPrice(RoyaltyMembership::kProducts[2]));
    CheckRewardDaily();
  }

  void OnEnabled() override {
    IAPCallbackManager::Subscribe(
        this, [this](const std::string& product) { return OnPurchaseSuccessed(product); });
    lGemDaily->SetTerm("royal_pack_gem_daily", {{"number", kDailyGems}});
    lGoldDaily->SetTerm("royal_pack_gold_daily", {{"number", GameContext::FormatNumber(kDailyGold)}});
    lFreeRevive->SetTerm("royal_pack_revive_cost");
    lAircraftSkill->SetTerm("royal_pack_extra_aircraft_skill", {{"number", 1}});
    lGoldCampain->SetTerm("royal_pack_percent_gold_level", {{"percent_number", 30}});
    l30DaysTitle->SetTerm("royal_pack_month_title", {{"percent_number", 20}});
    l90DaysTitle->SetTerm("royal_pack_month_title", {{"percent_number", 50}});
    lMonthPlural->SetTerm("month_plural", {{"number", 3}});
    UpdateUI();
    // A copy of the saved game taken meanwhile, another device's, may have had the trial week.
    Online().account.session.loadedProfile.Add(this, [this] { UpdateUI(); });
  }

  void OnDisabled() override {
    IAPCallbackManager::Unsubscribe(this);
    Online().account.session.loadedProfile.Remove(this);
  }

  void UpdateUI() {
    noticeSub_IOS->SetActive(false);
    noticeSub_Android->SetActive(true);
    const bool isBefore = SornCacheGame::GetIsRoyalPackSubscribedBefore() == 1;
    btn7DaysTrial->SetActive(!isBefore);
    btn7DaysNormal->SetActive(isBefore);
  }

  void OnClickBtn7DaysTrial() { Buy(RoyaltyMembership::kProducts[0]); }
  void OnClickBtnBuy7DaysNormal() { Buy(RoyaltyMembership::kProducts[0]); }
  void OnClickBtnBuy30Days() { Buy(RoyaltyMembership::kProducts[1]); }
  void OnClickBtnBuy90Days() { Buy(RoyaltyMembership::kProducts[2]); }

  void OnClickBtnTermsOfUse() { ShowLegal("royalty_terms", termsOfUse); }
  void OnClickBtnPrivacyPolicy() { ShowLegal("royalty_privacy", privacyPolicy); }
  // The back key closes an open text first.
  void OnClickBtnBackOnDevice() {
    if (legalSheet->IsActiveSelf()) return OnClickBtnCloseLegal();
    OnClickBtnClose();
  }
  void OnClickBtnCloseLegal() {
    SoundManager::PlayClickButton();
    legalSheet->SetActive(false);
  }

  void OnClickBtnClose() {
    SoundManager::PlayClickButton();
    PopupManagerOrlen::HideRoyaltyPopup();
  }

  bool OnPurchaseSuccessed(const std::string& productName) {
    if (!RoyaltyMembership::IsProduct(productName)) return false;
    RoyaltyMembership::Grant();
    ShowReward();
    UpdateUI();
    return true;
  }

  // The reward waits while the scene has no currency bar.
  void CheckRewardDaily() {
    if (!HomeInitData::isRoyalPackSubscribed || !PanelCoinGem::Instance()) return;
    const DateTime now = ServerClock::Reached();
    if (!RoyaltyMembership::IsDailyRewardDue(SornCacheGame::GetRoyalPackRewardTime(), now)) return;
    PanelCoinGem::Instance()->AddCoinTop(kDailyGold, Why_SourceSink::Reward, Where_SourceSink::Royalty7Days);
    PanelCoinGem::Instance()->AddGemTop(kDailyGems, Why_SourceSink::Reward, Where_SourceSink::Royalty7Days);
    ShowReward();
    KeepRewardPaid(now);
  }

 private:
  // The game's own texts, in the player's language, over the popup: there is no page to open.
  void ShowLegal(std::string_view title, const std::string& text) {
    SoundManager::PlayClickButton();
    lLegalTitle->SetTerm(title);
    lLegalText->SetTerm(text);
    legalSheet->SetActive(true);
  }

  void Buy(const std::string& product) {
    SoundManager::PlayClickButton();
    IAPCallbackManager::Buy(product, PurchasePlace::shop);
  }

  Ref<Label> lGemDaily;
  Ref<Label> lGoldDaily;
  Ref<Label> lFreeRevive;
  Ref<Label> lAircraftSkill;
  Ref<Label> lGoldCampain;
  Ref<Label> l30DaysTitle;
  Ref<Label> l90DaysTitle;
  Ref<Label> l7DaysTrialPrice;
  Ref<Label> l7DaysPrice;
  Ref<Label> l30DaysPrice;
  Ref<Label> l90DaysPrice;
  Ref<Label> lMonthPlural;
  Ref<Object> btn7DaysTrial;
  Ref<Object> btn7DaysNormal;
  Ref<Object> noticeSub_IOS;
  Ref<Object> noticeSub_Android;
  // The terms of their texts.
  std::string termsOfUse = "royalty_terms_text";
  std::string privacyPolicy = "royalty_privacy_text";
  Ref<Object> legalSheet;
  Ref<Label> lLegalTitle;
  Ref<Label> lLegalText;
};
REGISTER_COMPONENT(PopupRoyalty);

}  // namespace korvane
