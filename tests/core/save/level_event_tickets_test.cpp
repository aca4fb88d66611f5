#include <string>
#include <vector>

#include "core/save/sorn_cache_game.h"
#include "tests/support/save_test.h"

namespace korvane {
namespace {

using Sorn = SornCacheGame;
using LevelEventTicketsTest = support::SaveTest;

// Two level events by their ids; the second began after the first.
constexpr int64_t kFirst = 1'783'000'000;
constexpr int64_t kSecond = kFirst + 86'400;

struct Change {
  enum Kind { Answer, Running, Fly, OlderSave } kind;
  // The event that an answer or the running event names (0: none), or the count of an older save.
  int64_t value = 0;
};

struct Case {
  std::string name;
  std::vector<Change> changes;
  int first = 0;  // What a Start flies in each event.
  int second = 0;
  int kept = 0;  // All that the save keeps.
};

// A ticket that the server took waits for a Start of the event that it was taken for, and only that.
TEST_F(LevelEventTicketsTest, KeptForTheirEvent) {
  const std::vector<Case> cases = {
      {"a late answer's ticket, its event running",
       {{Change::Answer, kFirst}, {Change::Running, kFirst}},
       1,
       0,
       1},
      {"its event ended and the next runs", {{Change::Answer, kFirst}, {Change::Running, kSecond}}, 0, 0, 0},
      {"its event ended and none runs", {{Change::Answer, kFirst}, {Change::Running, 0}}, 0, 0, 0},
      {"taken for the next event",
       {{Change::Answer, kFirst}, {Change::Answer, kFirst}, {Change::Answer, kSecond}},
       0,
       1,
       1},
      {"sent again for an event that ended before the kept one began",
       {{Change::Answer, kSecond}, {Change::Answer, kFirst}},
       0,
       1,
       1},
      {"one of two flown", {{Change::Answer, kFirst}, {Change::Answer, kFirst}, {Change::Fly}}, 1, 0, 1},
      {"the last flown", {{Change::Answer, kFirst}, {Change::Fly}, {Change::Answer, kSecond}}, 0, 1, 1},
      {"an older save's, which name no event, until one runs", {{Change::OlderSave, 2}}, 0, 0, 2},
      {"an older save's, taken by the event that runs",
       {{Change::OlderSave, 2}, {Change::Running, kFirst}},
       2,
       0,
       2},
      {"an older save's, when none runs", {{Change::OlderSave, 2}, {Change::Running, 0}}, 0, 0, 0},
      {"an older save's, and an answer that names its event",
       {{Change::OlderSave, 1}, {Change::Answer, kSecond}},
       0,
       2,
       2},
      {"an answer kept by an older server, which names no event",
       {{Change::Answer, kFirst}, {Change::Answer, 0}, {Change::Running, kFirst}},
       2,
       0,
       2},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    Sorn::SetLevelEventTicketsTaken(0);
    Sorn::SetLevelEventTicketsEvent("");
    for (const Change& change : each.changes) {
      switch (change.kind) {
        case Change::Answer:
          Sorn::KeepLevelEventTicket(change.value);
          break;
        case Change::Running:
          Sorn::KeepLevelEventTicketsOf(change.value);
          break;
        case Change::Fly:
          Sorn::FlyLevelEventTicket();
          break;
        case Change::OlderSave:
          Sorn::SetLevelEventTicketsTaken(static_cast<int>(change.value));
          break;
      }
    }
    EXPECT_EQ(Sorn::LevelEventTicketsTakenFor(kFirst), each.first);
    EXPECT_EQ(Sorn::LevelEventTicketsTakenFor(kSecond), each.second);
    EXPECT_EQ(Sorn::GetLevelEventTicketsTaken(), each.kept);
  }
}

}  // namespace
}  // namespace korvane
