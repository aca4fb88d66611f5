/*
 * Kills a trading process again and again and checks that the save it leaves holds only whole
 * trades. The parent forks a trader, waits on a pipe until it has started, lets it live for a
 * moment, sends SIGKILL and opens the same folder itself. Levels add up from one kill to the next.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "core/save/cache_game.h"
#include "engine/base/random.h"
#include "engine/scene/run.h"
#include "engine/storage/storage.h"
#include "support/temporary_folder.h"

namespace korvane {
namespace {

constexpr int kKills = 200;
constexpr int kGold = 100'000'000;
constexpr int kPrice = 7;
constexpr int kLongestLifeMicroseconds = 5'000;

// Now and then it asks for a flush between the price and the goods, as a gold report does.
void Trade(engine::Run& run, bool flushes) {
  const int level = CacheGame::GetSpaceShipLevel(1);
  // Keeps gold at kGold - kPrice * level once the level below is stored: the first trade leaves
  // 99,999,993 and level 1.
  CacheGame::SetTotalCoinVellQO((level == 0 ? kGold : CacheGame::GetTotalCoin()) - kPrice);
  if (flushes || level % 16 == 0) engine::Storage::Values().Flush();
  CacheGame::SetSpaceShipLevel(1, level + 1);
  run.Step();
}

// A warm trader's life counts from its first saved trade, so that a slow machine is killed in mid-trade too.
[[noreturn]] void TradeUntilKilled(const std::string& folder, bool warm, int startedPipe) {
  engine::Run run({.dataFolder = folder});
  if (warm) Trade(run, true);
  close(startedPipe);
  while (true)
    Trade(run, false);
}

void KillATrader(const std::string& folder, bool warm, std::chrono::microseconds life) {
  int started[2];
  ASSERT_EQ(pipe(started), 0);
  const pid_t trader = fork();
  ASSERT_GE(trader, 0);
  if (trader == 0) TradeUntilKilled(folder, warm, started[1]);

  // The read below ends only when every write end is closed, so the parent must drop its own copy
  // first.
  close(started[1]);
  char nothing;
  EXPECT_EQ(read(started[0], &nothing, 1), 0);
  close(started[0]);
  std::this_thread::sleep_for(life);
  kill(trader, SIGKILL);
  int status = 0;
  waitpid(trader, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST(SavedGameKill, GoldAndLevelsAlwaysAgree) {
  const support::TemporaryFolder folder(support::TemporaryFolder::Place::Memory);
  engine::RandomStream moments(1);
  int level = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const bool warm = kill % 2 == 1;
    KillATrader(folder.Path(), warm, std::chrono::microseconds(moments.Range(0, kLongestLifeMicroseconds)));

    const engine::Run restart({.dataFolder = folder.Path()});
    ASSERT_FALSE(engine::Storage::TakeProblem());
    ASSERT_GE(CacheGame::GetSpaceShipLevel(1), level);
    level = CacheGame::GetSpaceShipLevel(1);
    // Level 0 means that no trade was saved, so the new game's 1000 gold must still be there.
    ASSERT_EQ(CacheGame::GetTotalCoin(), level == 0 ? 1000 : kGold - kPrice * level) << "kill " << kill;
  }
  // Each of the 100 warm traders saves at least one trade before it can be killed.
  EXPECT_GE(level, kKills / 2);
}

}  // namespace
}  // namespace korvane
