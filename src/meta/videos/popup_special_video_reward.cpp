// Five video offers: a random prize and four of a kind (gold, gems, cards, energy). Each may be taken a few
// times a day with a wait between takes, by the device's clock, and never while the device's date differs
// from the server's. A premium-pack owner takes them without the video.
#include <cmath>

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/countdown_label.h"
#include "core/adverts/video_offer.h"
#include "core/reward_item.h"
#include "core/save/cache_game.h"
#include "core/save/server_clock.h"
#include "core/save/settled_purchases.h"
#include "core/save/sorn_cache_game.h"
#include "engine/base/number_text.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/scene/timers.h"
#include "engine/time/calendar.h"
#include "engine/ui/label.h"
#include "kit/delay.h"
#include "meta/rewards/pending_claims.h"
#include "meta/videos/video_takes.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

using Key = RewardKey;

constexpr float kClaimDelay = 0.6f;
constexpr float kCarouselSeconds = 1.5f;
constexpr float kToastSeconds = 1.5f;
constexpr int kWaitSeconds = 2;
// Bounds on what a left-over take stored: a day's takes, a wait of a week, and its day as ServerClock keeps
// one.
constexpr std::int64_t kMostTakes = 1000;
constexpr std::int64_t kMostWait = 7 * 86400;
constexpr std::int64_t kLastDay = 99991231;
// As many as the saved game names marks.
constexpr size_t kMostLeftOver = 16;

USES_ASSETS("term", "up_to_number", "up_to_number_cards", "item_name_card_replace", "wait",
            "notifi_ads_not_available", "notifi_videoads_wait", "notifi_videoads_tomorrow");

// What each offer reads and stores. The type is that of the fixed-kind roll; -1 for the random offer.
struct Offer {
  int type;
  LocationClickVideo placement;
  int (*getCount)();
  void (*setCount)(int);
  DateTime (*getNext)();
  void (*setNext)(DateTime);
  int SCClientConfig::* minutes;
  int SCClientConfig::* takes;
};

const Offer kOffers[] = {
    {-1, LocationClickVideo::Video_Top_Random, CacheGame::GetNumUseHourlyRewardOneDay,
     CacheGame::SetNumUseHourlyRewardOneDay, SornCacheGame::GetNextTimeReward,
     SornCacheGame::SetNextTimeReward, &SCClientConfig::videoTopCountDown,
     &SCClientConfig::videoTopMaxShownADay},
    {0, LocationClickVideo::Video_Top_Gold, CacheGame::GetNumUseHourlyGoldRewardOneDay,
     CacheGame::SetNumUseHourlyGoldRewardOneDay, SornCacheGame::GetNextTimeRewardGold,
     SornCacheGame::SetNextTimeRewardGold, &SCClientConfig::videoGoldCountDown,
     &SCClientConfig::videoGoldMaxShownADay},
    {1, LocationClickVideo::Video_Top_Gem, CacheGame::GetNumUseHourlyGemRewardOneDay,
     CacheGame::SetNumUseHourlyGemRewardOneDay, SornCacheGame::GetNextTimeRewardGem,
     SornCacheGame::SetNextTimeRewardGem, &SCClientConfig::videoGemCountDown,
     &SCClientConfig::videoGemMaxShownADay},
    {2, LocationClickVideo::Video_Top_Card, CacheGame::GetNumUseHourlyCardRewardOneDay,
     CacheGame::SetNumUseHourlyCardRewardOneDay, SornCacheGame::GetNextTimeRewardCard,
     SornCacheGame::SetNextTimeRewardCard, &SCClientConfig::videoCardCountDown,
     &SCClientConfig::videoCardMaxShownADay},
    {3, LocationClickVideo::Video_Top_Energy, CacheGame::GetNumUseHourlyEnergyRewardOneDay,
     CacheGame::SetNumUseHourlyEnergyRewardOneDay, SornCacheGame::GetNextTimeRewardEnergy,
     SornCacheGame::SetNextTimeRewardEnergy, &SCClientConfig::videoEnergyCountDown,
     &SCClientConfig::videoEnergyMaxShownADay},
};
enum OfferIndex { kRandom, kGold, kGem, kCard, kEnergy, kOfferCount };

// The tiers of a fixed-kind roll: the half-open ranges of each kind, by tier.
struct Tier {
  int gold[2];
  int gem[2];
  int card[2];  // A card tier of one value takes it as the count.
  int energy[2];
};
constexpr Tier kTiers[] = {
    {{1, 1001}, {1, 3}, {1, 1}, {1, 100}},
    {{1001, 2001}, {3, 5}, {2, 2}, {101, 200}},
    {{2001, 5001}, {5, 8}, {3, 5}, {201, 500}},
    {{5001, 10001}, {8, 12}, {5, 7}, {501, 1000}},
    {{10001, 15001}, {12, 16}, {7, 9}, {1001, 1500}},
};

const std::vector<int> kCardKeys = {
    Key::ITEM_CARD_PLANE_GENERAL, Key::ITEM_CARD_PLANE_1,   Key::ITEM_CARD_PLANE_2,
    Key::ITEM_CARD_PLANE_3,       Key::ITEM_CARD_PLANE_4,   Key::ITEM_CARD_PLANE_5,
    Key::ITEM_CARD_PLANE_6,       Key::ITEM_CARD_PLANE_7,   Key::ITEM_CARD_PLANE_8,
    Key::ITEM_CARD_PLANE_9,       Key::ITEM_CARD_PLANE_10,  Key::ITEM_CARD_WINGMAN_GENERAL,
    Key::ITEM_CARD_WINGMAN_1,     Key::ITEM_CARD_WINGMAN_2, Key::ITEM_CARD_WINGMAN_3,
    Key::ITEM_CARD_WINGMAN_4,     Key::ITEM_CARD_WINGMAN_5, Key::ITEM_CARD_WINGMAN_6,
    Key::ITEM_CARD_WINGMAN_7,     Key::ITEM_CARD_WINGMAN_8, Key::ITEM_CARD_WINGMAN_9,
    Key::ITEM_CARD_WING_GENERAL,  Key::ITEM_CARD_WING_1,    Key::ITEM_CARD_WING_2,
    Key::ITEM_CARD_WING_3};

int RoundedUp(int value, int step) {
  return static_cast<int>(std::ceil(static_cast<double>(value) / step)) * step;
}

DateTime NextMidnight() {
  const DateTime now = Calendar::Now();
  return now.AddDays(1) - now.TimeOfDay();
}

}  // namespace

class PopupSpecialVideoReward : public Component {
 public:
  static void Describe(Schema<PopupSpecialVideoReward>& s) {
    s.Base<Component>().Fields(FIELD(lUpTo).Required(), FIELD(lRate).Required(),
                               FIELD(gButtonWatch).Required(), FIELD(gButtonWatchDeactive).Required(),
                               FIELD(lNextVideo).Required(), FIELD(lCard).Required(), FIELD(gCoin).Required(),
                               FIELD(gGem).Required(), FIELD(gCard).Required(), FIELD(listRandom));
    s.Operations(OP(ButtonWatchRandom), OP(ButtonWatchGold), OP(ButtonWatchGem), OP(ButtonWatchCard),
                 OP(ButtonWatchEnergy), OP(ButtonRandomDeactive), OP(ButtonGoldDeactive),
                 OP(ButtonGemDeactive), OP(ButtonCardDeactive), OP(ButtonEnergyDeactive), OP(ButtonInfo),
                 OP(ButtonBack));
  }

  void OnEnabled() override {
    const SCClientConfig config = CachePvp::sCClientConfig();
    for (int offer = 0; offer < kOfferCount; ++offer) {
      takes[offer] = config.*kOffers[offer].takes;
      wait[offer] =
          TimeSpan::FromMinutes(config.*kOffers[offer].minutes) + TimeSpan::FromSeconds(kWaitSeconds);
    }
    const int upTo[] = {0, 10000, 10, 5, 1500};
    // The card offer names its goods in its own line, which a caption on the small picture would cover.
    for (int offer = kGold; offer < kOfferCount; ++offer)
      lUpTo.at(offer)->SetText(Localize(offer == kCard ? "up_to_number_cards" : "up_to_number",
                                        {{"number", GameContext::FormatNumber(upTo[offer])}}));
    lCard->SetText(std::string(Trimmed(Localize("item_name_card_replace", {{"name", ""}}))));
    cntChange = 0;
    DoActionEveryTime(this, kCarouselSeconds, [this] { ChangeIcon(); },
                      {.doOnStart = true, .time = TimeKind::Real});
    TickAgain();
    // A copy of the saved game taken meanwhile, another device's, may have taken the day's videos.
    Online().account.session.loadedProfile.Add(this, [this] { TickAgain(); });
    videoTaken.Add(this, [this] { TickAgain(); });
  }

  void OnDisabled() override {
    Online().account.session.loadedProfile.Remove(this);
    videoTaken.Remove(this);
  }

  void ButtonWatchRandom() { Watch(kRandom); }
  void ButtonWatchGold() { Watch(kGold); }
  void ButtonWatchGem() { Watch(kGem); }
  void ButtonWatchCard() { Watch(kCard); }
  void ButtonWatchEnergy() { Watch(kEnergy); }
  void ButtonRandomDeactive() { Greyed(kRandom); }
  void ButtonGoldDeactive() { Greyed(kGold); }
  void ButtonGemDeactive() { Greyed(kGem); }
  void ButtonCardDeactive() { Greyed(kCard); }
  void ButtonEnergyDeactive() { Greyed(kEnergy); }
  void ButtonInfo() { PopupManager::ShowVideoRewardPopup(); }
  void ButtonBack() { PopupManager::HideSpecialVideoRewardPopup(); }

  // A fixed-kind roll: a tier by the weights, then an amount in the tier's range.
  ItemVolumeKorvaneMail GetRewardFromVideo(int type) const {
    const int roll = Random::Range(0, 101);
    int reached = 0;
    for (size_t tier = 0; tier < listRandom.size() && tier < std::size(kTiers); ++tier) {
      reached += listRandom[tier];
      if (reached < roll) continue;
      const Tier& range = kTiers[tier];
      switch (type) {
        case 0:
          return {Key::ITEM_GOLD, RoundedUp(Random::Range(range.gold[0], range.gold[1]), 100)};
        case 1:
          return {Key::ITEM_GEM, Random::Range(range.gem[0], range.gem[1])};
        case 2: {
          const int count =
              range.card[0] == range.card[1] ? range.card[0] : Random::Range(range.card[0], range.card[1]);
          return {GetKeyCard(), count};
        }
        case 3:
          return {Key::ITEM_ENERGY, RoundedUp(Random::Range(range.energy[0], range.energy[1]), 10)};
        default:
          return {};
      }
    }
    return {};
  }

  static int GetKeyCard() { return Random::Pick(kCardKeys); }

 private:
  // The server's date counts on from the login by the game's own time, which the device's clock does not
  // move: a game that runs on past midnight keeps its offers, and a device's date set ahead still shuts them.
  bool CanRewardNow(int offer) const {
    const Offer& o = kOffers[offer];
    const bool due = o.getNext() - Calendar::Now() <= TimeSpan();
    const bool sameDate = Calendar::Now().Format("dd/MM/yyyy") == ServerClock::Reached().Format("dd/MM/yyyy");
    return due && sameDate && o.getCount() < takes[offer];
  }

  // Shows the offers now and ticks on the seconds of their deadlines from here: one set between two ticks, as
  // by a take, shows at once and changes on its own seconds.
  void TickAgain() {
    ticks.Stop();
    ticks = StartRoutine(CountdownLabel::EachSecond([this] { return UpdateEverySecond(); }));
  }

  // Gives the real time until the next of the shown seconds changes.
  double UpdateEverySecond() {
    double untilNext = 1;
    for (int offer = 0; offer < kOfferCount; ++offer) {
      const Offer& o = kOffers[offer];
      const bool open = CanRewardNow(offer);
      gButtonWatch.at(offer)->SetActive(open);
      gButtonWatchDeactive.at(offer)->SetActive(!open);
      CountdownLabel::Left counted = CountdownLabel::SecondsTo(o.getNext(), Calendar::Now());
      if (!open && o.getCount() >= takes[offer] && counted.left <= TimeSpan()) {
        o.setNext(NextMidnight());
        counted = CountdownLabel::SecondsTo(o.getNext(), Calendar::Now());
      }
      const TimeSpan left = counted.left;
      if (!open) untilNext = std::min(untilNext, counted.untilNext);
      // A moment already past, as when the device's date differs from the server's, waits for nothing; a
      // wait of a day or more counts its hours on.
      lNextVideo.at(offer)->SetText(
          open ? "" : fmt::format("{}: {}", Localize("wait"), CountdownLabel::HoursText(left)));
      lRate.at(offer)->SetText(fmt::format("{}/{}", std::min(o.getCount(), takes[offer]), takes[offer]));
    }
    return untilNext;
  }

  void Watch(int offer) {
    if (SornCacheGame::IsAlreadyPurchasePremiumPack()) {
      gButtonWatch.at(offer)->SetActive(false);
      gButtonWatchDeactive.at(offer)->SetActive(true);
      return Rewarded(offer);
    }
    const VideoOffer video{.placement = kOffers[offer].placement,
                           .owner = kNoOwner,
                           .onRewarded = [self = Ref<PopupSpecialVideoReward>(this), offer] {
                             if (self) self->Rewarded(offer);
                           }};
    if (video.ShowOrExplain(kToastSeconds)) {
      gButtonWatch.at(offer)->SetActive(false);
      gButtonWatchDeactive.at(offer)->SetActive(true);
    }
  }

  // The take is counted and the wait begins at once; the prize follows a moment later, to be claimed. It is
  // stored with the take, so a game that ends before the claim is granted offers it again at the next start.
  void Rewarded(int offer) {
    const Offer& o = kOffers[offer];
    // A copy of the saved game taken during the video, another device's, has taken the day's videos of it.
    if (o.getCount() >= takes[offer]) return Greyed(offer);
    CountTake(offer, takes[offer], wait[offer]);
    const ItemVolumeKorvaneMail item =
        o.type < 0 ? CachePvp::GetRewardFromVideo() : GetRewardFromVideo(o.type);
    PendingClaims::Add(item);
    // A copy of the saved game taken before the claim counts the take too, unless its day's takes are done.
    const int day = ServerClock::Today();
    const ClaimMark mark([offer, most = takes[offer], between = wait[offer], day] {
      return CountTakeOf(day, offer, most, between);
    });
    // A game that ends before the claim pays it at its next start, into a copy that may not count the take;
    // the takes whose claims wait with it are counted there too, each by its own mark.
    std::vector<std::string> left = Split(SornCacheGame::GetVideoGiftPendingTake(), ';');
    std::erase(left, "");
    if (left.size() >= kMostLeftOver) left.erase(left.begin());
    left.push_back(fmt::format("{} {} {} {} {}", mark.Id(), offer, takes[offer],
                               std::lround(wait[offer].TotalSeconds()), day));
    SornCacheGame::SetVideoGiftPendingTake(Join(left, ";"));
    // The take goes to the server at once: a copy that another device takes from there before the claim, or
    // that this game's next start takes while the claim is still left over, counts it.
    PvpUtil::SendUpdatePlayer();
    // The claim pays it, so it needs nothing of this popup, which may have closed by then.
    AfterSeconds(
        kNoOwner, kClaimDelay,
        [item, mark] {
          PopupManager::ShowClaimPopup({item}, Why_SourceSink::Video, Where_SourceSink::Home,
                                       ClaimFrom::Pending, mark);
        },
        TimeKind::Real);
  }

  friend ClaimMark LeftOverTakeMark();

  // A take counted again in a copy of the saved game taken since, which lacks it: only into the day that it
  // was taken on, since a copy of a later day has all of that day's takes, which a take of the day before
  // would shut one of. Whether the copy still offered it: not once its day's takes are done.
  static bool CountTakeOf(int day, int offer, int most, TimeSpan between) {
    if (day != 0 && !ServerClock::IsToday(day)) return true;
    if (kOffers[offer].getCount() >= most) return false;
    CountTake(offer, most, between);
    return true;
  }

  static void CountTake(int offer, int most, TimeSpan between) {
    const Offer& o = kOffers[offer];
    o.setCount(o.getCount() + 1);
    o.setNext(o.getCount() < most ? Calendar::Now() + between : NextMidnight());
    videoTaken.Raise();
  }

  void Greyed(int offer) {
    const bool today = kOffers[offer].getCount() < takes[offer];
    PopupManagerOrlen::ShowTextNotifiToast(
        Localize(today ? "notifi_videoads_wait" : "notifi_videoads_tomorrow"), false, 1.6f);
  }

  void ChangeIcon() {
    const Ref<Object> icons[] = {gCoin, gGem, gCard};
    const int amounts[] = {100000, 1000, 100};
    for (int icon = 0; icon < 3; ++icon)
      icons[icon]->SetActive(icon == cntChange);
    lUpTo.at(kRandom)->SetText(
        Localize("up_to_number", {{"number", GameContext::FormatNumber(amounts[cntChange])}}));
    cntChange = (cntChange + 1) % 3;
  }

  static std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
      text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
      text.remove_suffix(1);
    return text;
  }

  // By offer: random, gold, gem, card, energy.
  std::vector<Ref<Label>> lUpTo;
  std::vector<Ref<Label>> lRate;
  std::vector<Ref<Object>> gButtonWatch;
  std::vector<Ref<Object>> gButtonWatchDeactive;
  std::vector<Ref<Label>> lNextVideo;
  Ref<Label> lCard;
  Ref<Object> gCoin;
  Ref<Object> gGem;
  Ref<Object> gCard;
  std::vector<int> listRandom = {10, 80, 5, 3, 2};
  int takes[kOfferCount] = {5, 3, 3, 3, 3};
  TimeSpan wait[kOfferCount] = {};
  int cntChange = 0;
  RoutineHandle ticks;
};
REGISTER_COMPONENT(PopupSpecialVideoReward);

// The mark of the last take, which a copy names only with every take before it; a copy that lacks it counts
// each take whose mark it lacks, and pays where it could count one.
ClaimMark LeftOverTakeMark() {
  struct Take {
    std::string id;
    int offer = 0;
    int most = 0;
    TimeSpan between;
    // The server's day of the take; 0 where an older game left none.
    int day = 0;
  };
  std::vector<Take> left;
  for (const std::string& each : Split(SornCacheGame::GetVideoGiftPendingTake(), ';')) {
    const std::vector<std::string> words = Split(each, ' ');
    if (words.size() != 4 && words.size() != 5) continue;
    const std::int64_t offer = ParseInt64(words[1]).value_or(-1);
    const std::int64_t most = ParseInt64(words[2]).value_or(0);
    const std::int64_t seconds = ParseInt64(words[3]).value_or(0);
    const std::int64_t day = words.size() == 5 ? ParseInt64(words[4]).value_or(-1) : 0;
    if (offer < 0 || offer >= kOfferCount || most < 0 || most > kMostTakes || seconds < 0 ||
        seconds > kMostWait || day < 0 || day > kLastDay)
      continue;
    left.push_back({words[0], static_cast<int>(offer), static_cast<int>(most),
                    TimeSpan::FromSeconds(static_cast<double>(seconds)), static_cast<int>(day)});
  }
  if (left.empty()) return {};
  std::string last = left.back().id;
  return ClaimMark(std::move(last), [left = std::move(left)] {
    bool offered = false;
    for (const Take& take : left) {
      if (kMarkedClaims.Holds(take.id) ||
          !PopupSpecialVideoReward::CountTakeOf(take.day, take.offer, take.most, take.between))
        continue;
      kMarkedClaims.Add(take.id);
      offered = true;
    }
    return offered;
  });
}

}  // namespace korvane
