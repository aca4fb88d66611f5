// A pay made at once is made again in a copy of the saved game taken before the server held it, once, and
// only in a copy of the account that it paid.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/save/claim_mark.h"
#include "core/save/player_data_util.h"
#include "core/save/settled_purchases.h"
#include "core/save/stored_value.h"
#include "meta/rewards/unheld_pays.h"
#include "online/cache_pvp.h"
#include "online/protocol/sync_messages.h"
#include "online/state/online_state.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

class UnheldPaysTest : public support::EngineTest {
 protected:
  // A copy as another device's upload left it, before the pay.
  static void TakeCopy(const PlayerProfileData& copy) {
    PlayerDataUtil::Restore(copy);
    UnheldPays::FollowCopy();
  }
};

TEST_F(UnheldPaysTest, APayIsMadeAgainOnceInACopyOfItsOwnAccountThatLacksIt) {
  CachePvp::SetCode("100001");
  const PlayerProfileData before = PlayerDataUtil::GetPlayerProfileData();
  int made = 0;
  UnheldPays::Add([&made] { return ++made > 0; });
  const PlayerProfileData paid = PlayerDataUtil::GetPlayerProfileData();
  TakeCopy(before);
  EXPECT_EQ(made, 1);
  // The copy that names its mark, as this game's next upload does, holds it.
  TakeCopy(paid);
  TakeCopy(PlayerDataUtil::GetPlayerProfileData());
  EXPECT_EQ(made, 1);
}

// A sign-in to another account takes that account's copy, which owes the pay nothing, and whose uploads tell
// nothing of this account's copy; the sign-in back takes this account's copy, which still lacks it.
TEST_F(UnheldPaysTest, APayWaitsThroughASignInToAnotherAccountAndBack) {
  CachePvp::SetCode("100001");
  const PlayerProfileData before = PlayerDataUtil::GetPlayerProfileData();
  int made = 0;
  UnheldPays::Add([&made] { return ++made > 0; });
  CachePvp::SetCode("100002");
  TakeCopy(before);
  EXPECT_EQ(made, 0);
  SCUpdatePlayer answered;
  answered.sequence = CachePvp::sequence() + 100;
  Online().account.session.playerUpdated.Raise(answered);
  CachePvp::SetCode("100001");
  TakeCopy(before);
  EXPECT_EQ(made, 1);
}

// Pays made offline wait for the login's upload however many they are: a copy of another device's that the
// login takes instead lacks each.
TEST_F(UnheldPaysTest, EveryPayMadeOfflineIsMadeAgainInACopyThatLacksThem) {
  CachePvp::SetCode("100001");
  const PlayerProfileData before = PlayerDataUtil::GetPlayerProfileData();
  constexpr int kPays = 40;
  std::vector<int> made(kPays, 0);
  for (int each = 0; each < kPays; ++each)
    UnheldPays::Add([&made, each] { return ++made[each] > 0; });
  TakeCopy(before);
  EXPECT_THAT(made, testing::Each(1));
}

// A copy of this game's saved game whose later marks, claims marked since, pushed the pay's out at the bound
// holds the pay; a copy that names none of them lacks it.
TEST_F(UnheldPaysTest, AMarkPushedOutByLaterOnesIsHeld) {
  CachePvp::SetCode("100001");
  const PlayerProfileData before = PlayerDataUtil::GetPlayerProfileData();
  int made = 0;
  UnheldPays::Add([&made] { return ++made > 0; });
  for (int each = 0; each < kMarkedClaims.kept; ++each)
    ClaimMark([] { return true; });
  const PlayerProfileData pushedOut = PlayerDataUtil::GetPlayerProfileData();
  TakeCopy(before);
  EXPECT_EQ(made, 1);
  TakeCopy(pushedOut);
  EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

save::StoredText KeptByTest() {
  return save::GuardedText("unheldPaysTestKept");
}
std::vector<std::string> keptPaid;
bool PayKeptByTest(const std::vector<std::string>& words) {
  keptPaid.push_back(words[0]);
  return true;
}

// Pays that a run before kept, "MARK ACCOUNT SEQUENCE", each go to the first copy of their own account:
// another account's copy, and its uploads, leave them waiting.
TEST_F(UnheldPaysTest, PaysKeptByARunBeforeWaitForACopyOfTheirOwnAccount) {
  keptPaid.clear();
  CachePvp::SetCode("100001");
  const PlayerProfileData copy = PlayerDataUtil::GetPlayerProfileData();
  KeptByTest().Set("first 100001 4;second 100001 3");
  UnheldPays::FollowKept(KeptByTest, 2, PayKeptByTest);
  EXPECT_THAT(keptPaid, testing::IsEmpty());
  CachePvp::SetCode("100002");
  PlayerDataUtil::Restore(copy);
  Online().account.session.loadedProfile.Raise();
  SCUpdatePlayer answered;
  answered.sequence = 100;
  Online().account.session.playerUpdated.Raise(answered);
  EXPECT_THAT(keptPaid, testing::IsEmpty());
  CachePvp::SetCode("100001");
  PlayerDataUtil::Restore(copy);
  Online().account.session.loadedProfile.Raise();
  EXPECT_THAT(keptPaid, testing::ElementsAre("first", "second"));
  EXPECT_EQ(KeptByTest().Get(), "");
}

}  // namespace
}  // namespace korvane
