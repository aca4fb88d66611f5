// The video-gift button at the top of the menus and result screens, and the note that explains its gifts.
#include <fmt/core.h>

#include "app/popups/popup_manager.h"
#include "app/widgets/countdown_label.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "engine/content/schema.h"
#include "engine/time/calendar.h"
#include "engine/ui/label.h"
#include "kit/delay.h"
#include "meta/rewards/pending_claims.h"
#include "meta/videos/video_takes.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"

namespace korvane {

// Glows while the random video gift can be taken, and otherwise says how long that will be.
class PanelBtnVideoGift : public Component {
 public:
  static void Describe(Schema<PanelBtnVideoGift>& s) {
    s.Base<Component>().Fields(FIELD(lTimeToView).Required(), FIELD(fxBtnVideo).Required());
    s.Operations(OP(bVideoTop));
  }

  void OnEnabled() override {
    numUseHourlyRewardMax = CachePvp::sCClientConfig().videoTopMaxShownADay;
    TickAgain();
    videoTaken.Add(this, [this] { TickAgain(); });
  }

  void OnDisabled() override { videoTaken.Remove(this); }

  void OnStarted() override { PendingClaims::OfferLeftOver(this, LeftOverTakeMark()); }

  void bVideoTop() {
    if (!PopupManager::IsSpecialVideoRewardPopupActive()) PopupManager::ShowSpecialVideoRewardPopup();
  }

 private:
  static constexpr int kLevelUnlockGlow = 5;

  // Shows the wait now and ticks on its seconds from here: a take sets a new one between two ticks.
  void TickAgain() {
    ticks.Stop();
    ticks = StartRoutine(CountdownLabel::EachSecond([this] { return UpdateEverySecond(); }));
  }

  // Gives the real time until the shown second changes.
  double UpdateEverySecond() {
    const bool isUsedUp = CacheGame::GetNumUseHourlyRewardOneDay() >= numUseHourlyRewardMax;
    const CountdownLabel::Left counted =
        CountdownLabel::SecondsTo(SornCacheGame::GetNextTimeReward(), Calendar::Now());
    const TimeSpan wait = counted.left;
    const bool isDue = wait <= TimeSpan();
    if (isUsedUp) {
      lTimeToView->SetTerm("video_gift_used_up");
    } else {
      // The server may set an hour or more between two takes, whose hours show too.
      const bool isShort = wait < TimeSpan::FromHours(1);
      lTimeToView->SetText(isDue     ? ""
                           : isShort ? fmt::format("{:02}:{:02}", wait.Minutes(), wait.Seconds())
                                     : CountdownLabel::HoursText(wait));
    }
    fxBtnVideo->SetActive(isDue && !isUsedUp && CacheGame::GetMaxLevel3Difficult() >= kLevelUnlockGlow);
    return counted.untilNext;
  }

  Ref<Label> lTimeToView;
  Ref<Object> fxBtnVideo;
  int numUseHourlyRewardMax = 0;
  RoutineHandle ticks;
};
REGISTER_COMPONENT(PanelBtnVideoGift);
USES_ASSETS("term", "video_gift_used_up");

class PopupVideoReward : public Component {
 public:
  static void Describe(Schema<PopupVideoReward>& s) { s.Base<Component>().Operations(OP(bClose)); }

  void bClose() { PopupManager::HideVideoRewardPopup(); }
};
REGISTER_COMPONENT(PopupVideoReward);

}  // namespace korvane
