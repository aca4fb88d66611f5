/*
 * Offers more of the level's gold for a video on the win and loss screens. Open picks the screen's
 * terms, may raise the offer to the lucky multiple, and starts the count of the gold earned. The
 * button then plays a video, or pays at once for owners of the premium pack; both ways end in
 * CallBackFinishVideoAds, which pays the added gold and shows the multiplied sum. Open must run
 * before the button can be used, since the terms and the label are set there.
 */
#include "game/scene/popups/gold_offer.h"

#include <fmt/core.h>

#include "core/adverts/video_offer.h"
#include "core/analytics/firebase_log_tessar.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/wallet.h"
#include "core/sound/sound_manager.h"
#include "core/util/count_up.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/tween/tween_components.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/fight/hud/panel_ui_top.h"
#include "game/fight/main_scene.h"

namespace korvane {
namespace {

constexpr int kPlainMultiplier = 2;
constexpr int kLuckyMultiplier = 4;
constexpr int kLuckyOffersADay = 5;
constexpr int kLevelUnlockLuckyOffer = 3;
constexpr LevelResult::CountTiming kRecount{.delay = 0.2f, .seconds = 2};

// The gold that a video adds to the level's, of which it pays the multiple.
int GoldAdded(int multiplier) {
  const Ref<PanelUITop> hud = PanelUITop::Instance();
  // The level's own gold is left out of the sum. With 100 coins and a bonus of 20, the plain offer
  // adds 120 and the lucky one 360.
  return (multiplier - 1) * (hud->curCoin + hud->coinBonus);
}

}  // namespace

// How the offer differs after a win and after a loss.
struct GoldOffer::Terms {
  std::string_view screen;
  LocationClickVideo placement;
  bool reportsShowing;
  // For the lucky offer: the seconds played, the least of a draw from 1 to 99, and the day's count of them.
  int leastSeconds;
  int leastDraw;
  // Plain function pointers, so that the terms can be constant data; the lambdas given for them
  // capture nothing.
  int (*takenToday)();
  void (*setTakenToday)(int);
};

USES_ASSETS("term", "x2Gold", "gold");

// The lucky offer writes its x4 over the x2 of the video's words, which each language must hold as it stands.
CONTENT_CHECK {
  const std::string shown = Localization::Language();
  for (const std::string& language : Localization::Languages()) {
    // Localize answers in the current language, so each is made current in turn, and the one that
    // was in use is put back after the loop.
    Localization::SetLanguage(language);
    if (!Contains(Localize("x2Gold"), "x2"))
      Log::Fault("The {} \"{}\" (x2Gold) holds no \"x2\" for the lucky offer's x4", language,
                 Localize("x2Gold"));
  }
  Localization::SetLanguage(shown);
}

void GoldOffer::Describe(Schema<GoldOffer>& s) {
  s.Base<Component>().Fields(FIELD(objIconVideoAds).Required(), FIELD(fxVideoAds).Required(),
                             FIELD(lTextInBtnVideoAds).Required(), FIELD(lNumGoldAddBtnVideoAds).Required(),
                             FIELD(pulse).Required());
  s.Operations(OP(ButtonVideoAds));
}
REGISTER_COMPONENT(GoldOffer);

Tween GoldOffer::Open(bool afterWin, Ref<Label> goldLabel, LevelResult::CountTiming timing) {
  // Static, because terms keeps pointing at it after Open has returned.
  static constexpr Terms kAfterWin{.screen = "Win",
                                   .placement = LocationClickVideo::Video_X2GoldWin,
                                   .reportsShowing = true,
                                   .leastSeconds = 21,
                                   .leastDraw = 37,
                                   .takenToday = CacheGame::GetTotalShowX4CoinWin,
                                   .setTakenToday = [](int n) { CacheGame::SetTotalShowX4CoinWin(n); }};
  static constexpr Terms kAfterLoss{.screen = "Lose",
                                    .placement = LocationClickVideo::Video_X2GoldLose,
                                    .reportsShowing = false,
                                    .leastSeconds = 51,
                                    .leastDraw = 41,
                                    .takenToday = CacheGame::GetTotalShowX4CoinLose,
                                    .setTakenToday = [](int n) { CacheGame::SetTotalShowX4CoinLose(n); }};
  terms = afterWin ? &kAfterWin : &kAfterLoss;
  lNumCoin = goldLabel;
  // Owners of the premium pack get the gold without a video, so the button carries no video icon
  // for them.
  objIconVideoAds->SetActive(!SornCacheGame::IsAlreadyPurchasePremiumPack());
  // Must come before GoldAdded, as it may raise the multiplier that the amount on the button is
  // computed from.
  RandomShowX4Coin();

  const Ref<PanelUITop> hud = PanelUITop::Instance();
  numCoinAddVideoAds = GoldAdded(valueNhanCoin);
  lNumGoldAddBtnVideoAds->SetText("+" + GameContext::AmountOf(numCoinAddVideoAds, "gold"));
  return LevelResult::CountUp(lNumCoin, hud->curCoin, hud->coinBonus, timing).OnComplete(this, [this] {
    // The amount appears only once the count has finished, and not at all when the level gave
    // nothing to multiply.
    lNumGoldAddBtnVideoAds->object->SetActive(numCoinAddVideoAds > 0);
  });
}

// Needs fewer than five lucky offers taken today on this screen, a high enough level, enough
// seconds played and no premium pack. When any of these fails, the multiplier stays as it was.
void GoldOffer::RandomShowX4Coin() {
  const bool isDrawn = terms->takenToday() < kLuckyOffersADay &&
                       CacheGame::GetMaxLevel3Difficult() >= kLevelUnlockLuckyOffer &&
                       MainScene::Instance()->timePlayLevel >= terms->leastSeconds &&
                       !SornCacheGame::IsAlreadyPurchasePremiumPack();
  // With draws from 1 to 99, a least of 37 lets 63 of the 99 through after a win, and 41 lets 59
  // through after a loss.
  if (!isDrawn || Random::Range(1, 100) < terms->leastDraw) return;
  valueNhanCoin = kLuckyMultiplier;
  lTextInBtnVideoAds->SetText(ReplaceAll(Localize("x2Gold"), "x2", "[3BFF00]x4[-]"));
  pulse->Restart();
}

void GoldOffer::ButtonVideoAds() {
  SoundManager::PlayClickButton();
  // Pays directly, with no click reported.
  if (SornCacheGame::IsAlreadyPurchasePremiumPack()) return CallBackFinishVideoAds();
  Report("Click", terms->screen);
  const VideoOffer video{
      .placement = terms->placement, .owner = this, .onRewarded = [this] { CallBackFinishVideoAds(); }};
  // Reported only if the video was really shown, and only for the win screen's terms.
  if (video.ShowOrExplain() && terms->reportsShowing) Report("ShowAds", terms->screen);
}

void GoldOffer::CallBackFinishVideoAds() {
  // A copy of the saved game taken during the video, another device's, has taken the day's lucky offers: the
  // video pays the plain offer's.
  if (valueNhanCoin == kLuckyMultiplier && terms->takenToday() >= kLuckyOffersADay) {
    valueNhanCoin = kPlainMultiplier;
    // The amount has to follow the multiplier, or the wallet would get the lucky sum: in the
    // example above, 360 falls back to 120.
    numCoinAddVideoAds = GoldAdded(valueNhanCoin);
  }
  // Switched off before the payment, so that a further press cannot pay again.
  GetComponent<Button>()->SetInteractable(false);
  fxVideoAds->SetActive(false);
  // Reset before it is disabled, so that the pulse does not stop at a size halfway through.
  pulse->ResetToBeginning();
  pulse->SetEnabled(false);
  ShowMultipliedGold();
  // Only the added part is paid, while the label shows the whole multiplied sum.
  Wallet::Add(BuyType::Gold, numCoinAddVideoAds, Why_SourceSink::Video, Where_SourceSink::EndGame);

  if (SornCacheGame::IsAlreadyPurchasePremiumPack()) return;
  // Analytics has always counted both screens' videos under the win's name.
  Report("CompAds", "Win");
  // Counted when the video has been rewarded, not when the offer is shown, so a lucky offer left
  // alone uses up none of the day's five.
  if (valueNhanCoin == kLuckyMultiplier) terms->setTakenToday(terms->takenToday() + 1);
}

void GoldOffer::ShowMultipliedGold() {
  const Ref<PanelUITop> hud = PanelUITop::Instance();
  const int gold = hud->curCoin * valueNhanCoin;
  // The opening count may still be running on this label and would write over the new sum.
  Tweens::Kill(lNumCoin);
  // With a bonus both parts are written at once: 100 and 20 at x4 give 400 and 80, which is the
  // 120 earned plus the 360 added. Without one, the label counts up from the old sum.
  if (hud->coinBonus > 0)
    return lNumCoin->SetText(LevelResult::WithBonus(gold, hud->coinBonus * valueNhanCoin));
  DOUILabelInt(lNumCoin, hud->curCoin, gold, kRecount.seconds).SetDelay(kRecount.delay).InRealTime();
}

void GoldOffer::Report(std::string_view step, std::string_view screen) const {
  // Gives names such as Ad_ClickX4CoinWin. The multiplier is read at the time of the call, so an
  // offer lowered after its video reports its click with X4 and its completion with X2.
  FirebaseLogTessar::LogOtherEvent(fmt::format("Ad_{}X{}Coin{}", step, valueNhanCoin, screen));
}

}  // namespace korvane
