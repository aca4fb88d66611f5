#include "app/widgets/countdown_label.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "core/save/server_clock.h"
#include "engine/text/localization.h"
#include "engine/time/calendar.h"
#include "engine/time/countdown.h"
#include "engine/ui/label.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using CountdownLabelTest = support::EngineTest;

// A long offer used to read "107:59:59": its days are named, and the clock counts what is left of the last;
// an offer whose clock has a field of days writes them before the clock.
TEST_F(CountdownLabelTest, ADayOrMoreIsShownInDaysBeforeTheClock) {
  const struct {
    TimeSpan left;
    std::string_view english;
    std::string_view daysAsField;
  } cases[] = {
      {TimeSpan::FromSeconds(5 * 3600 + 12 * 60 + 9), "05:12:09", "05:12:09"},
      {TimeSpan::FromDays(1) - TimeSpan::FromSeconds(1), "23:59:59", "23:59:59"},
      {TimeSpan::FromDays(1), "1d 00:00:00", "01:00:00:00"},
      {TimeSpan::FromDays(4.5) - TimeSpan::FromSeconds(1), "4d 11:59:59", "04:11:59:59"},
      {TimeSpan::FromSeconds(-30), "00:00:00", "00:00:00"},
      // A long event's: a field of days past 99 is grouped as any count is.
      {TimeSpan::FromDays(100), "100d 00:00:00", "100:00:00:00"},
      {TimeSpan::FromDays(1460), "1.460d 00:00:00", "1.460:00:00:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CountdownLabel::Text(c.left), c.english);
    EXPECT_EQ(CountdownLabel::DaysClockText(c.left), c.daysAsField);
  }
  Localization::SetLanguage("Spanish");
  EXPECT_EQ(CountdownLabel::Text(TimeSpan::FromDays(4.5) - TimeSpan::FromSeconds(1)), "4 d 11:59:59");
}

// The server's seconds are kept as they stand up to what a span shows; beyond it they are cut, so that the
// device's clock added to them stays within 64 bits.
TEST_F(CountdownLabelTest, TheServersSecondsAreKeptUpToWhatASpanShows) {
  const std::vector<std::pair<int64_t, int64_t>> cases = {
      {0, 0},
      {-30, -30},
      {7384, 7384},
      {3'000'000'000, 3'000'000'000},
      {int64_t{30000} * 86400, int64_t{30000} * 86400},
  };
  for (const auto& [seconds, kept] : cases)
    EXPECT_EQ(CountdownLabel::ShownSeconds(seconds), kept) << seconds;
  const int64_t longest = CountdownLabel::ShownSeconds(std::numeric_limits<int64_t>::max());
  EXPECT_GT(longest, int64_t{3'000'000'000} * 100);
  EXPECT_LT(longest, std::numeric_limits<int64_t>::max() / 2);
  EXPECT_EQ(CountdownLabel::ShownSeconds(std::numeric_limits<int64_t>::min()), -longest);
}

// Each screen's countdown names its time in its own colour: the card shop's restock and the card pack's sale
// in yellow, the others in gold.
TEST_F(CountdownLabelTest, EachCountdownShowsItsTimeInItsColour) {
  const struct {
    std::string_view yaml;
    std::string_view path;
    std::string_view colour;
  } cases[] = {
      {"{extends: ui/countdown}", "", "[f7bc3e]"},
      {"{extends: shop/random_cards}", "lResetTime", "[FFFF00FF]"},
      {"{extends: popups/card_pack}", "lCountdownPopupCardPack", "[FFFF00FF]"},
  };
  for (const auto& c : cases) {
    const Ref<Object> shown = Spawn(c.yaml);
    const Ref<Object> time = c.path.empty() ? shown : shown->FindDescendant(c.path);
    ASSERT_TRUE(time) << c.yaml;
    // Shown whether the shop is online or not.
    for (Ref<Object> up = time; up; up = up->Parent())
      up->SetActive(true);
    time->GetComponent<CountdownLabel>()->CountTo(Calendar::Now().AddSeconds(3600));
    EXPECT_THAT(time->GetComponent<Label>()->Text(),
                testing::HasSubstr(std::string(c.colour) + "01:00:00[-]"))
        << c.yaml;
  }
}

// Given between two of its seconds, a countdown shows at each frame the whole seconds left then, rounded up
// as the server's are, and runs its action in the frame that the time is up. It ticked on the seconds since
// it was enabled: each second showed late by as much, the action came as late, and a deadline's last second
// read 0 before it was up.
TEST_F(CountdownLabelTest, ACountdownShowsEachSecondAsItComes) {
  const struct {
    std::string_view name;
    double seconds;
    std::function<void(CountdownLabel&, std::function<void()>)> count;
    bool calendar = false;
  } cases[] = {
      {"deadline", 2.5,
       [](CountdownLabel& label, std::function<void()> done) {
         label.CountTo(Calendar::Now().AddSeconds(2.5), std::move(done));
       },
       true},
      {"server's deadline", 2.5,
       [](CountdownLabel& label, std::function<void()> done) {
         ServerClock::Set("05/03/2026 08:00:00");
         label.CountToServerTime(ServerClock::Counted().AddSeconds(2.5), std::move(done));
       }},
      {"server's seconds", 3,
       [](CountdownLabel& label, std::function<void()> done) { label.CountFor(3, std::move(done)); }},
  };
  for (const auto& c : cases) {
    const Ref<Object> shown = Spawn("{extends: ui/countdown}");
    StepSeconds(0.3f);
    int expired = 0;
    c.count(*shown->GetComponent<CountdownLabel>(), [&expired] { ++expired; });
    std::vector<std::string> wrong;
    for (int frame = 0; frame <= 4 * 60; ++frame) {
      const std::string text = shown->GetComponent<Label>()->Text();
      // As of this frame, or of the one before for the calendar, which the frame moves on at its end.
      const auto shows = [&](double lag) {
        const double left = c.seconds - frame / 60.0 + lag;
        const auto whole = std::max<int64_t>(static_cast<int64_t>(std::ceil(left - 1e-3)), 0);
        return text.find(CountdownLabel::Text(TimeSpan::FromSeconds(static_cast<double>(whole)))) !=
                   std::string::npos &&
               expired == (left <= 1e-3 ? 1 : 0);
      };
      if (!shows(0) && !(c.calendar && shows(1.0 / 60)))
        wrong.push_back(fmt::format("frame {}: {} expired {}", frame, text, expired));
      Step();
    }
    EXPECT_THAT(wrong, testing::IsEmpty()) << c.name;
    shown->Destroy();
  }
}

}  // namespace
}  // namespace korvane
