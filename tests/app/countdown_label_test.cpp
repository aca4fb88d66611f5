#include "app/widgets/countdown_label.h"

#include <gmock/gmock.h>

#include <limits>
#include <utility>
#include <vector>

#include "engine/text/localization.h"
#include "engine/time/calendar.h"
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

}  // namespace
}  // namespace korvane
