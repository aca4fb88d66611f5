// The player's online account as the saved game holds it, and the requests and readings that go with it.
//
// A member that is stored or computed is a function, with a Set twin where it can be written. Stored values
// are read afresh each time, so a wipe of the saved game shows at once. What the server last sent lives in
// the run's owned objects (online/state); the forwarders below read them under their old names.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/remote/downloaded_tables.h"
#include "core/save/profile/profile_counts.h"
#include "core/save/stored_value.h"
#include "core/source_sink.h"

namespace korvane {

namespace Pvp {
struct FriendshipStats;
struct Player;
struct PlayerClan;
struct PlayerLevel;
struct PvP2vs2SeasonData;
}  // namespace Pvp

struct ClanInfo;
struct FBUser;
struct ItemVolumeKorvaneMail;
struct PlayerProfileData;
struct SCClanWarInfo;
struct SCClientConfig;
struct SCMyClan;
struct SCVersionConfig;
struct ShopItem;

// The tables downloaded and the counts that travel in the profile are the saved game's, and CachePvp names
// them as its own.
class CachePvp : public DownloadedTables, public ProfileCounts {
 public:
  // Packet types of the 2v2 link, and the values that two of them carry.
  static constexpr int HANDSHAKE = 0;
  static constexpr int PLAYER_MOVE = 1;
  static constexpr int ENEMY_DIE = 2;
  static constexpr int ENEMY_HP = 3;
  static constexpr int ACTIVE_SKILL = 4;
  static constexpr int SCORE = 5;
  static constexpr int PLAYER_HP = 6;
  static constexpr int PLAYER_BULLET = 7;
  static constexpr int PLAYER_SHIELD = 9;
  static constexpr int TURN_OFF_SHIELD = 0;
  static constexpr int TURN_ON_SHIELD = 1;
  static constexpr int TYPE_ACTIVE_SKILL_PLAYER = 0;
  static constexpr int TYPE_ACTIVE_SKILL_WING = 1;

  // Values of TypeMemberClan.
  static constexpr int CLAN_LOADING = -2;
  static constexpr int HAS_NO_CLAN = -1;
  static constexpr int CLAN_MEMBER = 0;
  static constexpr int CLAN_VICE_MASTER = 1;
  static constexpr int CLAN_MASTER = 2;

  // The keys under which leaderboards are cached.
  static constexpr std::string_view RANK_WORLD = "world";
  static constexpr std::string_view RANK_LOCAL = "local";
  static constexpr std::string_view RANK_FACEBOOK = "facebook";
  static constexpr std::string_view RANK_WORLD_PVP = "world_pvp";
  static constexpr std::string_view RANK_LOCAL_PVP = "local_pvp";
  static constexpr std::string_view RANK_FACEBOOK_PVP = "facebook_pvp";

  // The points at which each VIP level begins.
  static constexpr std::array kVipThresholds = {1,   5,    10,   20,   50,   100,  200, 300,
                                                500, 1000, 1500, 2000, 3000, 4000, 5000};

  // The account. An empty code means that the player has none yet.
  static std::string Code();
  static void SetCode(std::string_view code);
  static std::string Country();
  static void SetCountry(std::string_view country);
  STORED(std::string, Token, SetToken, save::Secret(TOKEN_PLAYERPREFS_KEY));
  // The id of the login that makes this game's account, kept until its token comes: asked again after its
  // answer was lost, the server gives it the account made then rather than a second one.
  static std::string AccountRequestId();
  static void ForgetAccountRequestId();
  STORED(std::string, Name, SetName, save::Text(kNameKey));
  STORED(std::string, FacebookId, SetFacebookId, save::Text(kFacebookIdKey));
  STORED(std::string, GamecenterId, SetGamecenterId, save::Text("pvp_gcid"));
  STORED(std::string, deviceId, SetDeviceId, save::Text("pvp_deviceId"));
  STORED(std::string, Avatar, SetAvatar, save::Text("pvp_avatar"));
  STORED(std::string, FcmToken, SetFcmToken, save::Text("fcm_token"));
  STORED(int, IsSentValidateId, SetIsSentValidateId, save::Int("is_sent_validate_id_vellqo"));
  STORED(std::string, ServerUrl, SetServerUrl, save::Text("pvp_server_url", "ws://127.0.0.1"));

  // The notices held for their rewards, each with the account that was told it (session/notices.cpp): the
  // device's, which a wipe for another account's copy keeps.
  static constexpr std::string_view kHeldNoticesKey = "NoticesHeld";
  // The link offer held until the server has heard its answer, with its account (session/notices.cpp): kept
  // as the notices are.
  static constexpr std::string_view kHeldLinkOfferKey = "LinkOfferHeld";
  // The link offers held for other accounts than that one's, one each: kept as the notices are.
  static constexpr std::string_view kOthersLinkOffersKey = "LinkOffersHeldForOthers";

  // Wipes the saved game and its secrets, but keeps the sequence, the server's configuration and the held
  // notices and link offer.
  static void ClearPlayerPref();
  // Forgets the account and keeps everything else.
  static void ClearMultiplayerData();

  // Replace the saved game with the server's. They give false, having changed nothing, for a bad profile.
  static bool SetPlayerData(const Pvp::Player& player, std::string_view token, bool forceClear);
  static bool ForceSetPlayerData(const PlayerProfileData& profile);

  // The player as the server sees him. The full record is rebuilt only when the sequence has moved.
  static const Pvp::Player& MyInfo();
  // The same, rebuilt now, for a screen that sets it beside another account: gold moved within its block and
  // stars won in a level move no sequence.
  static const Pvp::Player& MyInfoNow();
  static Pvp::Player MyShortInfo();

  // Online statistics.
  STORED(int, Win, SetWin, save::Int("pvp_win"));
  STORED(int, Lose, SetLose, save::Int("pvp_lose"));
  STORED(int, Exp, SetExp, save::Int("pvp_exp"));
  STORED(int, Ranking, SetRanking, save::Int("pvp_ranking"));
  STORED(int, CountFriends, SetCountFriends, save::Int("count_friends_vellqo"));
  STORED(int, CanReceiveNotify, SetCanReceiveNotify, save::Int("can_receive_notify_vellqo", 1));
  static int Medal();
  static void SetMedal(int medals);
  static std::int64_t EndlessValue();
  static void SetEndlessValue(std::int64_t value);
  static float GetWinrate();            // In per cent.
  static std::string GetWinrateText();  // "25.00%".

  // The player's leagues, friends and clan. Each is an empty record until the server has sent one.
  static const Pvp::PlayerLevel& PlayerLevel();
  static const Pvp::PlayerLevel& PlayerLevel2vs2();
  static const Pvp::PlayerLevel& MegaPlayerLevel();
  static const Pvp::PvP2vs2SeasonData& PvP2vs2SeasonData();
  static const Pvp::FriendshipStats& FriendshipStats();
  static const Pvp::PlayerClan& PlayerClan();
  static void SetPlayerLevel(const std::optional<Pvp::PlayerLevel>& level);
  static void SetPlayerLevel2vs2(const std::optional<Pvp::PlayerLevel>& level);
  static void SetMegaPlayerLevel(const std::optional<Pvp::PlayerLevel>& level);
  static void SetPvP2vs2SeasonData(const std::optional<Pvp::PvP2vs2SeasonData>& season);
  static void SetFriendshipStats(const std::optional<Pvp::FriendshipStats>& stats);
  static void SetPlayerClan(const std::optional<Pvp::PlayerClan>& clan);

  // VIP. A change of level is announced and congratulated, unless RestoreVip is 1.
  static int myVipPoint();
  static void SetMyVipPoint(int points);
  static int myVip();
  static void SetMyVip(int level);  // The level that the next read compares with.
  static int GetVipFromVipPoint(int vipPoint);
  STORED(int, RestoreVip, SetRestoreVip, save::Int("restore_vip_vellqo"));

  // Counts changes to the saved game: of the local and the server's copy, the higher one is newer.
  STORED(int, sequence, SetSequence, save::Guarded("n_sequence"));
  // 1 while a copy taken from the server has not gone back to it as this game's own upload.
  STORED(int, takenCopyUnsent, SetTakenCopyUnsent, save::Int("taken_copy_unsent"));

  // Forwarders to ServerClock.
  static engine::DateTime dateTime();
  static std::string timeFromServer();
  static void SetTimeFromServer(std::string_view time);
  static double LocalGMT();

  // The server's configuration. A copy that is absent or unreadable gives the defaults.
  static SCClientConfig sCClientConfig();
  static void SetSCClientConfig(const SCClientConfig& config);
  static SCVersionConfig sCVersionConfig();
  static void SetSCVersionConfig(const SCVersionConfig& config);
  static std::vector<int> listGoldBet();
  static void SetListGoldBet(const std::vector<int>& bets);
  static std::vector<int> listGoldBet2vs2();
  static void SetListGoldBet2vs2(const std::vector<int>& bets);
  STORED(std::string, goldBetting, SetGoldBetting, save::Text("gold_bet_json_vellqo", kNoNumbers));
  STORED(std::string, goldBetting2vs2, SetGoldBetting2vs2,
         save::Text("gold_bet_2vs2_json_vellqo", kNoNumbers));

  // Where the downloaded tables are listed; the rest of them is DownloadedTables'.
  STORED(std::string, assetBundleUrl, SetAssetBundleUrl,
         save::Text("asset_bundle_url", "http://127.0.0.1/config.txt"));
  STORED(int, PvpVersion, SetPvpVersion, save::Int("pvp_asset_bundle_version_key", 15));

  // The order of the shop's packs and which of them are promoted, each over a JSON text.
  static std::vector<int> listOrdersGold();
  static std::vector<int> listOrdersGem();
  static std::vector<int> listPromotionsGold();
  static std::vector<int> listPromotionsGem();
  static void SetListOrdersGold(const std::vector<int>& packs);
  static void SetListOrdersGem(const std::vector<int>& packs);
  static void SetListPromotionsGold(const std::vector<int>& packs);
  static void SetListPromotionsGem(const std::vector<int>& packs);
  STORED(std::string, OrderShopGold, SetOrderShopGold, save::Text("order_shop_gold", kPacksInOrder));
  STORED(std::string, OrderShopGem, SetOrderShopGem, save::Text("order_shop_gem", kPacksInOrder));
  STORED(std::string, PromotionShopGold, SetPromotionShopGold, save::Text("promotion_shop_gold", kNoNumbers));
  STORED(std::string, PromotionShopGem, SetPromotionShopGem, save::Text("promotion_shop_gem", kNoNumbers));
  STORED(int, FirstTabIndex, SetFirstTabIndex, save::Int("first_tab_index_vellqo"));

  // Mail: the stored list (see DataJsonMail), mail that waits on the server, and mail pushed but not yet
  // seen.
  STORED(std::string, KorvaneMailJson, SetKorvaneMailJson, save::Text("korvane_mail_vellqo"));
  static int NewMailNumber();
  static void SetNewMailNumber(int count);
  static int NewMailNumberForce();
  static void SetNewMailNumberForce(int count);

  // Whether the notice of a mode has been seen.
  STORED(int, NotifyTournament, SetNotifyTournament, save::Int("notify_tournament"));
  STORED(int, NotifyAssault, SetNotifyAssault, save::Int("notify_assault"));
  STORED(int, NotifyExtra, SetNotifyExtra, save::Int("notify_extra"));

  // The saved game's currencies.
  static int GetGold();
  static int GetGem();
  static int GetEnergy();
  static void SetGold(int gold, Why_SourceSink why, Where_SourceSink where);
  static void SetGem(int gem, Why_SourceSink why, Where_SourceSink where);
  static void SetEnergy(int energy, Why_SourceSink why, Where_SourceSink where);

  // Reports that are sent at once, and lost while offline. A level's end is reported only in the campaign.
  static void LogEndLevel(int level, int status, int time, int typeLevel, std::string_view stars);
  static void LogStarRateToServer(int star);
  static void LogAds(std::string_view adsId, std::string_view adsType, std::string_view where, int adsStatus);
  static void ShareFacebookToServer();
  static void SpinDaily();
  static void AchievementCompleted(std::string_view name);

  // Rolls the prize for a watched video. An amount is the less likely the larger it is.
  static ItemVolumeKorvaneMail GetRewardFromVideo();
  static int GetValueFromList(const std::vector<int>& amounts, int identity);

  // Replaces every word of the word filter, in any case, by "***".
  static std::string Output(std::string_view input);
  // Reads the word filter from the content, once in a run.
  static void ReadWordFilter();

  // League codes, "BRONZE" 1 to "LEGEND" 8. The first five also name the 2v2 season's chests; any other name
  // has an empty title and sprite.
  static const std::map<std::string, int, std::less<>> dictionaryRank;
  static std::string MedalRank2v2Title(std::string_view chestName);
  static std::string GetSpriteNameChest(std::string_view chest);

  // What to show for another player: his selection, or else the highest device that he owns. The result is
  // always a valid type, with 0 for no wing or wingman.
  static int HighestShip(const PlayerProfileData& profile);
  static int HighestShipTournament(const PlayerProfileData& profile);
  static int HighestWing(const PlayerProfileData& profile);
  static int HighestWingmanLeft(const PlayerProfileData& profile);
  static int HighestWingmanRight(const PlayerProfileData& profile);

  // Forwarders to the run's owned state, under the names that callers know.
  static bool isConnectServer();
  static bool isForceUpdate();
  static bool needSync();
  static const std::shared_ptr<FBUser>& facebookUser();
  static const std::string& idsFacebook();
  static int typePVP();
  static int myIndex();
  static const std::shared_ptr<Pvp::Player>& MyTeamate();
  static int LoadLiveScore();
  static bool LoadMegaRank();
  static int TypeMemberClan();
  static std::int64_t clanId();
  static const std::shared_ptr<SCMyClan>& scMyClan();
  static const std::shared_ptr<ClanInfo>& clanInfo();
  static const std::vector<std::int64_t>& listClanIdRequest();
  static const std::vector<std::shared_ptr<ShopItem>>& listShopItem();
  static const std::shared_ptr<Pvp::Player>& memberPlayer();
  static int typeActionMemberClan();
  static int topChat();
  static int bottomChat();
  static const std::shared_ptr<SCClanWarInfo>& clanwarInfo();
  static bool winCollection();
  static bool isUseRuneClanWar();
  static const std::string& runeClanWarUse();
  static void SetUseRune(std::string_view rune);

 private:
  static constexpr std::string_view TOKEN_PLAYERPREFS_KEY = "pvp_token";
  static constexpr std::string_view kNameKey = "pvp_name";
  static constexpr std::string_view kFacebookIdKey = "pvp_fbid";
  static constexpr std::string_view kNoNumbers = "[]";
  static constexpr std::string_view kPacksInOrder = "[1,2,3,4,5,6]";
};

}  // namespace korvane
