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
#include "support/temporary_folder.h"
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

namespace korvane {
namespace {

save::StoredText KindKeptByTest() {
  return save::GuardedText("unheldPaysTestKind");
}
std::vector<std::vector<std::string>> madeAgain;
bool MakeAgainByTest(const std::vector<std::string>& words) {
  madeAgain.push_back(words);
  return true;
}
const bool keepsKindByTest = UnheldPays::KeepsKind(KindKeptByTest, MakeAgainByTest);

// A pay that its words make again (a lucky box's opening, a star chest, a login day, a quests' box) is kept
// on the device: the game killed before the server held it, the next run makes it again from its words, once,
// in the first copy of its account that lacks its mark, and not in one that names it; the run that paid makes
// it once too. It was held by the run alone, so that the copy that the next login took lost what was paid.
TEST_F(UnheldPaysTest, APayKeptByItsWordsIsMadeAgainOnceAfterAKill) {
  const std::vector<std::string> words = {"3", "Gold:500", "Engine:2:1:3"};
  struct Case {
    const char* what;
    bool named;
    bool killed;
    size_t made;
  };
  for (const auto& [what, named, killed, made] : {
           Case{"killed, a copy that lacks it", false, true, 1},
           Case{"killed, a copy that names it", true, true, 0},
           Case{"the same run, a copy that lacks it", false, false, 1},
       }) {
    SCOPED_TRACE(what);
    const support::TemporaryFolder folder;
    Restart({.dataFolder = folder.Path()});
    CachePvp::SetCode("100001");
    const std::string code = CachePvp::Code();
    const PlayerProfileData before = PlayerDataUtil::GetPlayerProfileData();
    UnheldPays::AddKept(KindKeptByTest, MakeAgainByTest, words);
    const PlayerProfileData paid = PlayerDataUtil::GetPlayerProfileData();
    if (killed) {
      Restart({.dataFolder = folder.Path()});
      UnheldPays::FollowKeptKinds();
    }
    ASSERT_EQ(CachePvp::Code(), code);
    madeAgain.clear();
    PlayerDataUtil::Restore(named ? paid : before);
    UnheldPays::FollowCopy();
    Online().account.session.loadedProfile.Raise();
    EXPECT_EQ(madeAgain.size(), made);
    if (made > 0) EXPECT_EQ(madeAgain.front(), words);
  }
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

// A kept pay whose mark the marks of a later run pushed out of the saved game at the bound: that run's
// upload, which another device took and uploaded, holds it, and the copy that a run after takes names those
// later marks alone. It was judged among the marks of its own run only, and paid again.
TEST_F(UnheldPaysTest, AKeptPayWhoseMarkALaterRunPushedOutIsHeld) {
  const support::TemporaryFolder folder;
  Restart({.dataFolder = folder.Path()});
  CachePvp::SetCode("100001");
  UnheldPays::AddKept(KindKeptByTest, MakeAgainByTest, {"pushed"});
  Restart({.dataFolder = folder.Path()});
  for (int each = 0; each < kMarkedClaims.kept; ++each)
    ClaimMark([] { return true; });
  const PlayerProfileData pushedOut = PlayerDataUtil::GetPlayerProfileData();
  Restart({.dataFolder = folder.Path()});
  UnheldPays::FollowKeptKinds();
  madeAgain.clear();
  PlayerDataUtil::Restore(pushedOut);
  Online().account.session.loadedProfile.Raise();
  EXPECT_THAT(madeAgain, testing::IsEmpty());
}

}  // namespace
}  // namespace korvane
