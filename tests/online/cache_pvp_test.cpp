#include "online/cache_pvp.h"

#include <gmock/gmock.h>

#include "core/save/server_clock.h"
#include "online/state/online_state.h"

#include "app/popups/popup_manager.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/player_data_util.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/content/scenes.h"
#include "engine/scene/messages.h"
#include "engine/storage/storage.h"
#include "engine/text/localization.h"
#include "engine/time/calendar.h"
#include "engine/ui/label.h"
#include "online/medal_rank_title.h"
#include "online/protocol/config_messages.h"
#include "online/session/net_manager.h"
#include "online/vip_bonus_value.h"
#include "social/mail/mail_messages.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using OnlineState = support::EngineTest;

TEST_F(OnlineState, UnreadableValuesGiveTheirDefaults) {
  for (const char* key :
       {"sirializable_scconfig_key", "sirializable_sc_version_config_key", "order_shop_gold",
        "gold_bet_json_vellqo", "endless_value", "date_time_server_vellqo"})
    Storage::Values().SetString(key, "[1,\"x");
  EXPECT_EQ(CachePvp::sCClientConfig().gemToCreateTeam, 100);
  EXPECT_TRUE(CachePvp::sCVersionConfig().canPVP);
  EXPECT_EQ(CachePvp::listOrdersGold(), (std::vector{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(CachePvp::listGoldBet().empty());
  EXPECT_EQ(CachePvp::EndlessValue(), 0);
  EXPECT_EQ(ServerClock::Now(), Calendar::Now());
}

TEST_F(OnlineState, StoredRecordsReadBack) {
  SCClientConfig config;
  config.gemToCreateTeam = 7;
  CachePvp::SetSCClientConfig(config);
  CachePvp::SetListGoldBet({100, 500});
  CachePvp::SetListGoldBet2vs2({200});
  ServerClock::Set("31/12/2019 23:59:59");
  StepSeconds(2);
  EXPECT_EQ(CachePvp::sCClientConfig().gemToCreateTeam, 7);
  EXPECT_EQ(CachePvp::goldBetting(), "[100,500]");
  EXPECT_EQ(CachePvp::listGoldBet2vs2(), std::vector{200});
  EXPECT_EQ(ServerClock::Now(), DateTime(2019, 12, 31, 23, 59, 59));
}

TEST_F(OnlineState, AWipeKeepsOnlyTheSequence) {
  CachePvp::SetCode("123");
  CachePvp::SetToken("secret");
  CachePvp::SetSequence(9);
  EXPECT_FALSE(Storage::Values().HasKey("pvp_token"));
  CachePvp::ClearPlayerPref();
  EXPECT_EQ(CachePvp::Code() + CachePvp::Token(), "");
  EXPECT_EQ(CachePvp::sequence(), 9);
}

TEST_F(OnlineState, MyInfoFollowsTheSequence) {
  EXPECT_EQ(CachePvp::MyInfo().gold, 1000);
  CachePvp::SetName("Ilo");
  EXPECT_EQ(CachePvp::MyInfo().name, "");
  CachePvp::SetSequence(1);
  EXPECT_EQ(CachePvp::MyInfo().name, "Ilo");
  EXPECT_TRUE(PlayerDataUtil::StringToObject(CachePvp::MyInfo().data));
}

// The sync popup sets the device's game beside the server's, as it is now: gold that moved within its block
// of fifty, and stars won in a level, move no sequence.
TEST_F(OnlineState, TheSyncPopupShowsTheDevicesGameAsItIsNow) {
  LoadScene("Home");
  CachePvp::SetSequence(4);
  EXPECT_EQ(CachePvp::MyInfo().gold, 1000);
  CacheGame::SetTotalCoin(1020, Why_SourceSink::Test, Where_SourceSink::Test, /*sendToServer=*/true);
  ASSERT_EQ(CachePvp::sequence(), 4);
  PopupManager::ShowSyncPopup(std::make_shared<Pvp::Player>(), "token");
  Step();
  const Ref<Object> card = Scenes::FindByName("cardCurrent");
  ASSERT_TRUE(card);
  EXPECT_THAT(card->FindDescendant("lGold")->GetComponent<Label>()->PlainText(), testing::HasSubstr("1.020"));
}

TEST_F(OnlineState, ANewVipLevelIsAnnouncedUnlessRestored) {
  int announced = 0;
  Messages::Subscribe(kNoOwner, EventName::ChangeProperties::ChangeVip, [&] { ++announced; });
  CachePvp::SetMyVipPoint(4);
  CachePvp::SetMyVipPoint(5);
  EXPECT_EQ(VipBonusValue::itemLife(), 1) << "a change of level must not apply the bonuses twice";
  EXPECT_EQ(announced, 1);

  CachePvp::SetRestoreVip(1);
  CachePvp::SetMyVipPoint(4999);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(CachePvp::myVip(), 14);
  EXPECT_EQ(VipBonusValue::timeBonusVip(), 45);
  EXPECT_EQ(GameContext::CALLING_BACKUP_TIMES, 3);

  Restart();
  EXPECT_EQ(VipBonusValue::timeBonusVip(), 0) << "a new run starts at VIP 0 until the level is worked out";
  EXPECT_EQ(VipBonusValue::SmallGoldCost(), 10000);
}

// The VIP level and the copies of the server's configuration say in the debug log what they read, and a
// congratulation says that it was shown.
TEST_F(OnlineState, TheVipLevelAndTheConfigurationCopiesWriteWhatTheyRead) {
  std::vector<std::string> lines;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    const bool isTold = line.starts_with("myvip") || line.starts_with("oldMyVip") ||
                        line.starts_with("CachePVP.") || line.starts_with("PopupManager.") ||
                        line.starts_with("new SC") || line.starts_with("cache SC");
    if (level == Log::Level::Debug && isTold) lines.emplace_back(line);
  });
  CachePvp::sCClientConfig();
  CachePvp::SetSCClientConfig(SCClientConfig());
  CachePvp::sCClientConfig();
  CachePvp::sCVersionConfig();
  CachePvp::myVip();
  const std::vector<std::string> read = {"new SCClientConfig",  "cache SCClientConfig",
                                         "new SCVersionConfig", "myvip : 0",
                                         "oldMyVip : -1",       "CachePVP.RestoreVip : 0"};
  EXPECT_EQ(lines, read);

  LoadScene("Home");
  lines.clear();
  CachePvp::SetMyVipPoint(5);
  StepSeconds(2.5f);
  Log::SetObserver(nullptr);
  EXPECT_TRUE(PopupManager::IsCongratulationVipActive());
  EXPECT_EQ(std::ranges::count(lines, "PopupManager.Instance.ShowCongratulationVip() after change Vip"), 1);
}

TEST_F(OnlineState, TheFilterMasksWordsInAnyCase) {
  Online::Edit().config.wordFilter = {"", "badword", "ärger", "*"};
  EXPECT_EQ(CachePvp::Output("Hello"), "Hello");
  Online::Edit().config.wordFilter.pop_back();
  EXPECT_EQ(CachePvp::Output("Hello BADword, Ärger badword"), "Hello ***, *** ***");
}

TEST_F(OnlineState, AnotherPlayersDevicesAreAlwaysValid) {
  PlayerProfileData profile;
  profile.selectedShip = 20;
  profile.selectedShipTournament = -3;
  profile.selectedWing = 6;
  profile.selectedLeftWingman = 12;
  profile.selectedRightWingman = 9;
  EXPECT_EQ(CachePvp::HighestShip(profile), 1);
  EXPECT_EQ(CachePvp::HighestShipTournament(profile), 1);
  EXPECT_EQ(CachePvp::HighestWing(profile), 0);

  profile.listAirCraft = std::vector{1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};
  profile.listWingman = std::vector{0, 0, 1, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(CachePvp::HighestShip(profile), 7);
  EXPECT_EQ(CachePvp::HighestWingmanLeft(profile), 3);
  EXPECT_EQ(CachePvp::HighestWingmanRight(profile), 9);
}

TEST_F(OnlineState, NamesLeagues) {
  EXPECT_EQ(MedalRankTitle(8).ToString(), "Legend");
  EXPECT_EQ(MedalRankTitle(9).ToString(), "unknown");
  EXPECT_EQ(CachePvp::GetSpriteNameChest("DIAMOND"), "2vs2Chest_5");
  EXPECT_EQ(CachePvp::MedalRank2v2Title("MASTER"), "");
  // A league that the game does not know, as a profile without one has, is named in the game's language.
  Localization::SetLanguage("Spanish");
  EXPECT_EQ(MedalRankTitle(0).ToString(), "desconocido");
}

void ReceiveMail(std::string_view json) {
  NetManager::Receive("korvane_mail", ParseJson(json).value());
}

TEST_F(OnlineState, MailIsStoredOnceAndNewestFirst) {
  CachePvp::SetNewMailNumber(2);
  ReceiveMail(R"({"status": 1})");
  EXPECT_EQ(CachePvp::NewMailNumber(), 2);

  ReceiveMail(R"({"listMailbox": [{"id": "a", "items": [{"key": 1, "value": 50}]}]})");
  EXPECT_EQ(CachePvp::NewMailNumber(), 0);
  ReceiveMail(R"({"type": 1, "listMailbox": [
      {"id": "b", "clanId": 5, "player": {"code": "101", "playerClan": {"id": 77}}}, {"id": "a"}, {"id": "c"}]})");
  EXPECT_EQ(CachePvp::NewMailNumberForce(), 3);

  const auto mails = DataJsonMail::ToJsonObject(CachePvp::KorvaneMailJson()).listKorvaneMail;
  ASSERT_EQ(mails.size(), 3u);
  EXPECT_EQ(mails[0].id + mails[1].id + mails[2].id, "bca");
  EXPECT_EQ(mails[0].clanId, 77);
  EXPECT_FALSE(mails[0].player->playerClan);
  EXPECT_TRUE(mails[1].IsFromSystem());
  EXPECT_EQ(mails[2].items.at(0).value, 50);
}

// Of each kind of letter without a reward to claim, the server's, a player's and clans' invitations, the
// mailbox keeps the newest hundred, and of an inviter's invitations his newest; those that go stay out when
// the server sends them again, as a lost receipt has it do.
TEST_F(OnlineState, TheMailboxKeepsAHundredLettersOfEachKindAndAnInvitersNewest) {
  std::vector<std::string> letters;
  for (const auto [id, inviter] : {std::pair{"i3", "101"}, {"i2", "101"}, {"i1", "101"}, {"j1", "102"}})
    letters.push_back(fmt::format(R"({{"id":"{}","action":5,"player":{{"code":"{}"}}}})", id, inviter));
  letters.push_back(R"({"id":"t1","player":{"code":"103"}})");
  for (int at = 104; at >= 0; --at)
    letters.push_back(fmt::format(R"({{"id":"s{}"}})", at));
  letters.push_back(R"({"id":"gift","action":3,"items":[{"key":1,"value":50}]})");
  ReceiveMail(fmt::format(R"({{"listMailbox":[{}]}})", Join(letters, ",")));
  ReceiveMail(R"({"type":1,"listMailbox":[{"id":"s0"},{"id":"i1","action":5,"player":{"code":"101"}}]})");

  const DataJsonMail mailbox = DataJsonMail::ToJsonObject(CachePvp::KorvaneMailJson());
  const auto holds = [&](std::string_view id) {
    return std::ranges::find(mailbox.listKorvaneMail, id, &KorvaneMail::id) != mailbox.listKorvaneMail.end();
  };
  const std::pair<std::string_view, bool> cases[] = {
      {"i3", true},   {"i2", false}, {"i1", false}, {"j1", true},  {"t1", true},
      {"s104", true}, {"s5", true},  {"s4", false}, {"s0", false}, {"gift", true},
  };
  for (const auto& [id, held] : cases)
    EXPECT_EQ(holds(id), held) << id;
  EXPECT_EQ(mailbox.listKorvaneMail.size(), 104u);
}

// The invitations kept go by each one's place among its inviter's network's, by the tag that the server names
// for it, every network's newest before any network's second, as the server keeps them: strangers' clans of
// one network that invite the player after another clan push out none of its letter, but their own oldest,
// and a letter that names no network, as an older server's, is among the first.
TEST_F(OnlineState, StrangersOfOneNetworkPushOutNoOtherClansInvitation) {
  const auto invitation = [](std::string_view id, int inviter, std::string_view site) {
    return fmt::format(R"({{"id":"{}","action":5,"siteTag":"{}","player":{{"code":"{}"}}}})", id, site,
                       inviter);
  };
  ReceiveMail(fmt::format(R"({{"listMailbox":[{},{{"id":"old","action":5,"player":{{"code":"201"}}}}]}})",
                          invitation("honest", 200, "b")));
  for (int at = 1; at <= 100; ++at)
    ReceiveMail(
        fmt::format(R"({{"type":1,"listMailbox":[{}]}})", invitation(fmt::format("x{}", at), 300 + at, "a")));

  const DataJsonMail mailbox = DataJsonMail::ToJsonObject(CachePvp::KorvaneMailJson());
  const auto holds = [&](std::string_view id) {
    return std::ranges::find(mailbox.listKorvaneMail, id, &KorvaneMail::id) != mailbox.listKorvaneMail.end();
  };
  const std::pair<std::string_view, bool> cases[] = {
      {"honest", true}, {"old", true}, {"x1", false}, {"x2", false}, {"x3", true}, {"x100", true},
  };
  for (const auto& [id, held] : cases)
    EXPECT_EQ(holds(id), held) << id;
  EXPECT_EQ(mailbox.listKorvaneMail.size(), 100u);
  EXPECT_TRUE(mailbox.IsDeleted("x1"));
}

// The mailbox stays on the device across sign-ins, and keeps each account's letters as the server keeps them,
// for that account: another account's hundred of a kind, or its invitation from one inviter, pushes out none
// of this one's.
TEST_F(OnlineState, AnotherAccountsLettersPushOutNoneOfThisOnes) {
  const auto invitation = [](std::string_view id) {
    return fmt::format(R"({{"id":"{}","action":5,"player":{{"code":"101"}}}})", id);
  };
  CachePvp::SetCode("1001");
  ReceiveMail(fmt::format(R"({{"listMailbox":[{},{{"id":"own"}}]}})", invitation("invited")));
  CachePvp::SetCode("1002");
  std::vector<std::string> letters{invitation("other")};
  for (int at = 100; at >= 1; --at)
    letters.push_back(fmt::format(R"({{"id":"s{}"}})", at));
  ReceiveMail(fmt::format(R"({{"listMailbox":[{}]}})", Join(letters, ",")));

  const DataJsonMail mailbox = DataJsonMail::ToJsonObject(CachePvp::KorvaneMailJson());
  const auto holds = [&](std::string_view id) {
    return std::ranges::find(mailbox.listKorvaneMail, id, &KorvaneMail::id) != mailbox.listKorvaneMail.end();
  };
  for (const std::string_view id : {"invited", "own", "other", "s1", "s100"})
    EXPECT_TRUE(holds(id)) << id;
  EXPECT_EQ(mailbox.listKorvaneMail.size(), 103u);
}

}  // namespace
}  // namespace korvane
