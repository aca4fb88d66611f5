#include "app/widgets/countdown_label.h"

#include "engine/text/localization.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using CountdownLabelTest = support::EngineTest;

// A long offer used to read "107:59:59": its days are named, and the clock counts what is left of the last.
TEST_F(CountdownLabelTest, ADayOrMoreIsShownInDaysBeforeTheClock) {
  const struct {
    TimeSpan left;
    std::string_view english;
  } cases[] = {
      {TimeSpan::FromSeconds(5 * 3600 + 12 * 60 + 9), "05:12:09"},
      {TimeSpan::FromDays(1) - TimeSpan::FromSeconds(1), "23:59:59"},
      {TimeSpan::FromDays(1), "1d 00:00:00"},
      {TimeSpan::FromDays(4.5) - TimeSpan::FromSeconds(1), "4d 11:59:59"},
      {TimeSpan::FromSeconds(-30), "00:00:00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CountdownLabel::Text(c.left), c.english);
  Localization::SetLanguage("Spanish");
  EXPECT_EQ(CountdownLabel::Text(TimeSpan::FromDays(4.5) - TimeSpan::FromSeconds(1)), "4 d 11:59:59");
}

}  // namespace
}  // namespace korvane
