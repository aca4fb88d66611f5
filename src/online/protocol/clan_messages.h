// Clans: the own clan and the lists, founding, editing and leaving, join requests, invitations, roles, card
// donations and the clan tournament behind the glory chest. Most answers are published under their
// EventName::Clan member with the status as recipient, so that one listener hears success and failure alike.
// The clan shop's records are in shop_messages.h, the room's in chat_messages.h.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "online/protocol/chat_messages.h"
#include "online/protocol/message.h"
#include "online/state/player.h"

namespace korvane {

struct ClanWarLevelInfo {
  static void Describe(Schema<ClanWarLevelInfo>& s);

  std::string code;
  std::string name;
  int trophy = 0;
};

// The clan war's week, as the own clan's answer carries it.
struct ContributionReward {
  int fromRank = 0;
  int toRank = 0;
  int gold = 0;
  int gem = 0;
  int64_t seasonId = 0;
  int64_t weekId = 0;
  int weekIndex = 0;
  static void Describe(Schema<ContributionReward>& s);
};

struct RankBattleReward {
  int trophy = 0;
  int gold = 0;
  int medal = 0;
  int gem = 0;
  int64_t seasonId = 0;
  int64_t weekId = 0;
  int64_t weekIndex = 0;
  static void Describe(Schema<RankBattleReward>& s);
};

struct ClanWarWeekHistoryItem {
  int64_t clanId = 0;
  std::string name;
  int avatar = 0;
  int score = 0;
  int totalMember = 0;
  std::string levelCode;
  std::string levelName;
  int levelTrophy = 0;
  int trophyReward = 0;
  int64_t teamId = 0;
  static void Describe(Schema<ClanWarWeekHistoryItem>& s);
};

struct ClanWarHistoryInfo {
  int64_t clanId = 0;
  std::string levelCode;
  std::string levelName;
  int levelTrophy = 0;
  int trophyReward = 0;
  int64_t time = 0;
  int64_t seasonId = 0;
  int64_t weekId = 0;
  int weekIndex = 0;
  int64_t weekFightId = 0;
  int64_t teamId = 0;
  std::optional<std::vector<ClanWarWeekHistoryItem>> teams;
  static void Describe(Schema<ClanWarHistoryInfo>& s);
};

// One clan. Each player stands in exactly one of master, viceMaster and members.
struct ClanInfo {
  static constexpr int TYPE_CLOSED = 1;
  // The emblems, "avt_Avt_02" to "avt_Avt_10".
  static constexpr int AVATARS = 9;
  static void Describe(Schema<ClanInfo>& s);

  // The emblem's sprite: emblem 0 is "avt_Avt_02", and the first for a number that names none.
  static std::string AvatarSprite(int avatar);
  bool IsClosed() const { return type == TYPE_CLOSED; }
  // The term of its admission: closed for TYPE_CLOSED, open for any other type, as the server may send.
  static const char* AdmissionTerm(int type);
  const char* AdmissionTerm() const { return AdmissionTerm(type); }

  int64_t id = 0;
  std::string name;
  int64_t score = 0;
  int64_t scoreTournament = 0;
  int avatar = 0;
  int size = 0;
  int totalMember = 0;
  int totalJoinRequest = 0;
  int rank = 0;
  int type = 0;
  int requiredLevel = 0;
  std::optional<Pvp::Player> master;
  std::optional<std::vector<Pvp::Player>> viceMaster;
  std::optional<std::vector<Pvp::Player>> members;
  int64_t createDate = 0;
  int64_t lastUpdate = 0;
  std::optional<ClanWarLevelInfo> clanWarLevelInfo;
};

// The own role by a clan record: master, else the first matching vice master, else member. A record
// without a master is read as one whose master is somebody else.
int RoleInClan(const ClanInfo& info, std::string_view code);
// The clan's players as its cards list them: the master, the vice masters from the last, then the members. A
// new list, since other screens may show the record too; absent lists count as empty.
std::vector<std::shared_ptr<Pvp::Player>> MembersByRole(const ClanInfo& info);
// The same players in the server's order: the master, the vice masters, then the members, each as listed.
std::vector<std::shared_ptr<Pvp::Player>> MembersAsSent(const ClanInfo& info);

struct ClanAchievementItem {
  static void Describe(Schema<ClanAchievementItem>& s);

  int id = 0;
  int max = 0;
  int current = 0;
  int gloryPoint = 0;
};

// By position: PvP wins, golden chests opened, card requests, card donations.
struct ClanAchievement {
  static void Describe(Schema<ClanAchievement>& s);

  std::vector<ClanAchievementItem> items;
};

// One card request, as the content of a clan chat message and as an entry of the donation log.
struct ClanDonateData {
  static void Describe(Schema<ClanDonateData>& s);
  bool IsComplete() const { return received == maxCanReceive; }

  int cardType = 0;
  int maxCanReceive = 0;
  int64_t remainTime = 0;
  int received = 0;
  std::vector<std::string> donaters;
  int64_t startTime = 0;
  // The seconds from the start to the requester's next request; none from an older server.
  int64_t pauseSeconds = 0;
};

struct Chest {
  static void Describe(Schema<Chest>& s);

  std::string name;
  int glory = 0;
  int gold = 0;
  int gem = 0;
  int universalCard = 0;
};

// Card reward keys of the donation table; other keys name no device.
struct ClanCards {
  // The player's cards of the key's device, or nothing for a key outside the table.
  static std::optional<int> Count(int cardKey);
  // Stores the count plus `change`, never below 0.
  static void Change(int cardKey, int change);
  // The cards that the key's device needs for its next rank, or for its top rank once it has that, or
  // nothing for a key outside the table.
  static std::optional<int> NeededForNextRank(int cardKey);
};

// ---- Own clan and lists.

struct SCMyClan;
struct CSMyClan {
  using Answer = SCMyClan;
  REQUEST(CSMyClan);
};
struct SCMyClan : SCMessage {
  std::optional<ClanInfo> info;
  // The last war week's rewards, while they wait to be claimed, and how it went.
  std::optional<RankBattleReward> rankBattleReward;
  std::optional<ContributionReward> contributionReward;
  std::optional<ClanWarHistoryInfo> history;
  RESPONSE(SCMyClan);
};

// What changed in the own clan, which its members' open games hear in place of the record: the clan's own
// figures (`info`, without its players), the players who came or took a new role, each with his role in his
// `playerClan` and his place among those of his role in `places`, and the codes of those who left. It
// changes the record of the last "my_clan" answer; one that comes before any record, or names another
// clan, changes nothing.
struct SCMyClanChange : SCMessage {
  int64_t clanId = 0;
  std::optional<ClanInfo> info;
  std::vector<Pvp::Player> came;
  std::vector<int> places;
  std::vector<std::string> gone;
  RESPONSE(SCMyClanChange);
};
// The change made to a record: its figures are the change's, each player who left or came is taken out of
// the three lists, and each who came is put in the one of his role at his place, or at its end when his
// place is missing or past it.
void ApplyClanChange(ClanInfo& record, const SCMyClanChange& change);
// The leader's own change of a member's role, to `role`, or out of the clan (CachePvp::HAS_NO_CLAN): the
// player moves to the end of his new role's list, and a handover makes the old master a member.
void ApplyRoleChange(ClanInfo& record, const std::string& member, int role);

struct SCClanInfo;
struct CSClanInfo {
  using Answer = SCClanInfo;
  int64_t id = 0;
  REQUEST(CSClanInfo);
};
struct SCClanInfo : SCMessage {
  std::optional<ClanInfo> info;
  RESPONSE(SCClanInfo);
};

struct SCClanMember;
struct CSClanMember {
  using Answer = SCClanMember;
  int64_t clanId = 0;
  REQUEST(CSClanMember);
};
// Taken by the action that asked for it.
struct SCClanMember : SCMessage {
  int64_t clanId = 0;
  std::vector<Pvp::Player> members;
  IGNORED_RESPONSE(SCClanMember);
};

struct SCClanSuggestion;
struct CSClanSuggestion {
  using Answer = SCClanSuggestion;
  REQUEST(CSClanSuggestion);
};
struct SCClanSuggestion : SCMessage {
  static constexpr int JOINED_CLAN = 2;
  std::vector<ClanInfo> clans;
  RESPONSE(SCClanSuggestion);
};

struct SCClanListTopWorld;
struct CSClanTopWorld {
  using Answer = SCClanListTopWorld;
  REQUEST(CSClanTopWorld);
};
struct SCClanListTopWorld : SCMessage {
  std::vector<ClanInfo> clans;
  RESPONSE(SCClanListTopWorld);
};

struct SCClanSearch;
struct CSClanSearch {
  using Answer = SCClanSearch;
  std::string name;
  REQUEST(CSClanSearch);
};
struct SCClanSearch : SCMessage {
  std::vector<ClanInfo> clans;
  RESPONSE(SCClanSearch);
};

struct SCMyClanRequest;
struct CSMyClanRequest {
  using Answer = SCMyClanRequest;
  REQUEST(CSMyClanRequest);
};
struct SCMyClanRequest : SCMessage {
  std::vector<ClanInfo> clans;
  RESPONSE(SCMyClanRequest);
};

struct SCMyClanInvitation;
struct CSMyClanInvitation {
  using Answer = SCMyClanInvitation;
  REQUEST(CSMyClanInvitation);
};
struct SCMyClanInvitation : SCMessage {
  std::vector<ClanInfo> clans;
  RESPONSE(SCMyClanInvitation);
};

// ---- Founding, editing, leaving.

struct SCClanCreate;
struct CSClanCreate {
  using Answer = SCClanCreate;
  int avatar = 0;
  std::string name;
  int type = 0;
  int requiredLevel = 0;
  std::string purchaseId;
  REQUEST(CSClanCreate);
};
// Takes the price on success, whether or not the clan screen is still open.
struct SCClanCreate : SCMessage {
  static constexpr int JOINED_CLAN = 2;
  static constexpr int NOT_ENOUGHT_GEM = 3;
  static constexpr int NOT_ENOUGHT_LEVEL = 4;
  static constexpr int NAME_IS_EMPTY = 5;
  static constexpr int LENGTH_NAME_INVALID = 6;
  std::optional<ClanInfo> info;
  RESPONSE(SCClanCreate);
};

struct SCClanEdit;
struct CSClanEdit {
  using Answer = SCClanEdit;
  int64_t id = 0;
  std::string name;
  int avatar = 0;
  int type = 0;
  int requiredLevel = 0;
  REQUEST(CSClanEdit);
};
struct SCClanEdit : SCMessage {
  static constexpr int CLAN_NOT_EXIST = 10;
  static constexpr int NOT_A_MASTER_CLAN = 14;
  std::optional<ClanInfo> info;
  RESPONSE(SCClanEdit);
};

struct SCClanLeave;
// Names the clan that the screen shows, so that a stale screen's leave never leaves another.
struct CSClanLeave {
  using Answer = SCClanLeave;
  int64_t id = 0;
  REQUEST(CSClanLeave);
};
struct SCClanLeave : SCMessage {
  static constexpr int CLAN_NOT_EXIST = 10;
  static constexpr int NOT_A_MEMBER = 13;
  static constexpr int GRANT_MASTER_BEFORE_LEAVE = 16;
  // The clan left, as the request named it.
  int64_t id = 0;
  RESPONSE(SCClanLeave);
};

// ---- Joining and invitations.

struct SCClanJoinRequest;
struct CSClanJoinRequest {
  using Answer = SCClanJoinRequest;
  int64_t id = 0;
  REQUEST(CSClanJoinRequest);
};
struct SCClanJoinRequest : SCMessage {
  static constexpr int JOINED_CLAN = 3;
  static constexpr int JOIN_REQUEST_EXISTED = 4;
  static constexpr int CLAN_NOT_EXIST = 10;
  static constexpr int CLAN_FULL_MEMBER = 11;
  static constexpr int NOT_ENOUGH_LEVEL = 20;
  int64_t id = 0;
  bool Stands() const;
  RESPONSE(SCClanJoinRequest);
};

struct SCClanMemberRequest;
struct CSClanMemberRequest {
  using Answer = SCClanMemberRequest;
  int64_t clanId = 0;
  REQUEST(CSClanMemberRequest);
};
struct SCClanMemberRequest : SCMessage {
  static constexpr int CLAN_NOT_FOUND = 2;
  static constexpr int UNAUTHORITY = 3;
  std::vector<Pvp::Player> players;
  RESPONSE(SCClanMemberRequest);
};
// A change of the own clan's join requests, which its leaders' open games hear in place of the list: who
// asked, whose request went, and how many wait now.
struct SCClanMemberRequestChange : SCMessage {
  int64_t clanId = 0;
  std::vector<Pvp::Player> came;
  std::vector<std::string> gone;
  int totalJoinRequest = 0;
  RESPONSE(SCClanMemberRequestChange);
};
// The change made to a list of requests: each player named is taken out, and each who asked goes last.
void ApplyJoinRequestChange(std::vector<std::shared_ptr<Pvp::Player>>& requests,
                            const SCClanMemberRequestChange& change);

struct SCClanConfirmJoinRequest;
struct CSClanConfirmJoinRequest {
  using Answer = SCClanConfirmJoinRequest;
  static constexpr int ACCEPT = 0;
  static constexpr int REJECT = 1;
  int action = ACCEPT;
  std::string code;
  // The clan whose requests the screen shows, as every action on a member names it: a stale screen's, of a
  // clan that the leader has left since, is refused rather than acting in his new one.
  int64_t clanId = 0;
  REQUEST(CSClanConfirmJoinRequest);
};
struct SCClanConfirmJoinRequest : SCMessage {
  static constexpr int ACCEPT = 0;
  static constexpr int REJECT = 1;
  int action = ACCEPT;
  std::string code;
  RESPONSE(SCClanConfirmJoinRequest);
};

struct CSClanDestroyJoinRequest {
  REQUEST(CSClanDestroyJoinRequest);
};
struct SCClanDestroyJoinRequest : SCMessage {
  IGNORED_RESPONSE(SCClanDestroyJoinRequest);
};

struct SCClanInvitation;
struct CSClanInvitation {
  using Answer = SCClanInvitation;
  std::string member;
  REQUEST(CSClanInvitation);
};
struct SCClanInvitation : SCMessage {
  static constexpr int NOT_IN_CLAN = 2;
  static constexpr int IS_MEMBER = 4;
  static constexpr int MEMBER_HAS_CLAN = 5;
  static constexpr int MEMBER_NOT_EXIST = 7;
  static constexpr int CLAN_NOT_EXIST = 10;
  static constexpr int FULL_MEMBER = 11;
  static constexpr int UNAUTHORITY = 12;
  std::string member;
  RESPONSE(SCClanInvitation);
};

struct SCClanInvitationAccept;
struct CSClanInvitationAccept {
  using Answer = SCClanInvitationAccept;
  int64_t clanId = 0;
  REQUEST(CSClanInvitationAccept);
};
struct SCClanInvitationAccept : SCMessage {
  static constexpr int INVITATION_NOT_EXIST = 2;
  static constexpr int CLAN_NOT_FOUND = 3;
  static constexpr int FULL_MEMBER = 4;
  static constexpr int JOINED_CLAN = 5;
  RESPONSE(SCClanInvitationAccept);
};

struct SCClanInvitationReject;
struct CSClanInvitationReject {
  using Answer = SCClanInvitationReject;
  int64_t clanId = 0;
  REQUEST(CSClanInvitationReject);
};
struct SCClanInvitationReject : SCMessage {
  int64_t clanId = 0;
  RESPONSE(SCClanInvitationReject);
};

struct CSClanListInvitation {
  REQUEST(CSClanListInvitation);
};
struct SCClanListInvitation : SCMessage {
  static constexpr int HAS_UNAUTHORITY = 2;
  IGNORED_RESPONSE(SCClanListInvitation);
};

// ---- Roles: each names the member concerned by his code.

struct SCClanGrantViceMaster;
struct CSClanGrantViceMaster {
  using Answer = SCClanGrantViceMaster;
  std::string member;
  int64_t clanId = 0;  // the clan that the screen shows
  REQUEST(CSClanGrantViceMaster);
};
struct SCClanGrantViceMaster : SCMessage {
  std::string member;
  RESPONSE(SCClanGrantViceMaster);
};
struct SCClanRevokeViceMaster;
struct CSClanRevokeViceMaster {
  using Answer = SCClanRevokeViceMaster;
  std::string member;
  int64_t clanId = 0;  // the clan that the screen shows
  REQUEST(CSClanRevokeViceMaster);
};
struct SCClanRevokeViceMaster : SCMessage {
  std::string member;
  RESPONSE(SCClanRevokeViceMaster);
};
struct SCClanGrantMaster;
struct CSClanGrantMaster {
  using Answer = SCClanGrantMaster;
  std::string member;
  int64_t clanId = 0;  // the clan that the screen shows
  REQUEST(CSClanGrantMaster);
};
struct SCClanGrantMaster : SCMessage {
  std::string member;
  RESPONSE(SCClanGrantMaster);
};
struct SCClanKickMember;
struct CSClanKickMember {
  using Answer = SCClanKickMember;
  std::string member;
  int64_t clanId = 0;  // the clan that the screen shows
  REQUEST(CSClanKickMember);
};
struct SCClanKickMember : SCMessage {
  static constexpr int CLAN_NOT_EXIST = 10;
  static constexpr int UNAUTHORITY = 12;
  static constexpr int NOT_CLAN_MEMBER = 13;
  std::string member;
  RESPONSE(SCClanKickMember);
};

// ---- Team mail: one of six letters to the members chosen.

struct SCClanMailNotify;
struct CSClanMailNotify {
  using Answer = SCClanMailNotify;
  static constexpr int TYPE_ENCOURAGE = 1;
  static constexpr int TYPE_WARNING = 2;
  static constexpr int TYPE_THREAT = 3;
  static constexpr int TYPE_TEAM_MISSION = 4;
  static constexpr int TYPE_POST_WAR_BOOST = 5;
  static constexpr int TYPE_WAR_NOTIFY = 6;
  int type = TYPE_ENCOURAGE;
  std::vector<std::string> members;
  std::string purchaseId;
  int64_t clanId = 0;  // the clan that the screen shows
  REQUEST(CSClanMailNotify);
};
struct SCClanMailNotify : SCMessage {
  static constexpr int STATUS_UNAUTHORITY = 12;
  RESPONSE(SCClanMailNotify);
};

// ---- Card donations. Card keys are the mail catalogue's.

struct SCDonateRequest;
struct CSDonateRequest {
  using Answer = SCDonateRequest;
  int planeId = 0;
  REQUEST(CSDonateRequest);
};
struct SCDonateRequest : SCMessage {
  static constexpr int NOT_JOINED_CLAN = 2;
  static constexpr int DUPLICATED_REQUEST = 3;
  int planeId = 0;
  IGNORED_RESPONSE(SCDonateRequest);
};

struct SCDonate;
struct CSDonate {
  using Answer = SCDonate;
  std::string chatId;
  std::string purchaseId;
  REQUEST(CSDonate);
};
// Takes the given card on success, never below none, and sets the medals.
struct SCDonate : SCMessage {
  static constexpr int NOT_EXIST = 2;
  static constexpr int EXPIRED = 3;
  static constexpr int FULLY = 4;
  static constexpr int NOT_ENOUNGH_QUOTA = 5;
  static constexpr int DUPLICATE = 6;
  std::string chatId;
  int planeId = 0;
  int medal = 0;
  int incrementMedal = 0;
  RESPONSE(SCDonate);
};

struct SCDonateLog;
struct CSDonateLog {
  using Answer = SCDonateLog;
  int64_t clanId = 0;
  REQUEST(CSDonateLog);
};
struct SCDonateLog : SCMessage {
  std::vector<ClanDonateData> logs;
  RESPONSE(SCDonateLog);
};

struct SCDonateNotify : SCMessage {
  static constexpr int ACTION_INSERT = 1;
  static constexpr int ACTION_UPDATE = 2;
  static constexpr int ACTION_DELETE = 3;
  std::string id;
  int action = 0;
  std::optional<Chat> data;
  RESPONSE(SCDonateNotify);
};

// Cards that others gave to the player's request; with realTime false the player is shown what came. The
// server sends a card again until an upload of the saved game names it, and the game takes each id once.
struct SCDonateCardQueue : SCMessage {
  int64_t id = 0;
  std::string chatId;
  int cardType = 0;
  int cardAmount = 0;
  bool realTime = false;
  RESPONSE(SCDonateCardQueue);
};
struct CSDonateCardQueue {
  int64_t id = 0;
  REQUEST(CSDonateCardQueue);
};

// ---- The clan tournament and its glory chest.

struct SCTournamentInfo;
struct CSTournamentInfo {
  using Answer = SCTournamentInfo;
  REQUEST(CSTournamentInfo);
};
struct SCTournamentInfo : SCMessage {
  static constexpr int CLAN_NOT_EXIST = 10;
  int64_t remainTime = 0;
  bool endTournament = false;
  bool rewarded = false;
  bool canReward = false;
  std::optional<ClanAchievement> achievement;
  std::vector<Chest> chests;
  std::optional<ClanInfo> clanInfo;
  std::optional<Chest> chest;
  // The tournament's week, which a claim's answer names; 0 from an older server.
  int64_t period = 0;
  RESPONSE(SCTournamentInfo);
};

// `reward` false asks which chest was earned; true claims it.
struct SCTournamentClaim;
struct CSTournamentClaim {
  using Answer = SCTournamentClaim;
  bool reward = false;
  std::string purchaseId;
  REQUEST(CSTournamentClaim);
};
// A granted claim pays here, so that closing the chest's screen does not lose it.
struct SCTournamentClaim : SCMessage {
  std::optional<Chest> chest;
  bool reward = false;
  // The week's, as SCTournamentInfo's: a claim of another week marks nothing of the chest shown.
  int64_t period = 0;
  RESPONSE(SCTournamentClaim);
};

}  // namespace korvane
