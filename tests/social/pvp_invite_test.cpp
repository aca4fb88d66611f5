// The invitation popup answers the invitation that it shows, whatever notice arrives while it is open.
#include <algorithm>

#include "app/popups/popup_cache.h"
#include "app/popups/popup_manager.h"
#include "core/save/sorn_cache_game.h"
#include "core/source_sink.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "online/state/player.h"
#include "tests/support/engine_test.h"
#include "tests/support/toasts.h"

namespace korvane {
namespace {

class PvpInviteTest : public support::EngineTest {
 protected:
  PvpInviteTest() {
    NetManager::Instance().onRequest = [this](const CSMessage& request) { sent.push_back(request); };
    LoadScene("Home");
    StepSeconds(1.5f);
    CachePvp::SetCode("500");
  }

  ~PvpInviteTest() override {
    Online::Picks().cachedPlayer = nullptr;
    run.reset();
  }

  static void Receive(std::string_view event, std::string_view json) {
    NetManager::Receive(event, ParseJson(json).value());
  }

  std::vector<CSMessage> sent;
};

TEST_F(PvpInviteTest, TheAnswersNameTheShownInviterAndTheBackKeyDeclines) {
  // Accepting is an online action.
  NetManager::Instance().UseTestPeer();
  Online::Edit().account.isConnectServer = true;
  Receive("pvp_invite", R"({"status":3,"player":{"code":"77","name":"Vex"}})");
  StepSeconds(0.5f);
  ASSERT_TRUE(PopupManager::IsInvitePopupActive());
  // A second invitation is dropped while one is shown; another notice overwrites the cached player.
  Receive("pvp_invite", R"({"status":3,"player":{"code":"88"}})");
  Online::Picks().cachedPlayer = std::make_shared<Pvp::Player>(Pvp::Player{.code = "99"});
  Online::Picks().typePVP = 2;
  sent.clear();
  CallPopup(PopupManager::Find(PopupManager::POPUP_INVITE), "ButtonGo");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].event, "pvp_invite_confirm");
  EXPECT_EQ(sent[0].fields["code"], Value("77"));
  EXPECT_EQ(sent[0].fields["confirm"], Value(0));
  EXPECT_EQ(Online::Picks().cachedPlayer->code, "77");
  // The popup waits for the answer; a refusal closes it.
  EXPECT_TRUE(PopupManager::IsInvitePopupActive());
  Receive("pvp_invite_confirm", R"({"status":6})");
  EXPECT_FALSE(PopupManager::IsInvitePopupActive());

  StepSeconds(2);
  Receive("pvp_invite", R"({"status":3,"player":{"code":"78"}})");
  StepSeconds(0.5f);
  sent.clear();
  PopupManager::HideInvitePopup(true);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].fields["code"], Value("78"));
  EXPECT_EQ(sent[0].fields["confirm"], Value(1));
  EXPECT_FALSE(PopupManager::IsInvitePopupActive());
}

// A refused acceptance closes the popup and says why in the game's words: one asked again after its answer
// was lost, once the duel or the 2v2 room that it began has ended, says so rather than that the invitation
// lapsed. No match came of it, so the stakes that the player chose stand, which the acceptance had set to
// the invitation's.
TEST_F(PvpInviteTest, ARefusedAcceptanceSaysWhatBecameOfItsMatch) {
  NetManager::Instance().UseTestPeer();
  Online::Edit().account.isConnectServer = true;
  struct Refusal {
    std::string_view invitation, shown, answered, answer, term;
  };
  constexpr std::string_view kDuel = R"({"status":3,"player":{"code":"77","name":"Vex"}})";
  constexpr std::string_view kTeam = R"({"status":3,"goldBet":0,"player":{"code":"77","name":"Vex"}})";
  constexpr std::string_view kRoom =
      R"({"status":0,"roomId":"r1","flag":0,"gold":0,"players":[{"code":"1"}]})";
  const Refusal kCases[] = {
      {"pvp_invite", kDuel, "pvp_invite_confirm", R"({"status":6})", "msg_invite_ended"},
      {"pvp_invite", kDuel, "pvp_invite_confirm", R"({"status":8})", "msg_invite_match_ended"},
      {"coop_pvp_invite", kTeam, "coop_pvp_confirm", R"({"status":6})", "msg_invite_ended"},
      {"coop_pvp_invite", kTeam, "coop_pvp_confirm", R"({"status":8})", "coop_joined_ended"},
      {"coop_pvp_notify", kRoom, "coop_pvp_notify_confirm", R"({"status":2})", "coop_room_destroyed"},
      {"coop_pvp_notify", kRoom, "coop_pvp_notify_confirm", R"({"status":4})", "coop_joined_ended"},
  };
  for (const auto& [invitation, shown, answered, answer, term] : kCases) {
    SornCacheGame::SetBettingAmountPvP(700);
    SornCacheGame::SetBettingAmountPvP2v2(800);
    Receive(invitation, shown);
    StepSeconds(0.5f);
    // A room's notice waits behind its button.
    if (invitation == "coop_pvp_notify")
      CallPopup(PopupManager::InviteButton(2)->Find("Button"), "ButtonInvite2v2");
    ASSERT_TRUE(PopupManager::IsInvitePopupActive()) << term;
    CallPopup(PopupManager::Find(PopupManager::POPUP_INVITE), "ButtonGo");
    Receive(answered, answer);
    StepSeconds(0.5f);
    EXPECT_FALSE(PopupManager::IsInvitePopupActive()) << term;
    EXPECT_NE(support::ToastsOnScreen().find(Localize(term)), std::string::npos) << support::ToastsOnScreen();
    EXPECT_EQ(SornCacheGame::GetBettingAmountPvP(), 700) << term;
    EXPECT_EQ(SornCacheGame::GetBettingAmountPvP2v2(), 800) << term;
    StepSeconds(5);
  }
}

// An open room's notice shows its places and its stake, with no inviter; a friend's 2v2 invitation shows
// the inviter without his duel league, and the stake on its own line.
TEST_F(PvpInviteTest, AnOpenRoomShowsItsPlacesAndAFriendsTeamItsStake) {
  // Accepting is an online action.
  NetManager::Instance().UseTestPeer();
  Online::Edit().account.isConnectServer = true;
  CachePvp::SetGold(5000, Why_SourceSink::Test, Where_SourceSink::Test);
  Receive(
      "coop_pvp_notify",
      R"({"status":0,"roomId":"r1","flag":0,"gold":2000,"players":[{"code":"1"},{"code":"2"},{"code":"3"}]})");
  ASSERT_TRUE(PopupManager::InviteButton(2));
  EXPECT_EQ(Online().match.goldBetFromInvitation2v2, 2000);
  CallPopup(PopupManager::InviteButton(2)->Find("Button"), "ButtonInvite2v2");
  ASSERT_TRUE(PopupManager::IsInvitePopupActive());
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_INVITE);
  const auto label = [&](std::string_view path) {
    return popup->Find(path)->GetComponent<Label>()->PlainText();
  };
  const auto sprite = [&](std::string_view path) {
    return popup->Find(path)->GetComponent<Image>()->Sprite();
  };
  EXPECT_FALSE(popup->Find("Window/g1vs1")->IsActiveSelf());
  EXPECT_EQ(label("Window/g2vs2/lStatus2v2"), "Pilots: 3/4");
  EXPECT_EQ(label("Window/g2vs2/lMessage2v2"), "A 2 vs 2 team needs a pilot. Stake: 2.000 gold.");
  EXPECT_EQ(sprite("Window/g2vs2/Places/Place3"), "avt_player_in");
  EXPECT_EQ(sprite("Window/g2vs2/Places/Place4"), "avt_player_wait");
  EXPECT_EQ(label("Window/Banner/lTitle"), "2 vs 2 invitation");
  sent.clear();
  CallPopup(popup, "ButtonGo");
  // Online, the game also uploads its profile.
  const auto confirm = std::ranges::find(sent, "coop_pvp_notify_confirm", &CSMessage::event);
  ASSERT_NE(confirm, sent.end());
  EXPECT_EQ(confirm->fields["roomId"], Value("r1"));
  // The accepted room's stake is kept as the duel stake too.
  EXPECT_EQ(SornCacheGame::GetBettingAmountPvP(), 2000);
  EXPECT_EQ(SornCacheGame::GetBettingAmountPvP2v2(), 2000);
  // The popup waits for the room to take the player.
  EXPECT_TRUE(PopupManager::IsInvitePopupActive());
  Receive("coop_pvp_notify_confirm", R"({"status":0,"roomId":"r1"})");
  EXPECT_FALSE(PopupManager::IsInvitePopupActive());

  StepSeconds(1);
  Receive("coop_pvp_invite",
          R"({"status":3,"goldBet":1000,"player":{"code":"77","playerLevel":{"code":"GOLD"}}})");
  ASSERT_TRUE(PopupManager::IsInvitePopupActive());
  EXPECT_TRUE(popup->Find("Window/g1vs1")->IsActiveSelf());
  EXPECT_FALSE(popup->Find("Window/g2vs2")->IsActiveSelf());
  EXPECT_EQ(label("Window/g1vs1/lBetting"), "Stake: 1.000 gold");
  EXPECT_FALSE(popup->Find("Window/g1vs1/inviter/sRank")->IsActiveSelf());
  EXPECT_EQ(label("Window/g1vs1/inviter/lRank"), "");
  EXPECT_EQ(sprite("Window"), "popup_bg_small");
  // Declined, it changes neither stake.
  CallPopup(popup, "ButtonClose");
  EXPECT_EQ(sent.back().event, "coop_pvp_confirm");
  EXPECT_EQ(sent.back().fields["confirm"], Value(1));
  EXPECT_EQ(SornCacheGame::GetBettingAmountPvP(), 2000);
  EXPECT_EQ(SornCacheGame::GetBettingAmountPvP2v2(), 2000);
}

}  // namespace
}  // namespace korvane
