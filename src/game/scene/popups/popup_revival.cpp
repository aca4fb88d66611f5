/*
 * Runs the offer of a revival from its opening to one of three ends: Revive returns the player to
 * the fight, Refuse shows the defeat, and GiveUp leaves the level. OnStarted starts a countdown
 * that ends in Refuse. Revive kills it, and so does a video once it is showing. From then on the
 * object's active flag tells the video's callbacks whether the offer is still open, so it must be
 * hidden on every way out that settles it.
 */
#include "game/scene/popups/popup_revival.h"

#include <fmt/core.h>

#include "core/adverts/video_offer.h"
#include "core/analytics/firebase_log_tessar.h"
#include "core/home_init_data.h"
#include "core/popups_by_name.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"
#include "engine/time/local_clock.h"
#include "engine/tween/tween_components.h"
#include "engine/ui/label.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/data_change_ui.h"
#include "game/fight/hud/panel_ui_top.h"
#include "game/fight/main_scene.h"
#include "game/fight/player_controller.h"
#include "game/fight/player_init.h"
#include "game/scene/popups/level_result.h"

namespace korvane {
namespace {

constexpr LevelResult::CountTiming kCountdown{.delay = 3, .seconds = 11};
constexpr int kRoyalDiscountPercent = 30;

// A subscription makes it free and is checked before the discount. The discount rounds down in
// whole numbers: a price of 25 gives 25 * 70 / 100 = 17.
int GemPrice() {
  if (HomeInitData::isRoyalPackSubscribed) return 0;
  const int price = DataChangeUI::Instance()->numGemRevival;
  return SornCacheGame::IsAlreadyBuyRoyalPack() ? price * (100 - kRoyalDiscountPercent) / 100 : price;
}

// The game runs on for a second after the loss, when the finger may still be in the fight.
bool HasGameStopped() {
  // Slow motion does not count as stopped; the scale must be exactly 0.
  return Time::Scale() == 0;
}

}  // namespace

USES_ASSETS("term", "free", "discount_percent", "notifi_not_enough_gem");

void PopupRevival::Describe(Schema<PopupRevival>& s) {
  s.Base<Component>().Fields(FIELD(lTime).Required(), FIELD(lNumCoinBtn).Required(),
                             FIELD(lDiscountRoyalPack).Required(), FIELD(objIconVideoAds).Required(),
                             FIELD(lnumLifeBonusVideo).Required(), FIELD(animButtonBonusVideo).Required());
  s.Operations(OP(Btn_UseGem), OP(ButtonVideoAds), OP(ButtonRetry), OP(BackListLevel));
}
REGISTER_COMPONENT(PopupRevival);

void PopupRevival::OnStarted() {
  objIconVideoAds->SetActive(!SornCacheGame::IsAlreadyPurchasePremiumPack());
  // Comes before the label below, which shows the number of lives that this may raise from 1 to 2.
  OfferTwoLivesAfterManyLosses();
  lnumLifeBonusVideo->SetText(fmt::format("+{}", numLifeBonusVideo));
  // The full price. A discount is shown in its own label, and GemPrice works out what is really
  // charged.
  lNumCoinBtn->SetNumber(DataChangeUI::Instance()->numGemRevival);
  ShowRoyalDiscount();
  StartTimeRevival();
}

void PopupRevival::StartTimeRevival() {
  // The tween is kept so that a revival or a video can kill it before it reaches Refuse.
  countdown = LevelResult::CountDown(lTime, kCountdown).OnComplete(this, [this] { Refuse(); });
}

void PopupRevival::OfferTwoLivesAfterManyLosses() {
  const int losses =
      CacheGame::GetNumLoseInOneLevel(CacheGame::GetCurrentLevel(), CacheGame::GetDifficultCampaign());
  // Two lives are offered only at the frontier level, and from the threshold on: with a threshold
  // of 3, the third loss is enough.
  if (!LevelResult::IsAtFrontier() || losses < DataChangeUI::Instance()->numLoseActiveBonusLife) return;
  numLifeBonusVideo = 2;
  animButtonBonusVideo->Restart();
  FirebaseLogTessar::LogOtherEvent("Ad_Active2Life");
}

void PopupRevival::ShowRoyalDiscount() {
  const bool isFree = HomeInitData::isRoyalPackSubscribed;
  lDiscountRoyalPack->SetTerm(isFree ? "free" : "discount_percent", {{"percent", kRoyalDiscountPercent}});
  lDiscountRoyalPack->object->SetActive(isFree || SornCacheGame::IsAlreadyBuyRoyalPack());
}

void PopupRevival::Btn_UseGem() {
  // A tap while the fight still runs is dropped without a sound, so a finger from the fight cannot
  // spend gems.
  if (!HasGameStopped()) return;
  SoundManager::PlayClickButton();
  const int price = GemPrice();
  // Having exactly the price is enough. With too few gems the popup stays open and its countdown
  // goes on.
  if (CacheGame::GetTotalGem() < price) return PopupsByName::Notify(Localize("notifi_not_enough_gem"), false);
  Revive(1);
  Clocks::SetScale(MainScene::clockPlayer, 1);
  PanelUITop::Instance()->SetTextGem(-price);
}

void PopupRevival::ButtonVideoAds() {
  const bool isPremium = SornCacheGame::IsAlreadyPurchasePremiumPack();
  // A premium owner gets the lives without a video, and without waiting for the game to stop.
  if (!isPremium && !HasGameStopped()) return;
  SoundManager::PlayClickButton();
  if (isPremium) return Revive(numLifeBonusVideo);

  FirebaseLogTessar::LogOtherEvent("Ad_ClickAdmob");
  Report("Click");
  const VideoOffer video{.placement = LocationClickVideo::Video_Revival,
                         .owner = this,
                         .onRewarded = [this] { CallBackFinishVideoAds(); },
                         .onClosed = [this] { CallBackClosedVideoAds(); }};
  // If no video can be shown, the countdown goes on as before. It is killed only once one is
  // showing, or it could run out behind the video and refuse the revival.
  if (!video.ShowOrExplain()) return;
  countdown.Kill();
  FirebaseLogTessar::LogOtherEvent("Ad_ShowAdmob");
  Report("ShowAds");
}

void PopupRevival::CallBackFinishVideoAds() {
  // A reward that arrives after the popup has closed is ignored. Otherwise Revive hides the popup,
  // and the closing callback then finds nothing left to refuse.
  if (!object->IsActiveSelf()) return;
  Report("CompAds");
  Revive(numLifeBonusVideo);
}

// Still open only if the video was cut short.
void PopupRevival::CallBackClosedVideoAds() {
  if (object->IsActiveSelf()) Refuse();
}

void PopupRevival::Report(std::string_view step) const {
  FirebaseLogTessar::LogOtherEvent(fmt::format("Ad_{}SaveLife", step));
  // An offer of two lives is logged under both names: the step "Click" gives Ad_ClickSaveLife and
  // Ad_ClickSave2Life.
  if (numLifeBonusVideo > 1) FirebaseLogTessar::LogOtherEvent(fmt::format("Ad_{}Save2Life", step));
}

void PopupRevival::Revive(int lives) {
  countdown.Kill();
  object->SetActive(false);
  const Ref<MainScene> scene = MainScene::Instance();
  // The scene is put back in play and the lives are granted before PlayerDie runs, so it finds an
  // unfinished game and a player with lives left. Time starts again last, when all of this is in
  // place.
  scene->gameFinished = false;
  scene->useRevival = true;
  const Ref<PlayerInit> player = AllPlayerManager::LocalPlayer();
  player->ChangeNumberLife(lives);
  player->playerControllerScript->PlayerDie(/*fromServer=*/false);
  Time::SetScale(1);
}

// Reached when the countdown runs out or a video closes without its reward.
void PopupRevival::Refuse() {
  object->SetActive(false);
  MainScene::Instance()->ShowDefeat();
}

void PopupRevival::ButtonRetry() {
  SoundManager::PlayClickButton();
  MainScene::Instance()->GiveUp(GameContext::TypeLoadPopupSelectCampaign::Main_Click_Retry);
  // Only a retry logs the lost level here and asks for an advert; going back to the list does
  // neither.
  LevelResult::LogEndLevel(false, "");
  AdvertShows::ShowInterstitial(LocationClickInterstitial::Inter_Btn_RetryRevival);
}

void PopupRevival::BackListLevel() {
  SoundManager::PlayClickButton();
  MainScene::Instance()->GiveUp(GameContext::TypeLoadPopupSelectCampaign::NotShow);
}

}  // namespace korvane
