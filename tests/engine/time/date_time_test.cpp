#include "engine/time/date_time.h"

#include "engine/content/schema.h"
#include "engine/time/calendar.h"
#include "engine/time/countdown.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

TEST(DateTime, ReadsAndWritesPatterns) {
  const DateTime time = DateTime::Parse("29/02/2020 00:05:09").value();
  EXPECT_EQ(time.EpochMilliseconds(), 1582934709000);
  EXPECT_EQ(time.DayOfWeek(), 6);
  EXPECT_EQ(time.Format("hh:mm dd-MM"), "12:05 29-02");
  EXPECT_EQ(time.AddDays(1).AddHours(13).Format(), "01/03/2020 13:05:09");
  EXPECT_EQ(DateTime().AddSeconds(-1).Format(), "31/12/1969 23:59:59");
  for (const char* text : {"", "29/02/2021 00:00:00", "01/13/2020 00:00:00", "01/01/2020 24:00:00",
                           "01-01-2020 00:00:00", "+1/01/2020 00:00:00", "01/01/0000 00:00:00"}) {
    EXPECT_FALSE(DateTime::Parse(text)) << text;
  }
}

TEST(DateTime, AbsurdValuesStopAtTheEndsOfTime) {
  EXPECT_EQ(DateTime::FromEpochMilliseconds(INT64_MAX).AddDays(1e300).Format(), "31/12/9999 23:59:59");
  EXPECT_EQ(DateTime::FromEpochMilliseconds(INT64_MIN).Format(), "01/01/0001 00:00:00");
}

TEST(DateTime, ASpanCountsDown) {
  const TimeSpan left = DateTime(2026, 1, 2, 3, 4, 5) - DateTime(2026, 1, 1);
  EXPECT_EQ(left.Days(), 1);
  EXPECT_EQ(left.ClockText(), "27:04:05");
  EXPECT_EQ((-left).ClockText(), "00:00:00");
}

using CalendarTest = support::EngineTest;

TEST_F(CalendarTest, AdvancesWithFramesAndStartsEachRunAlike) {
  const DateTime start = Calendar::Now();
  Step(120);
  Calendar::Move(TimeSpan::FromDays(1));
  EXPECT_EQ(Calendar::Now(), start.AddDays(1).AddSeconds(2));
  Restart();
  EXPECT_EQ(Calendar::Now(), start);
}

// A countdown goes by the frames and the spans that the window skipped: a calendar moved either way neither
// ends nor lengthens it.
TEST_F(CalendarTest, ACountdownIgnoresTheCalendarMoving) {
  Countdown countdown;
  countdown.Start(120);
  EXPECT_EQ(countdown.SecondsLeft(), 120);
  Step(30);
  EXPECT_EQ(countdown.SecondsLeft(), 120);
  for (const double days : {1.0, -3.0}) {
    Calendar::Move(TimeSpan::FromDays(days));
    Step(30);
  }
  EXPECT_EQ(countdown.SecondsLeft(), 119);
  Countdown::Skip(19);
  EXPECT_EQ(countdown.SecondsLeft(), 100);
  Step(100 * 60);
  EXPECT_EQ(countdown.SecondsLeft(), 0);
  Step(61);
  EXPECT_EQ(countdown.SecondsLeft(), -1);
}

class Runner : public Component {};

// A count shows each second the seconds left then, ends once its 0 has stood a second, and ends on 0 also
// when the window skipped past its end: it stopped on the last second shown before the skip. A skip of part
// of a second moves the count's seconds with it, which went on being read on the seconds before the skip.
TEST_F(CalendarTest, ACountDownShowsEachSecondsLeftAndEndsOnZero) {
  const Ref<Runner> runner = Object::Create("Runner")->AddComponent<Runner>();
  const struct {
    double skip;
    float seconds;
    std::vector<int64_t> shown;
  } cases[] = {{0, 3.9f, {3, 2, 1, 0}}, {1, 2.9f, {3, 1, 0}}, {0.5, 3.3f, {3, 2, 1, 0}}, {10, 0.9f, {3, 0}}};
  for (const auto& c : cases) {
    std::vector<int64_t> shown;
    const RoutineHandle count =
        runner->StartRoutine(CountDown(3, [&shown](int64_t left) { shown.push_back(left); }));
    Step();
    Countdown::Skip(c.skip);
    StepSeconds(c.seconds);
    EXPECT_TRUE(count.IsRunning()) << c.skip;
    StepSeconds(0.2f);
    EXPECT_FALSE(count.IsRunning()) << c.skip;
    EXPECT_EQ(shown, c.shown) << c.skip;
  }
}

}  // namespace
}  // namespace engine
