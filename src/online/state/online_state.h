// What the game knows of its server, held by owners that live for one run: a new run starts with fresh
// objects, so nothing has to be reset by hand.
//
// Screens read Online() and listen to an object's `changed`; only the answer handlers of online/protocol and
// online/session write, through Online::Edit(), and raise `changed` when they have. What one screen hands to
// the next is no news from the server: it goes in Online::Picks(), which anyone may write.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/topic.h"
#include "engine/time/countdown.h"
#include "online/state/player.h"

namespace korvane {

struct ActionFailure;
template <class Answer>
struct ActionHandlers;
enum class ActionStart;
struct CSMessage;
struct DataSync;
struct SCGetSystemDate;
struct SCMessage;
struct SCNewFeatureNotify;
struct ClanInfo;
struct FBUser;
struct PlayerResult;
struct RoomInfo;
struct SCClanWarClaimSeasonReward;
struct SCClanWarClaimWeekReward;
struct SCClanWarGetContributor;
struct SCClanWarGetLiveInfo;
struct SCClanWarGetRunes;
struct SCClanWarInfo;
struct SCClanWarLevelComplete;
struct SCClanWarRanking;
struct SCClanWarStartKillBoss;
struct SCClanWarTakeDamage;
struct SCCoopPvPRematch;
struct SCCoopPvPRoomInfo;
struct SCCoopPvPTournamentInfo;
struct SCMegaTournamentInfo;
struct SCClanConfirmJoinRequest;
struct SCClanCreate;
struct SCClanEdit;
struct SCClanGrantMaster;
struct SCClanGrantViceMaster;
struct SCClanInfo;
struct SCClanInvitation;
struct SCClanInvitationAccept;
struct SCClanInvitationReject;
struct SCClanKickMember;
struct SCClanLeave;
struct SCClanMemberRequest;
struct SCClanMemberRequestChange;
struct SCClanRevokeViceMaster;
struct SCDonate;
struct SCDonateLog;
struct SCDonateNotify;
struct SCTournamentClaim;
struct SCTournamentInfo;
struct SCClanJoinRequest;
struct SCClanListTopWorld;
struct SCClanSuggestion;
struct SCMyClanInvitation;
struct SCClanSearch;
struct SCMyClan;
struct SCRatingApp;
struct SCRatingAppOk;
struct SCMyShop;
struct SCShopBuyItem;
struct SCShopReset;
struct SCUpdatePlayer;
struct ShopItem;
struct SCCanPlayPVP;
struct SCClientConfig;
struct SCCoopPvPSeasonRewardedClaim;
struct SCMegaTournament;
struct SCPvPSessionRewardedClaim;
struct SCPvPSessionRewardedInfo;

// What the login decided on the saved game and what the connection did, to the scenes that act on it.
struct SessionTopics {
  mutable engine::Topic<> noSync{"SyncData.NoSync"};
  mutable engine::Topic<const DataSync&> syncFromClientToServer{"SyncData.SyncFromClientToServer"};
  mutable engine::Topic<const DataSync&> syncFromServerToClient{"SyncData.SyncFromServerToClient"};
  mutable engine::Topic<> stopTimedRoutineWait{"SyncData.StopTimedRoutineWait"};
  mutable engine::Topic<> loggedFacebook{"LoginFacebook.LoggedFacebook"};
  mutable engine::Topic<> loggedOutFacebook{"LoginFacebook.LogoutFacebook"};
  mutable engine::Topic<> pushFriends{"LoginFacebook.PushFriends"};
  mutable engine::Topic<> loadedProfile{"LoadProfile.LoadedProfile"};
  // Lost or found again: listeners ask IsOnline.
  mutable engine::Topic<> connectionChanged{"ChangeProperties.DisconnectFromServer"};
  // The server's date, raised when it came.
  mutable engine::Topic<const SCGetSystemDate&> systemDate{"ChangeProperties.GetSystemDate"};
  // The server's copy of the player's profile has been taken in (Account::lastUpdate).
  mutable engine::Topic<const SCUpdatePlayer&> playerUpdated{"ChangeProperties.UpdatePlayerInfo"};
  // The player's medals (CachePvp::Medal) have changed.
  mutable engine::Topic<> medalsChanged{"Clan.ChangeMedal"};
  // The server has overwritten the player's gold, gems or VIP points: a screen that shows them shows them
  // again.
  mutable engine::Topic<> purseForced{"SyncData.PurseForced"};
  // The server has heard the answer to its link offer.
  mutable engine::Topic<const SCRatingAppOk&> linkOfferAnswered{"PopupRatingApp.RatingAppOK"};
};

// What the player's VIP level is worth: the values of VIP 0 until the level is known, then those that
// VipBonusValue::GetVipBonusValue works out from the tables. Each level adds to those below it.
struct VipBonuses {
  // Given each day.
  int ticketLuckyWheel = 0;
  int itemLife = 0;
  int itemPowerUp = 0;
  int itemSkill = 0;

  // In battle. Rates are fractions that add to 1.
  float goldDropChangeRate = 0;
  float damePlaneRate = 0;
  float dameDroneRate = 0;
  float dameWingRate = 0;
  int itempPowerUpDrop = 0;  // Power-ups that fall at a level's start.
  int useSkillAirCraftBonus = 0;
  int useSkillWingBonus = 0;
  int useBackUpAircraft = 0;
  int timeBonusVip = 0;  // Seconds more against a clan-war boss.

  int rewardsDailyTask = 0;   // Quest gifts are multiplied by 1 plus this.
  float thirtyDaysBonus = 1;  // Login gifts are multiplied by this.

  // The prices of one lucky box and of ten.
  int SmallGoldCost = 10000;
  int BigGoldCost = 90000;
  int SmallGemCost = 30;
  int BigGemCost = 270;
};

// The player as the server knows him, and the state of the login.
struct Account {
  bool isConnectServer = false;  // Logged in, not merely connected.
  bool tokenAccepted = false;    // At least once in this run.
  int myCode = 0;
  // The code of the account that the connection is logged in to. A sign-in that takes another account's copy
  // stores that account's code before the server has moved the connection to it.
  std::string loggedInAs;
  bool homeReady = false;     // At least once in this run.
  bool homeReported = false;  // On this connection.
  bool loadingTimeSent = false;
  std::int64_t timeSinceStartUp = 0;  // Milliseconds.
  bool needSync = false;
  int offerWall = 0;
  int crossPromotionOfferWall = 0;
  std::shared_ptr<SCUpdatePlayer> lastUpdate;
  std::shared_ptr<FBUser> facebookUser;
  std::string idsFacebook;
  std::string adLogSessionId;
  // The operator's link offer until the server has heard its answer: one accepted while the server was down,
  // or as the game ended, is neither paid unconfirmed nor lost. The device keeps it across a quit too
  // (session/notices.cpp).
  std::shared_ptr<SCRatingApp> unansweredLinkOffer;
  // The code of the account that was told it, which alone it pays and is shown again to.
  std::string linkOfferTo;
  // The news of features that came while the home screen did not show, or another did: shown on it, in turn.
  // The operator's notices wait in the saved game (session/notices.cpp).
  std::vector<std::shared_ptr<SCNewFeatureNotify>> heldFeatures;

  // The leagues, friends and clan; each an empty record until the server has sent one.
  Pvp::PlayerLevel league;
  Pvp::PlayerLevel league2v2;
  Pvp::PlayerLevel tournamentLeague;
  Pvp::PvP2vs2SeasonData season2v2;
  Pvp::FriendshipStats friendships;
  Pvp::PlayerClan membership;
  VipBonuses vip;  // Of the VIP level that the stored points give.

  // CachePvp::MyInfo's record, rebuilt only when the saved game's sequence has moved or a record above has
  // come from the server.
  mutable Pvp::Player myInfo;
  mutable std::optional<int> sequenceOfMyInfo;

  mutable engine::Event<> changed;
  SessionTopics session;
};

struct ServerConfig {
  int x2PurchaseGold = 0;  // 1 while the server doubles every pack.
  int x2PurchaseGem = 0;
  std::vector<std::string> wordFilter;  // In lower case.
  bool wordFilterRead = false;
  // The seconds left of the PvP season as the answer that told them came, and the time since.
  std::int64_t seasonEnd = 0;
  engine::Countdown sinceSeasonEndCame;

  // An answer's seconds left of the PvP season, counted on from now.
  void TellSeasonEnd(std::int64_t seconds);
  // Those left now, none below 0: a screen may show them long after their answer came.
  std::int64_t SecondsToSeasonEnd() const;

  mutable engine::Event<> changed;
  // The stored client configuration (CachePvp::sCClientConfig) has been replaced.
  mutable engine::Topic<const SCClientConfig&> clientConfig{"UIHome.SetTurnOnTeamSCClientConfig"};
  // PvP may be played, until seasonEnd.
  mutable engine::Topic<const SCCanPlayPVP&> pvpOpen{"PopupExtra.GoToPVP"};
};

// Values of TypeMemberClan are CachePvp's CLAN_ constants.
struct ClanView {
  int TypeMemberClan = -2;
  std::int64_t clanId = 0;
  std::shared_ptr<SCMyClan> scMyClan;
  std::shared_ptr<ClanInfo> clanInfo;
  std::vector<std::int64_t> listClanIdRequest;  // Clans that the player has asked to join.
  std::vector<std::shared_ptr<ShopItem>> listShopItem;

  mutable engine::Event<> changed;
  // The answers, whatever their status, to whoever shows them.
  mutable engine::Topic<const SCClanJoinRequest&> joinRequested{"Clan.RequestedJoinClan"};
  mutable engine::Topic<const SCClanListTopWorld&> topWorld{"Clan.LoadListClanTopWorld"};
  mutable engine::Topic<const SCClanSearch&> searched{"Clan.LoadedSearchClan"};
  mutable engine::Topic<const SCClanSuggestion&> suggested{"Clan.LoadedSuggestClan"};
  mutable engine::Topic<const SCMyClanInvitation&> invited{"Clan.LoadClanInvite"};
  mutable engine::Topic<const SCMyShop&> shop{"Shop.MyShop"};
  mutable engine::Topic<const SCShopBuyItem&> shopBought{"Shop.ShopBuyItem"};
  mutable engine::Topic<const SCShopReset&> shopReset{"Shop.ShopReset"};
  // The own clan and a clan's card, when the server sent them.
  mutable engine::Topic<const SCMyClan&> myClan{"Clan.LoadMyClan"};
  mutable engine::Topic<const SCClanInfo&> info{"Clan.ClanInfo"};
  mutable engine::Topic<const SCClanMemberRequest&> joinRequests{"Clan.LoadJoinRequest"};
  mutable engine::Topic<const SCClanMemberRequestChange&> joinRequestsChanged{"Clan.JoinRequestChanged"};
  // The answers to what a screen asked, whatever their status: a late yes still shows.
  mutable engine::Topic<const SCClanCreate&> created{"Clan.CreatedClan"};
  mutable engine::Topic<const SCClanEdit&> edited{"Clan.EditedClan"};
  mutable engine::Topic<const SCClanLeave&> left{"Clan.LeaveClan"};
  mutable engine::Topic<const SCClanConfirmJoinRequest&> joinAnswered{"Clan.ConfirmJoinRequest"};
  mutable engine::Topic<const SCClanInvitation&> invitationSent{"Clan.ClanInvitation"};
  mutable engine::Topic<const SCClanInvitationAccept&> invitationAccepted{"Clan.AcceptClanInvitation"};
  mutable engine::Topic<const SCClanInvitationReject&> invitationRejected{"Clan.RejectClanInvitation"};
  mutable engine::Topic<const SCClanGrantViceMaster&> viceGranted{"Clan.GrantViceMaster"};
  mutable engine::Topic<const SCClanRevokeViceMaster&> viceRevoked{"Clan.RevokeViceMaster"};
  mutable engine::Topic<const SCClanGrantMaster&> masterGranted{"Clan.GrantMaster"};
  mutable engine::Topic<const SCClanKickMember&> kicked{"Clan.KickClan"};
  // The gifts of cards: one's own answered, any request of the room changed, the clan's log.
  mutable engine::Topic<const SCDonate&> donated{"Clan.SCDonate"};
  mutable engine::Topic<const SCDonateNotify&> donationChanged{"Clan.DonateNotify"};
  mutable engine::Topic<const SCDonateLog&> donationLog{"Clan.DonateLog"};
  // The glory chest's record and its claims, whatever their status.
  mutable engine::Topic<const SCTournamentInfo&> gloryChest{"GloryChest.TournamentInfo"};
  mutable engine::Topic<const SCTournamentClaim&> gloryClaimed{"GloryChest.TournamentClaim"};
};

struct ClanWarView {
  std::shared_ptr<SCClanWarInfo> clanwarInfo;
  std::shared_ptr<SCClanWarStartKillBoss> bossRun;

  mutable engine::Event<> changed;
  // A new state of the war, in clanwarInfo.
  mutable engine::Topic<const SCClanWarInfo&> info{"ClanWar.ClanWarGetInfo"};
  // The armory's answers, whatever their status, to whoever shows them.
  mutable engine::Topic<const SCClanWarGetRunes&> runes{"ClanWar.ClanwarGetRune"};
  mutable engine::Topic<const SCClanWarGetContributor&> contributors{"ClanWar.ClanwarGetContributor"};
  // Accepted answers only: the round's live figures and log, a board of clans.
  mutable engine::Topic<const SCClanWarGetLiveInfo&> liveInfo{"ClanWar.ClanwarLiveInfo"};
  mutable engine::Topic<const SCClanWarRanking&> ranking{"LoadLeaderboard.LoadedRankClanWar"};
  // Accepted answers to the claims and to a won collection level's report, for the screen that pays them;
  // one that comes after its action timed out still reaches it.
  mutable engine::Topic<const SCClanWarClaimSeasonReward&> seasonReward{"ClanWar.ClanWarSeasonReward"};
  mutable engine::Topic<const SCClanWarClaimWeekReward&> weekReward{"ClanWar.ClanWarWeekReward"};
  mutable engine::Topic<const SCClanWarLevelComplete&> levelComplete{"ClanWar.ClanWarLevelComplete"};
  // The server's word on a hit on the round's boss, whatever its status, to the fight.
  mutable engine::Topic<const SCClanWarTakeDamage&> tookDamage{"ClanWar.ClanWarTakeDamage"};
  // An accepted start: the home screen after the level opens on the war.
  mutable engine::Topic<> levelStarts{"ClanWar.ClanWarLevelStarts"};
};

struct MatchScore;
struct SCFindOpponent;
struct SCOpponentWaitingNotify;
struct SCPlayerDied;
struct SCPvPInvite;
struct SCPlayerOut;
struct SCPVPTimeRemaining;
struct SCRoomDestroy;

// The coming or running 1v1 match, and the open invitation.
struct MatchState {
  std::shared_ptr<PlayerResult> MyResult;
  std::shared_ptr<PlayerResult> OpponentResult;
  std::shared_ptr<korvane::RoomInfo> room;
  // The room of the last wait for the ships, whose match scene loads, and of the last end told, whose result
  // screen credits it once (SettledMatches).
  std::string readyRoomId;
  std::string endedRoomId;
  // The seconds that its match ran by the server's word, or -1: what a game that did not time it shows.
  int endedPlayedSeconds = -1;
  int eloWin = 0;
  int eloDraw = 0;
  int eloLose = 0;
  int PlayTime = 0;  // Seconds.

  int goldBetFromInvitation = 0;
  int goldBetFromInvitation2v2 = 0;  // The stake of the newest 2v2 offer that the gold covers.
  // The rooms whose start took the stake, newest last: a start told again for one of them is stale.
  static constexpr size_t kStartsKept = 8;
  std::vector<std::string> startedRoomIds;

  mutable engine::Event<> changed;
  // The search's answers and the running match's news, to the search and the battle: the opponent's score,
  // shot down or gone, the room closed, the clock, and the verdict (the player's PlayerResult result).
  mutable engine::Topic<const SCFindOpponent&> found{"PVP.FindOpponent"};
  mutable engine::Topic<> roomReady{"PVP.WaitForReady"};
  mutable engine::Topic<> started{"PVP.StartGamePVP"};
  mutable engine::Topic<const MatchScore&> score{"PVP.MatchScore"};
  mutable engine::Topic<const SCPlayerDied&> playerDied{"PVP.MatchPlayerDied"};
  mutable engine::Topic<const SCPlayerOut&> playerOut{"PVP.PlayerOut"};
  mutable engine::Topic<const SCRoomDestroy&> roomDestroyed{"PVP.RoomDestroy"};
  mutable engine::Topic<const SCPVPTimeRemaining&> timeRemaining{"PVP.TimeRemaining"};
  mutable engine::Topic<int> ended{"PVP.EndGame"};
  // A waiting player's offer of a 1v1 or a tournament match, for the menus' floating buttons, and the 1v1
  // offer withdrawn once the player's gold no longer covers its stake.
  mutable engine::Topic<const SCOpponentWaitingNotify&> offered{"InvitePopup.ShowInviteButton"};
  mutable engine::Topic<const SCOpponentWaitingNotify&> tournamentOffered{
      "InvitePopup.ShowInviteButtonTournament"};
  mutable engine::Topic<> offerWithdrawn{"InvitePopup.HideInviteButton"};
  // A friend's duel invitation that the invited player answered on another device, by its inviter's code, for
  // the invitation popup that shows it.
  mutable engine::Topic<const SCPvPInvite&> invitationLapsed{"InvitePopup.DuelInvitationLapsed"};
};

class BaseEnemy;
struct SCCoopPvPEnemyDie;
struct SCCoopPvPInvite;
struct SCCoopPvPNotify;
struct SCCoopPvPPlayerDied;
struct SCCoopPvPPlayerOut;
struct SCCoopPvPSeasonRewardedInfo;

// What this device knows of the enemies that all four fly against in one 2v2 match, by the uid that names
// the same enemy on every device, so that an enemy dies once for a team. The level drops it when it ends.
struct CoopEnemies {
  std::map<int, engine::Ref<BaseEnemy>> dictionaryEnemy;  // Spawned here and alive.
  std::map<int, int> dictionaryCurrentHPEnemy;            // Hit points left, as the teammate reported them.
  std::set<int> hashSetIdDieEnemey;                       // Dead on either device.
};

// The 2v2 room, its teams and the player's place in them.
struct CoopState {
  std::shared_ptr<SCCoopPvPRoomInfo> room;
  std::vector<std::shared_ptr<Pvp::Player>> listPlayers2v2;
  std::map<std::int64_t, std::shared_ptr<Pvp::Player>> playersByCode;
  int myTeamIndex = -1;
  int myIndex = -1;
  int myTeammateIndex = -1;
  int myTeammateCode = 0;
  std::shared_ptr<Pvp::Player> MyTeamate;
  std::int64_t roomServerTime = 0;  // The server's clock in the room's last answer, in milliseconds.
  // Each player's last rematch answer since the last match ended, for a result screen that opens after the
  // teammate answered.
  std::vector<std::shared_ptr<SCCoopPvPRematch>> rematchesHeard;
  CoopEnemies enemies;  // Kept by the 2v2 link (ConnectManager).

  mutable engine::Event<> changed;
  // The room's answers and the running match's news, whatever their status, to the 2v2 screens and battle.
  mutable engine::Topic<const SCCoopPvPRoomInfo&> roomInfo{"PVP.CoopRoomInfo"};
  // An open room's offer of a place, for the menus' floating button.
  mutable engine::Topic<const SCCoopPvPNotify&> offered{"InvitePopup.ShowInviteButton2v2"};
  // A friend's 2v2 invitation that lapsed, by its inviter's code, for the invitation popup that shows it.
  mutable engine::Topic<const SCCoopPvPInvite&> invitationLapsed{"InvitePopup.CoopInvitationLapsed"};
  mutable engine::Topic<const SCCoopPvPPlayerOut&> playerOut{"PVP.SCCoopPvPOut"};
  mutable engine::Topic<const SCCoopPvPPlayerDied&> playerDied{"PVP.SCCoopPvPDied"};
  mutable engine::Topic<const SCCoopPvPEnemyDie&> enemyDied{"PVP.CoopPvPEnemyDie"};
  mutable engine::Topic<const SCCoopPvPRematch&> rematch{"PVP.SCCoopPvPRematch"};
  mutable engine::Topic<const SCCoopPvPSeasonRewardedInfo&> seasonReward{"PVP.CoopPvPSeasonRewardedInfo"};
};

namespace Pvp {
struct Leaderboard;
}
struct SCLiveScore;
struct SCLiveScoreJoin;
struct SCMegaTournamentClaim;
struct SCMegaTournamentUnlockBonus;

struct TournamentView {
  std::shared_ptr<SCMegaTournamentInfo> megaTournamentInfo;
  // The server's last word on the mega tournament was that none is open; the stored standing is a closed
  // one's.
  bool noneOpen = false;
  std::shared_ptr<SCCoopPvPTournamentInfo> coopPvPTournamentInfo;
  std::vector<std::shared_ptr<Pvp::Player>> friendsOnMap;
  // The type of the board last published, by 1v1 family and tab; -1 for none.
  std::array<std::array<int, 3>, 2> lastBoards = {{{-1, -1, -1}, {-1, -1, -1}}};

  mutable engine::Event<> changed;
  // Every board that the server sent, of a known type, to the lists that keep it.
  mutable engine::Topic<const Pvp::Leaderboard&> boardLoaded{"LoadLeaderboard.LoadedRank"};
  // The answers, whatever their status, to whoever shows them: the tournaments' state, and the reward of a
  // season that is over and its claims.
  mutable engine::Topic<const SCMegaTournament&> megaTournament{"Tournament.MegaTournament"};
  mutable engine::Topic<const SCCoopPvPTournamentInfo&> coopTournament{"PVP.CoopPvPTournamentInfo"};
  mutable engine::Topic<const SCPvPSessionRewardedInfo&> seasonReward{"PVP.SessionRewardedInfo"};
  mutable engine::Topic<const SCPvPSessionRewardedClaim&> seasonClaimed{"PVP.SessionRewardedClaim"};
  mutable engine::Topic<const SCCoopPvPSeasonRewardedClaim&> coopSeasonClaimed{
      "PVP.CoopPvPSeasonRewardedClaim"};
  // The mega tournament's standing as it came, and the answers to its claims
  // and its bonus; the live score's list of rooms and a room's new score, whatever their status.
  mutable engine::Topic<const SCMegaTournamentInfo&> megaInfo{"Tournament.MegaTournamentInfo"};
  mutable engine::Topic<const SCMegaTournamentClaim&> megaClaimed{"Tournament.MegaTournamentClaim"};
  mutable engine::Topic<const SCMegaTournamentUnlockBonus&> bonusUnlocked{
      "Tournament.MegaTournamentUnlockBonus"};
  mutable engine::Topic<const SCLiveScoreJoin&> liveRooms{"LiveScore.LoadListRoom"};
  mutable engine::Topic<const SCLiveScore&> liveScore{"LiveScore.LoadedRoomInfo"};
};

struct SCFollow;
struct SCFriendshipStatus;
struct SCMyFollow;
struct SCMyFriends;
struct SCMyRequests;
struct SCRequestFriend;
struct SCUnFriend;

// The friends' answers, whatever their status, to whoever shows them. The player's own counts are in
// Account::friendships, raised on `stats`.
struct FriendsView {
  mutable engine::Topic<const SCMyFriends&> listed{"LoadProfile.LoadedListFriends"};
  mutable engine::Topic<const SCMyRequests&> requests{"LoadProfile.LoadFriendRequest"};
  mutable engine::Topic<const SCMyFollow&> follows{"LoadProfile.LoadFollow"};
  mutable engine::Topic<const SCRequestFriend&> requested{"LoadProfile.RequestFriend"};
  mutable engine::Topic<const SCUnFriend&> unfriended{"LoadProfile.Unfriend"};
  mutable engine::Topic<const SCFollow&> followed{"LoadProfile.FollowFriend"};
  mutable engine::Topic<const SCFriendshipStatus&> status{"LoadProfile.LoadFriendshipStatus"};
  mutable engine::Topic<> stats{"LoadProfile.LoadFriendshipStats"};
  // The social network's friends have been uploaded.
  mutable engine::Topic<> facebookChecked{"LoginFacebook.CheckFriends"};
};

struct SCGiftcode;
struct SCMyRandomShop;
struct SCRandomShopBuyItem;
struct SCRandomShopReset;
struct SCRotateEvent;
struct SCSelectLvEventInfo;
struct SCSelectLvEventTicket;

// The answers on the server's events, the card shop and gift codes, whatever their status, to whoever
// shows them.
struct OffersView {
  mutable engine::Topic<const SCRotateEvent&> rotateEvent{"RotateEvent.GetRotateEventInfo"};
  mutable engine::Topic<const SCSelectLvEventInfo&> levelEvent{"SelectLevelEvent.SelectLvEventInfo"};
  mutable engine::Topic<const SCSelectLvEventTicket&> levelEventTicket{
      "SelectLevelEvent.SelectLvEventTicket"};
  mutable engine::Topic<const SCMyRandomShop&> randomShop{"RandomShop.MyRandomShop"};
  mutable engine::Topic<const SCRandomShopReset&> randomShopReset{"RandomShop.RandomShopReset"};
  mutable engine::Topic<const SCRandomShopBuyItem&> randomShopBought{"RandomShop.RandomShopBuyItem"};
  mutable engine::Topic<const SCGiftcode&> giftCode{"UIHome.GiftCode"};
};

struct DataJsonMail;

// The stored letters: `loaded` when they have changed, by a fetch's answer or by the box's own claim or
// deletion; `countChanged` when the count of new ones has.
struct MailBox {
  mutable engine::Topic<const DataJsonMail&> loaded{"LoadMailBox.LoadedMailBox"};
  mutable engine::Topic<> countChanged{"LoadMailBox.ChangeNewMailNumber"};
};

struct SCClanChat;
struct SCClanJoinChat;

// The chat rooms' answers, whatever their status: a room's history when the player joins it, and each new
// line of a room that he is in, his own included. Each carries its room.
struct ChatView {
  mutable engine::Topic<const SCClanJoinChat&> joined{"Clan.LoadChat"};
  mutable engine::Topic<const SCClanChat&> posted{"Clan.InputChatSubmitClan"};
};

struct OnlineState {
  Account account;
  ServerConfig config;
  ClanView clan;
  ClanWarView clanWar;
  MatchState match;
  CoopState coop;
  TournamentView tournament;
  FriendsView friends;
  MailBox mail;
  OffersView offers;
  ChatView chat;
};

// An operator's link offer as its popup shows it, and as it was told and is held.
struct LinkOffer {
  std::string url;
  std::string rewardName;
  int rewardAmount = 0;
  // The id that the saved game names once it is paid, and the confirmation names; 0 from an older server.
  int64_t id = 0;
  // Which tells apart two offers of an older server.
  std::shared_ptr<SCRatingApp> told;
  // The account that was told it, which alone it pays.
  std::string account;

  bool IsSame(const LinkOffer& other) const { return id != 0 ? id == other.id : told == other.told; }
};

// An answer to a link offer, yes or no (CSRatingApp's type), that went and whose confirmation has not come.
struct LinkOfferAnswer {
  LinkOffer offer;
  int type = 0;

  // An older server names no offer and confirms the answers in the order that they went: its confirmation is
  // the oldest answer's of its kind.
  bool IsConfirmedBy(int confirmed, int64_t id) const { return type == confirmed && offer.id == id; }
};

// Choices that one screen hands to the next, for this run.
struct OnlinePicks {
  // The kind of match that the player chose or accepted: 0 is 1v1, 1 the mega tournament, 2 is 2v2. And the
  // opponent chosen, or found for him.
  int typePVP = 0;
  std::shared_ptr<Pvp::Player> opponent;
  // A room that the server made ready before the matchmaking screen was shown, for that screen to take.
  std::string roomId;
  int delayTime = 0;
  int map = 0;
  // The seconds that the last match ran before it ended, for its result; -1 while none has ended.
  int playedSeconds = -1;
  std::vector<std::shared_ptr<Pvp::Player>> players;
  bool isRoomDestroyed = false;
  // The server has just said why the player's waiting room ends (a stake no longer held, nobody searching),
  // so that the room's close adds no words over its own.
  bool roomEndTold = false;
  // The level, ship and rune chosen for a clan-war or mode run, and how it went.
  int levelChoose = 0;
  int airCraftChoose = 0;
  bool isUseRuneClanWar = false;
  std::string runeClanWarUse;
  int damageAmount = 0;
  // The clan war's start popup waits for the answer to its Start, until it closes: only that answer opens
  // the run's level.
  bool isClanWarStartAwaited = false;
  bool winCollection = false;
  int oldWave = 0;         // The wave at which this visit to boss assault began.
  bool isWelcome = false;  // The clan war's welcome has been shown.
  // The member whom a clan action is about to affect, and the action: make vice master, revoke that, make
  // master, kick, leave.
  std::shared_ptr<Pvp::Player> memberPlayer;
  int typeActionMemberClan = 0;
  // The opponent of the coming match, or the inviter of an open invitation, and the bet shown with it.
  std::shared_ptr<Pvp::Player> cachedPlayer;
  int numberCoin = 100;
  bool isInvite = false;
  // The live score's matches (numbered as typePVP) and whether the leaderboard shows the mega tournament.
  int LoadLiveScore = 0;
  bool LoadMegaRank = false;
  int topChat = 0;  // Unseen chat rows above and below the view.
  int bottomChat = 0;
  bool canPause = false;
  // The stored letters have changed since the mail box listed them; the letter whose link was opened last.
  bool mailNeedsReload = true;
  std::string openedMailId;
  bool isShowPopupVideo = false;
  // Holds back reports and uploads while the game applies a batch of changes (HeldReports).
  bool isForceUpdate = false;
  // The answers to link offers sent on this connection whose confirmation has not come, oldest first.
  std::vector<LinkOfferAnswer> linkOfferAnswers;
};

// The run's online state, Online().clan.TypeMemberClan, and the actions that screens start
// (online/session/online_action.h).
class Online {
 public:
  Online();

  const Account& account;
  const ServerConfig& config;
  const ClanView& clan;
  const ClanWarView& clanWar;
  const MatchState& match;
  const CoopState& coop;
  const TournamentView& tournament;
  const FriendsView& friends;
  const MailBox& mail;
  const OffersView& offers;
  const ChatView& chat;

  // For the answer handlers only (tools/layering.sh).
  static OnlineState& Edit();
  static OnlinePicks& Picks();

  // Seconds of real time that an action waits for its answer.
  static constexpr float kAnswerSeconds = 10;

  // `Request::Answer` names the record that answers it. Offline is known at once: nothing is sent, and
  // `failed` has run when this returns.
  template <class Request, class Answer = typename Request::Answer>
  static ActionStart Act(engine::Owner owner, const Request& request, ActionHandlers<Answer> handlers);
  // The untyped core of Act: the answer is the record that arrived for `answerEvent`.
  static ActionStart Send(engine::Owner owner, const CSMessage& request, std::string_view answerEvent,
                          std::function<void(const SCMessage&)> answered,
                          std::function<void(const ActionFailure&)> failed);
  // Whether an action of the event waits for its answer; `Waiting` is raised whenever one starts or ends, for
  // a screen that shows the wait.
  static bool IsWaiting(std::string_view event);
  static engine::Topic<>& Waiting();

 private:
  explicit Online(const OnlineState& state);
};

}  // namespace korvane
