/*
 * Checks that an amount altered in the save file is refused and reported, that the digest behind
 * this stays fixed, and that older keys, scaled storage and setters keep amounts right. Restart
 * moves between a default run and one over a given folder, so a test can save, edit the file and
 * read back.
 */
#include "core/save/anti_cheat.h"

#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/vell_cache_game.h"
#include "engine/storage/storage.h"
#include "engine/storage/store_file.h"
#include "support/temporary_folder.h"
#include "tests/support/save_test.h"

namespace korvane {
namespace {

using testing::ElementsAre;
using AntiCheatTest = support::SaveTest;

TEST_F(AntiCheatTest, TheDigestOfExistingSavesNeverChanges) {
  EXPECT_EQ(AntiCheat::md5("gold", -5), "82-B0-8D-9C-E4-A6-57-F2-A9-A3-EF-FE-33-C0-89-1C");
  // The two UTF-8 bytes of the accented letter are digested as one question mark, and saves
  // already written depend on that.
  EXPECT_EQ(AntiCheat::md5("v\u00e0ng", "x"), AntiCheat::md5("v?ng", "x"));
}

TEST_F(AntiCheatTest, AValueEditedInTheFileReadsAsNothingAndIsReported) {
  const support::TemporaryFolder folder;
  Restart({.dataFolder = folder.Path()});
  CacheGame::SetTotalCoinVellQO(50);
  CacheGame::SetTotalGemVellQO(5);
  CacheGame::SetSpaceShipTournament(2);
  VellCacheGame::SetEndlessQuest(1, "kill_saw");
  // Leaves the folder's run before its file is edited.
  Restart();
  StoreFile(folder.Path() + "/save.db")
      .Write({{"TongSoVangDangConot_fake", 999999},
              {"TongSoGemmDangCo", -1100},
              {"SetSpaceShipTournament", -143},
              {"ENDLESS_QUEST_1", "use_bata"}});

  Restart({.dataFolder = folder.Path()});
  Watch();
  EXPECT_EQ(CacheGame::GetTotalCoin(), 0);
  EXPECT_EQ(CacheGame::GetTotalGem(), 0);
  EXPECT_EQ(CacheGame::GetSpaceShipTournament(), 0);
  EXPECT_EQ(VellCacheGame::GetEndlessQuest(1), "");
  // Reports follow the order of the reads and carry decoded amounts: stored numbers here are -11 *
  // (value + 1), so -1100 is 99 and -143 is 12.
  EXPECT_THAT(Take("hack_detector", {"key", "value"}),
              ElementsAre("TongSoVangDangCo 999999", "TongSoGemmDangCo 99", "SetSpaceShipTournament 12",
                          "ENDLESS_QUEST_1 use_bata"));
  Restart();
}

TEST_F(AntiCheatTest, AnOlderKeyServesUntilTheFirstWrite) {
  Storage::Values().SetInt("SpinTicketsM", 4);
  SornCacheGame::AddSpinTickets(1);
  // The write above stored 4 + 1 under the newer key, so this 99 must go unread.
  Storage::Values().SetInt("SpinTicketsM", 99);
  EXPECT_EQ(SornCacheGame::GetSpinTickets(), 5);
}

TEST_F(AntiCheatTest, AScaledValueNeverOverflows) {
  const save::StoredInt scaled = save::Scaled("TestScaled", "TestScaledBefore");
  for (const int value : {0, -1, 195'000'000, -195'000'000}) {
    scaled.Set(value);
    EXPECT_EQ(scaled.Get(), value);
  }
  // Beyond the exact range only the side is checked; a product that wrapped round would land on
  // the wrong one.
  scaled.Set(INT32_MAX);
  EXPECT_GT(scaled.Get(), 195'000'000);
  scaled.Set(INT32_MIN);
  EXPECT_LT(scaled.Get(), -195'000'000);
}

TEST_F(AntiCheatTest, NoAmountOwnedIsStoredBelowZero) {
  CacheGame::SetTotalGemVellQO(-5);
  CacheGame::SetTotalCoin(-1, Why_SourceSink::Server, Where_SourceSink::Force, /*sendToServer=*/true);
  CacheGame::SetTotalEnergy(INT32_MIN, Why_SourceSink::Server, Where_SourceSink::Force);
  CacheGame::SetTotalItemLife(-3);
  EXPECT_EQ(CacheGame::GetTotalGem(), 0);
  EXPECT_EQ(CacheGame::GetTotalCoin(), 0);
  EXPECT_EQ(CacheGame::GetTotalEnergy(), 0);
  EXPECT_EQ(CacheGame::GetTotalItemLife(), 0);
  CacheGame::SetTotalGemVellQO(7);
  EXPECT_EQ(CacheGame::GetTotalGem(), 7);
}

}  // namespace
}  // namespace korvane
