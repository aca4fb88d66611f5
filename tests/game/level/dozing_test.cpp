#include "engine/platform/dozing.h"

#include "engine/platform/frame_pacer.h"
#include "tests/game/level/level_fixture.h"

namespace korvane {
namespace {

using namespace std::chrono_literals;

// What a picture costs on a machine without a graphics card.
constexpr std::chrono::milliseconds kPictureCost{63};
constexpr int kSecondsLeftAlone = 20;

class DozingTest : public LevelFixture {
 protected:
  // Plays the game without input as the window does, each picture taking its cost from the frames, and gives
  // the pictures a second of the game's clock: in its first 8 s, then in the 12 s after.
  std::pair<double, double> PicturesASecond() {
    using Clock = Dozing::Clock;
    Clock::time_point wall;
    Dozing dozing(wall);
    FramePacer pacer(wall);
    const double start = Time::Now(TimeKind::Real);
    std::array<int, kSecondsLeftAlone> pictures{};
    while (true) {
      wall = std::max(wall, pacer.NextFrame());
      Step(pacer.TakeDueFrames(wall));
      const double second = Time::Now(TimeKind::Real) - start;
      if (second >= kSecondsLeftAlone) break;
      if (!dozing.IsPictureDue(wall, false, Run::IsAwake())) continue;
      ++pictures.at(static_cast<size_t>(second));
      dozing.Painted(wall, kPictureCost);
      wall += kPictureCost;
    }
    const auto quiet = std::chrono::duration<double>(Dozing::kQuietBeforeDozing).count();
    const auto split = pictures.begin() + static_cast<int>(quiet);
    return {std::accumulate(pictures.begin(), split, 0.0) / quiet,
            std::accumulate(split, pictures.end(), 0.0) / (kSecondsLeftAlone - quiet)};
  }
};

TEST_F(DozingTest, AFightLeftAlonePaintsAsOftenAsAtFirstAndAStillScreenDozes) {
  enum class Screen { Fight, PausedFight, Menu };
  const std::pair<Screen, bool> cases[] = {
      {Screen::Fight, false},
      {Screen::PausedFight, true},
      {Screen::Menu, true},
  };
  for (const auto& [screen, dozes] : cases) {
    Restart();
    if (screen != Screen::Menu) StartLevel({"enemy: enemies/grub, path: paths/descend, count: 30, every: 1"});
    if (screen == Screen::PausedFight) Time::SetScale(0);
    const auto [atFirst, leftAlone] = PicturesASecond();
    const int kind = static_cast<int>(screen);
    EXPECT_GT(atFirst, 10) << kind;
    if (dozes) {
      EXPECT_LT(leftAlone, atFirst / 2) << kind;
    } else {
      EXPECT_GE(leftAlone, atFirst * 0.95) << kind;
    }
  }
}

}  // namespace
}  // namespace korvane
