// A short-lived offer after a campaign level: a few gifts for a video. They depend on the player's world,
// and change with each offer taken today.
#include <fmt/core.h>

#include <map>

#include "core/adverts/video_offer.h"
#include "core/named_popups.h"
#include "core/popups_by_name.h"
#include "core/rewards/item_reward_show.h"
#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/sound/sound_manager.h"
#include "core/tables/reward_sheets.h"
#include "core/toast.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/scene/popups/level_result.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr LevelResult::CountTiming kCountdown{.delay = 0.2f, .seconds = 15};
constexpr int kOffersPerWorld = 5;

// Of the gift types that this offer can hold.
const std::map<std::string_view, std::string_view> kIcons = {
    {"Life", "icon_dailyquest_life"}, {"Gold", "icon_coin"},           {"PowerUp", "icon_dailyquest_powerup"},
    {"Gem", "icon_daily_quest_gem"},  {"EMP", "icon_dailyquest_time"}, {"BoxCard1", "card_R"},
    {"BoxCard2", "card_R"},           {"BoxCard3", "card_R"},          {"BoxCard4", "card_R"}};

const GiftListRow& OfferOf(int world, int show) {
  return EndGameVideoRewardSheet::Get(fmt::format("World{}Show{}", world, show));
}

// The saved game, from a file or the server's copy, may hold any counts: the turn goes round the five offers
// whatever their sign or size.
const GiftListRow& CurrentOffer() {
  const int64_t turn =
      int64_t{CacheGame::GetNumUseVideoEndGameOneDay()} + CacheGame::GetIndexRandomVideoEndGameFirst();
  const int64_t show = (turn % kOffersPerWorld + kOffersPerWorld) % kOffersPerWorld + 1;
  return OfferOf(CacheGame::GetCurrentWorld(), static_cast<int>(show));
}

void CheckOffer(const GiftListRow& offer, size_t slots) {
  if (offer.typeGiftList.size() < slots || offer.numGiftList.size() < slots)
    Log::Fault("The video offer {} has fewer than {} gifts", offer.NAME_ID, slots);
  for (const std::string& type : offer.typeGiftList) {
    if (!kIcons.contains(type)) Log::Fault("The video offer {} cannot give \"{}\"", offer.NAME_ID, type);
  }
}

}  // namespace

USES_ASSETS("sprite", "icon_dailyquest_{life,powerup,time}", "icon_daily_quest_gem", "card_R");
USES_ASSETS("term", "notifi_comeback_tomorrow");

class PopupEndGameVideo : public Component {
 public:
  static void Describe(Schema<PopupEndGameVideo>& s) {
    s.Base<Component>().Fields(FIELD(lTime).Required(), FIELD(listItemReward).Required());
    s.Operations(OP(ButtonVideoAds), OP(ButtonClose));
  }

  void OnEnabled() override {
    offer = CurrentOffer();
    countdown = LevelResult::CountDown(lTime, kCountdown).OnComplete(this, [this] { ButtonClose(); });
    ShowGiftInReward();
    // A copy of the saved game taken meanwhile, another device's, may be in another world, or have watched
    // the day's videos: the gifts that the video pays are the copy's, and once they are all watched the offer
    // goes, or, its video already playing, pays nothing when it ends.
    Online().account.session.loadedProfile.Add(this, [this] {
      if (!isWatching && !LevelResult::HasEndGameVideosLeft()) return ButtonClose();
      offer = CurrentOffer();
      ShowGiftInReward();
    });
  }

  void OnDisabled() override {
    countdown.Kill();
    isWatching = false;
    Online().account.session.loadedProfile.Remove(this);
  }

  void ButtonVideoAds() {
    SoundManager::PlayClickButton();
    if (SornCacheGame::IsAlreadyPurchasePremiumPack()) return CallBackFinishVideoAds();
    const VideoOffer video{.placement = LocationClickVideo::Video_RandomEndgame,
                           .owner = this,
                           .onRewarded = [this] { CallBackFinishVideoAds(); },
                           .onClosed = [this] { ButtonClose(); }};
    if (video.ShowOrExplain()) {
      countdown.Kill();
      isWatching = true;
    }
  }

  size_t SlotCount() const { return listItemReward.size(); }

  void ButtonClose() { PopupsByName::Hide(NamedPopups::VideoEndgame); }

 private:
  void ShowGiftInReward() {
    for (size_t i = 0; i < listItemReward.size(); ++i) {
      const Ref<ItemRewardShow> slot = listItemReward[i];
      const int count = offer.numGiftList.at(i);
      slot->lNumItem->SetNumber(count);
      slot->lNumItem->object->SetActive(count >= 0);
      const auto icon = kIcons.find(offer.typeGiftList.at(i));
      if (icon != kIcons.end()) slot->sItem->SetSprite(icon->second);
    }
  }

  void CallBackFinishVideoAds() {
    // A copy of the saved game taken during the video, another device's, has watched the day's videos.
    if (!LevelResult::HasEndGameVideosLeft()) {
      Toast::Show(Localize("notifi_comeback_tomorrow"));
      return ButtonClose();
    }
    const int gifts = std::ssize(listItemReward);
    const auto showLastGift = PopupsByName::OpenItemReward(gifts);
    for (int i = 0; i < gifts; ++i) {
      const std::string& type = offer.typeGiftList.at(i);
      if (!kIcons.contains(type)) continue;
      GameContext::AddGiftToPlayer(type == "EMP" ? "ActiveSkill" : type, offer.numGiftList.at(i),
                                   /*displayImmediately=*/true, Why_SourceSink::Video,
                                   Where_SourceSink::EndGame);
      showLastGift(i + 1);
    }
    CacheGame::SetNumUseVideoEndGameOneDay(BoundedSum(CacheGame::GetNumUseVideoEndGameOneDay(), 1));
    ButtonClose();
  }

  Ref<Label> lTime;
  std::vector<Ref<ItemRewardShow>> listItemReward;
  GiftListRow offer;
  Tween countdown;
  bool isWatching = false;
};
REGISTER_COMPONENT(PopupEndGameVideo);

// A misspelt gift would silently grant nothing.
CONTENT_CHECK {
  const size_t slots = Template::Named("popups/video_endgame").GetComponent<PopupEndGameVideo>()->SlotCount();
  for (int world = 1; world <= GameContext::TOTAL_LEVEL / CacheGame::kLevelsPerWorld; ++world) {
    for (int show = 1; show <= kOffersPerWorld; ++show)
      CheckOffer(OfferOf(world, show), slots);
  }
}

}  // namespace korvane
