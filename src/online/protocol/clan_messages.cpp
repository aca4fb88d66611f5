#include "online/protocol/clan_messages.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include <fmt/core.h>

#include "core/constant.h"
#include "core/named_popups.h"
#include "core/popups_by_name.h"
#include "core/reward_item.h"
#include "core/rewards/claimed_rewards.h"
#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "core/save/settled_purchases.h"
#include "core/save/sorn/cards.h"
#include "core/save/wallet.h"
#include "core/scene_names.h"
#include "core/tables/device_sheets.h"
#include "engine/base/enum_names.h"
#include "engine/base/strings.h"
#include "engine/content/scenes.h"
#include "engine/storage/storage.h"
#include "engine/text/localization.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"
#include "online/protocol/define_message.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// The toasts' usual times.
constexpr float kToastSeconds = 1.31f;
constexpr float kToastDelay = 0.1f;

// The card keys of the mail catalogue that name one device; the aircraft keys skip ship types 4 and 5.
struct CardKey {
  int key;
  Device device;
};
constexpr CardKey kCardKeys[] = {
    {10, {DeviceKind::Aircraft, 1}},  {11, {DeviceKind::Aircraft, 2}},  {12, {DeviceKind::Aircraft, 3}},
    {13, {DeviceKind::Aircraft, 6}},  {14, {DeviceKind::Aircraft, 7}},  {24, {DeviceKind::Aircraft, 8}},
    {25, {DeviceKind::Aircraft, 9}},  {38, {DeviceKind::Aircraft, 10}}, {48, {DeviceKind::Aircraft, 11}},
    {52, {DeviceKind::Aircraft, 12}}, {16, {DeviceKind::Wingman, 1}},   {17, {DeviceKind::Wingman, 2}},
    {18, {DeviceKind::Wingman, 3}},   {19, {DeviceKind::Wingman, 4}},   {20, {DeviceKind::Wingman, 5}},
    {32, {DeviceKind::Wingman, 6}},   {39, {DeviceKind::Wingman, 7}},   {50, {DeviceKind::Wingman, 8}},
    {51, {DeviceKind::Wingman, 9}},   {29, {DeviceKind::Wing, 1}},      {30, {DeviceKind::Wing, 2}},
    {37, {DeviceKind::Wing, 3}},      {44, {DeviceKind::Wing, 4}},      {49, {DeviceKind::Wing, 5}},
};

// The ids of the queued cards taken lately, which an older game kept on the device alone.
constexpr std::string_view kTakenCardsKey = "clan_cards_taken";

// A card that the server sends again, because the report of it was lost, is not taken twice: the saved game
// names the cards that it holds (kTakenCards).
bool TakeQueuedCard(int64_t id) {
  const std::string text = std::to_string(id);
  if (kTakenCards.Holds(text)) return false;
  const std::vector<std::string> older =
      engine::Split(engine::Storage::Values().GetString(kTakenCardsKey), ',');
  const bool isTaken = std::ranges::find(older, text) != older.end();
  // One that an older version took is named from now on too: the server keeps it queued until an upload names
  // it, and a device that takes this game's copy would take it again.
  kTakenCards.Add(text);
  return !isTaken;
}

std::optional<Device> DeviceOfCardKey(int cardKey) {
  const auto found = std::ranges::find(kCardKeys, cardKey, &CardKey::key);
  if (found == std::end(kCardKeys)) return std::nullopt;
  return found->device;
}

// The player's place in his clan, as an answer has just settled it.
// The membership's role follows, as his profile carries it: a handover that he made is told to him by its
// answer alone.
void SetRole(int role) {
  Online::Edit().clan.TypeMemberClan = role;
  const Pvp::PlayerClan& held = CachePvp::PlayerClan();
  if (role != CachePvp::HAS_NO_CLAN && held.id != 0 && held.type != role) {
    Pvp::PlayerClan membership = held;
    membership.type = role;
    CachePvp::SetPlayerClan(membership);
  }
  Online().clan.changed.Raise();
}

// The player's own membership, which his profile, badges and match screens show and his uploads carry, as
// the server last told his clan: the login's profile set it first, and a join, founding, leave, kick or
// rename since would stay unseen until the next login. His own entry in the record holds his score; his role
// is the one that the caller has just settled.
void KeepMembership(const ClanInfo* clan) {
  if (!clan) return CachePvp::SetPlayerClan(std::nullopt);
  const std::string own = CachePvp::Code();
  Pvp::PlayerClan membership =
      CachePvp::PlayerClan().id == clan->id ? CachePvp::PlayerClan() : Pvp::PlayerClan{};
  const auto takeEntry = [&](const Pvp::Player& player) {
    if (player.code == own && player.playerClan) membership = *player.playerClan;
  };
  if (clan->master) takeEntry(*clan->master);
  for (const auto* list : {&clan->viceMaster, &clan->members})
    for (const Pvp::Player& player : list->value_or(std::vector<Pvp::Player>{}))
      takeEntry(player);
  membership.id = clan->id;
  membership.name = clan->name;
  membership.status = Pvp::PlayerClan::STATE_ACCEPTED;
  membership.type = Online().clan.TypeMemberClan;
  CachePvp::SetPlayerClan(membership);
}

}  // namespace

USES_ASSETS("term", "title_mail_sent", "clan_open", "clan_closed");

void ClanWarLevelInfo::Describe(Schema<ClanWarLevelInfo>& s) {
  s.Fields(FIELD(code), FIELD(name), FIELD(trophy));
}

void ClanInfo::Describe(Schema<ClanInfo>& s) {
  s.Fields(FIELD(id), FIELD(name), FIELD(score), FIELD(scoreTournament), FIELD(avatar), FIELD(size),
           FIELD(totalMember), FIELD(totalJoinRequest), FIELD(rank), FIELD(type), FIELD(requiredLevel),
           FIELD(master), FIELD(viceMaster), FIELD(members), FIELD(createDate), FIELD(lastUpdate),
           FIELD(clanWarLevelInfo));
}

// The number comes from the server: one that names no picture shows the first, as the clan's form does.
std::string ClanInfo::AvatarSprite(int avatar) {
  if (avatar < 0 || avatar >= AVATARS) avatar = 0;
  return fmt::format("avt_Avt_{:02}", avatar + 2);
}

const char* ClanInfo::AdmissionTerm(int type) {
  return type == TYPE_CLOSED ? "clan_closed" : "clan_open";
}

std::vector<std::shared_ptr<Pvp::Player>> MembersByRole(const ClanInfo& info) {
  std::vector<std::shared_ptr<Pvp::Player>> players;
  if (info.master) players.push_back(std::make_shared<Pvp::Player>(*info.master));
  if (info.viceMaster)
    for (auto vice = info.viceMaster->rbegin(); vice != info.viceMaster->rend(); ++vice)
      players.push_back(std::make_shared<Pvp::Player>(*vice));
  if (info.members)
    for (const Pvp::Player& member : *info.members)
      players.push_back(std::make_shared<Pvp::Player>(member));
  return players;
}

std::vector<std::shared_ptr<Pvp::Player>> MembersAsSent(const ClanInfo& info) {
  std::vector<std::shared_ptr<Pvp::Player>> players;
  if (info.master) players.push_back(std::make_shared<Pvp::Player>(*info.master));
  for (const auto* list : {&info.viceMaster, &info.members}) {
    if (*list)
      for (const Pvp::Player& player : **list)
        players.push_back(std::make_shared<Pvp::Player>(player));
  }
  return players;
}

int RoleInClan(const ClanInfo& info, std::string_view code) {
  if (info.master && info.master->code == code) return CachePvp::CLAN_MASTER;
  if (info.viceMaster)
    for (const Pvp::Player& vice : *info.viceMaster)
      if (vice.code == code) return CachePvp::CLAN_VICE_MASTER;
  return CachePvp::CLAN_MEMBER;
}

void ClanAchievementItem::Describe(Schema<ClanAchievementItem>& s) {
  s.Fields(FIELD(id), FIELD(max), FIELD(current), FIELD(gloryPoint));
}

void ClanAchievement::Describe(Schema<ClanAchievement>& s) {
  s.Fields(FIELD(items));
}

void ClanDonateData::Describe(Schema<ClanDonateData>& s) {
  s.Fields(FIELD(cardType), FIELD(maxCanReceive), FIELD(remainTime), FIELD(received), FIELD(donaters),
           FIELD(startTime), FIELD(pauseSeconds));
}

void Chest::Describe(Schema<Chest>& s) {
  s.Fields(FIELD(name), FIELD(glory), FIELD(gold), FIELD(gem), FIELD(universalCard));
}

std::optional<int> ClanCards::Count(int cardKey) {
  const std::optional<Device> device = DeviceOfCardKey(cardKey);
  if (!device) return std::nullopt;
  return save::Cards::GetDeviceCards(*device);
}

void ClanCards::Change(int cardKey, int change) {
  const std::optional<Device> device = DeviceOfCardKey(cardKey);
  if (!device) return;
  const int count = std::max(0, BoundedSum(save::Cards::GetDeviceCards(*device), change));
  save::Cards::SetDeviceCards(*device, count, Why_SourceSink::Clan, Where_SourceSink::Donate);
}

std::optional<int> ClanCards::NeededForNextRank(int cardKey) {
  const std::optional<Device> device = DeviceOfCardKey(cardKey);
  if (!device) return std::nullopt;
  const Rank top = device->kind == DeviceKind::Aircraft  ? Constant::MAX_RANK_AIRCRAFT_APPLY
                   : device->kind == DeviceKind::Wingman ? Constant::MAX_RANK_DRONE_APPLY
                                                         : Constant::MAX_RANK_WING_APPLY;
  const int next = std::min(engine::ToInt(top), engine::ToInt(CacheGame::GetDeviceRank(*device)) + 1);
  return RankSheet::Get(next).card_evolve;
}

DEFINE_REQUEST(CSMyClan, MY_CLAN);
DEFINE_REQUEST(CSClanInfo, CLAN_INFO, FIELD(id));
DEFINE_REQUEST(CSClanMember, CLAN_MEMBER, FIELD(clanId));
DEFINE_REQUEST(CSClanSuggestion, CLAN_LIST_SUGGEST);
DEFINE_REQUEST(CSClanTopWorld, CLAN_LIST_TOP_WORLD);
DEFINE_REQUEST(CSClanSearch, CLAN_SEARCH, FIELD(name));
DEFINE_REQUEST(CSMyClanRequest, MY_CLAN_REQUEST);
DEFINE_REQUEST(CSMyClanInvitation, MY_CLAN_INVITATION);
DEFINE_REQUEST(CSClanCreate, CLAN_CREATE, FIELD(avatar), FIELD(name), FIELD(type), FIELD(requiredLevel),
               FIELD(purchaseId));
DEFINE_REQUEST(CSClanEdit, CLAN_EDIT, FIELD(id), FIELD(name), FIELD(avatar), FIELD(type),
               FIELD(requiredLevel));
DEFINE_REQUEST(CSClanLeave, CLAN_LEAVE, FIELD(id));
DEFINE_REQUEST(CSClanJoinRequest, CLAN_JOIN_REQUEST, FIELD(id));
DEFINE_REQUEST(CSClanMemberRequest, CLAN_MEMBER_REQUEST, FIELD(clanId));
DEFINE_REQUEST(CSClanConfirmJoinRequest, CLAN_CONFIRM_JOIN_REQUEST, FIELD(action), FIELD(code), FIELD(clanId),
               CONSTANT(ACCEPT), CONSTANT(REJECT));
DEFINE_REQUEST(CSClanDestroyJoinRequest, CLAN_DESTROY_JOIN_REQUEST);
DEFINE_REQUEST(CSClanInvitation, CLAN_INVITATION, FIELD(member));
DEFINE_REQUEST(CSClanInvitationAccept, CLAN_INVITATION_ACCEPT, FIELD(clanId));
DEFINE_REQUEST(CSClanInvitationReject, CLAN_INVITATION_REJECT, FIELD(clanId));
DEFINE_REQUEST(CSClanListInvitation, CLAN_LIST_INVITATION);
DEFINE_REQUEST(CSClanGrantViceMaster, CLAN_GRANT_VICE_MASTER, FIELD(member), FIELD(clanId));
DEFINE_REQUEST(CSClanRevokeViceMaster, CLAN_REVOKE_VICE_MASTER, FIELD(member), FIELD(clanId));
DEFINE_REQUEST(CSClanGrantMaster, CLAN_GRANT_MASTER, FIELD(member), FIELD(clanId));
DEFINE_REQUEST(CSClanKickMember, CLAN_KICK_MEMBER, FIELD(member), FIELD(clanId));
DEFINE_REQUEST(CSClanMailNotify, CLAN_MAIL, FIELD(type), FIELD(members), FIELD(purchaseId), FIELD(clanId),
               CONSTANT(TYPE_ENCOURAGE), CONSTANT(TYPE_WARNING), CONSTANT(TYPE_THREAT),
               CONSTANT(TYPE_TEAM_MISSION), CONSTANT(TYPE_POST_WAR_BOOST), CONSTANT(TYPE_WAR_NOTIFY));
DEFINE_REQUEST(CSDonateRequest, CLAN_DONATE_REQUEST, FIELD(planeId));
DEFINE_REQUEST(CSDonate, CLAN_DONATE, FIELD(chatId), FIELD(purchaseId));
DEFINE_REQUEST(CSDonateLog, CLAN_DONATE_LOG, FIELD(clanId));
DEFINE_REQUEST(CSTournamentInfo, CLAN_TOURNAMENT_INFO);
DEFINE_REQUEST(CSTournamentClaim, CLAN_TOURNAMENT_CLAIM, FIELD(reward), FIELD(purchaseId));

DEFINE_RESPONSE(SCMyClan, MY_CLAN, FIELD(info), FIELD(rankBattleReward), FIELD(contributionReward),
                FIELD(history));
DEFINE_RESPONSE(SCMyClanChange, MY_CLAN_CHANGE, FIELD(clanId), FIELD(info), FIELD(came), FIELD(places),
                FIELD(gone));
DEFINE_RESPONSE(SCClanInfo, CLAN_INFO, FIELD(info));
DEFINE_RESPONSE(SCClanMember, CLAN_MEMBER, FIELD(clanId), FIELD(members));
DEFINE_RESPONSE(SCClanSuggestion, CLAN_LIST_SUGGEST, FIELD(clans), CONSTANT(JOINED_CLAN));
DEFINE_RESPONSE(SCClanListTopWorld, CLAN_LIST_TOP_WORLD, FIELD(clans));
DEFINE_RESPONSE(SCClanSearch, CLAN_SEARCH, FIELD(clans));
DEFINE_RESPONSE(SCMyClanRequest, MY_CLAN_REQUEST, FIELD(clans));
DEFINE_RESPONSE(SCMyClanInvitation, MY_CLAN_INVITATION, FIELD(clans));
DEFINE_RESPONSE(SCClanCreate, CLAN_CREATE, FIELD(info), CONSTANT(JOINED_CLAN), CONSTANT(NOT_ENOUGHT_GEM),
                CONSTANT(NOT_ENOUGHT_LEVEL), CONSTANT(NAME_IS_EMPTY), CONSTANT(LENGTH_NAME_INVALID));
DEFINE_RESPONSE(SCClanEdit, CLAN_EDIT, FIELD(info), CONSTANT(CLAN_NOT_EXIST), CONSTANT(NOT_A_MASTER_CLAN));
DEFINE_RESPONSE(SCClanLeave, CLAN_LEAVE, FIELD(id), CONSTANT(CLAN_NOT_EXIST), CONSTANT(NOT_A_MEMBER),
                CONSTANT(GRANT_MASTER_BEFORE_LEAVE));
DEFINE_RESPONSE(SCClanJoinRequest, CLAN_JOIN_REQUEST, FIELD(id), CONSTANT(JOINED_CLAN),
                CONSTANT(JOIN_REQUEST_EXISTED), CONSTANT(CLAN_NOT_EXIST), CONSTANT(CLAN_FULL_MEMBER),
                CONSTANT(NOT_ENOUGH_LEVEL));
DEFINE_RESPONSE(SCClanMemberRequest, CLAN_MEMBER_REQUEST, FIELD(players), CONSTANT(CLAN_NOT_FOUND),
                CONSTANT(UNAUTHORITY));
DEFINE_RESPONSE(SCClanMemberRequestChange, CLAN_MEMBER_REQUEST_CHANGE, FIELD(clanId), FIELD(came),
                FIELD(gone), FIELD(totalJoinRequest));
DEFINE_RESPONSE(SCClanConfirmJoinRequest, CLAN_CONFIRM_JOIN_REQUEST, FIELD(action), FIELD(code),
                CONSTANT(ACCEPT), CONSTANT(REJECT));
DEFINE_RESPONSE(SCClanDestroyJoinRequest, CLAN_DESTROY_JOIN_REQUEST);
DEFINE_RESPONSE(SCClanInvitation, CLAN_INVITATION, FIELD(member), CONSTANT(NOT_IN_CLAN), CONSTANT(IS_MEMBER),
                CONSTANT(MEMBER_HAS_CLAN), CONSTANT(MEMBER_NOT_EXIST), CONSTANT(CLAN_NOT_EXIST),
                CONSTANT(FULL_MEMBER), CONSTANT(UNAUTHORITY));
DEFINE_RESPONSE(SCClanInvitationAccept, CLAN_INVITATION_ACCEPT, CONSTANT(INVITATION_NOT_EXIST),
                CONSTANT(CLAN_NOT_FOUND), CONSTANT(FULL_MEMBER), CONSTANT(JOINED_CLAN));
DEFINE_RESPONSE(SCClanInvitationReject, CLAN_INVITATION_REJECT, FIELD(clanId));
DEFINE_RESPONSE(SCClanListInvitation, CLAN_LIST_INVITATION, CONSTANT(HAS_UNAUTHORITY));
DEFINE_RESPONSE(SCClanGrantViceMaster, CLAN_GRANT_VICE_MASTER, FIELD(member));
DEFINE_RESPONSE(SCClanRevokeViceMaster, CLAN_REVOKE_VICE_MASTER, FIELD(member));
DEFINE_RESPONSE(SCClanGrantMaster, CLAN_GRANT_MASTER, FIELD(member));
DEFINE_RESPONSE(SCClanKickMember, CLAN_KICK_MEMBER, FIELD(member), CONSTANT(CLAN_NOT_EXIST),
                CONSTANT(UNAUTHORITY), CONSTANT(NOT_CLAN_MEMBER));
DEFINE_RESPONSE(SCClanMailNotify, CLAN_MAIL, CONSTANT(STATUS_UNAUTHORITY));
DEFINE_RESPONSE(SCDonateRequest, CLAN_DONATE_REQUEST, FIELD(planeId), CONSTANT(NOT_JOINED_CLAN),
                CONSTANT(DUPLICATED_REQUEST));
DEFINE_RESPONSE(SCDonate, CLAN_DONATE, FIELD(chatId), FIELD(planeId), FIELD(medal), FIELD(incrementMedal),
                CONSTANT(NOT_EXIST), CONSTANT(EXPIRED), CONSTANT(FULLY), CONSTANT(NOT_ENOUNGH_QUOTA),
                CONSTANT(DUPLICATE));
DEFINE_RESPONSE(SCDonateLog, CLAN_DONATE_LOG, FIELD(logs));
DEFINE_RESPONSE(SCDonateNotify, CLAN_DONATE_NOTIFY, FIELD(id), FIELD(action), FIELD(data),
                CONSTANT(ACTION_INSERT), CONSTANT(ACTION_UPDATE), CONSTANT(ACTION_DELETE));
DEFINE_RESPONSE(SCDonateCardQueue, CLAN_DONATE_CARD_QUEUE, FIELD(id), FIELD(chatId), FIELD(cardType),
                FIELD(cardAmount), FIELD(realTime));
DEFINE_REQUEST(CSDonateCardQueue, CLAN_DONATE_CARD_QUEUE, FIELD(id));
DEFINE_RESPONSE(SCTournamentInfo, CLAN_TOURNAMENT_INFO, FIELD(remainTime), FIELD(endTournament),
                FIELD(rewarded), FIELD(canReward), FIELD(achievement), FIELD(chests), FIELD(clanInfo),
                FIELD(chest), FIELD(period), CONSTANT(CLAN_NOT_EXIST));
DEFINE_RESPONSE(SCTournamentClaim, CLAN_TOURNAMENT_CLAIM, FIELD(chest), FIELD(reward), FIELD(period));

void SCMyClan::OnData() {
  if (status != SUCCESS) return;
  if (info) {
    Online::Edit().clan.TypeMemberClan = RoleInClan(*info, CachePvp::Code());
    Online::Edit().clan.clanId = info->id;
    Online::Edit().clan.clanInfo = std::make_shared<ClanInfo>(*info);
    KeepMembership(&*info);
  } else {
    Online::Edit().clan.TypeMemberClan = CachePvp::HAS_NO_CLAN;
    Online::Edit().clan.clanId = 0;
    Online::Edit().clan.clanInfo.reset();
    KeepMembership(nullptr);
    // Out of his clan, as by a kick or another device's leave, the pilot is out of its war, as a leave has
    // it.
    if (std::exchange(Online::Edit().clanWar.clanwarInfo, nullptr)) Online().clanWar.changed.Raise();
  }
  Online::Edit().clan.scMyClan = Shared(this);
  Online().clan.changed.Raise();
  Online().clan.myClan.Raise(*this);
  // A war week's rewards that wait are offered while the clan is on screen.
  if ((rankBattleReward || contributionReward) && PopupsByName::IsActive(NamedPopups::Clan))
    PopupsByName::Show(NamedPopups::ResultWeekClanWar);
}

void ApplyClanChange(ClanInfo& record, const SCMyClanChange& change) {
  if (change.info) {
    ClanInfo figures = *change.info;
    figures.master = std::move(record.master);
    figures.viceMaster = std::move(record.viceMaster);
    figures.members = std::move(record.members);
    record = std::move(figures);
  }
  const auto takeOut = [&record](const std::string& code) {
    if (record.master && record.master->code == code) record.master.reset();
    for (std::optional<std::vector<Pvp::Player>>* list : {&record.viceMaster, &record.members})
      if (*list) std::erase_if(**list, [&code](const Pvp::Player& player) { return player.code == code; });
  };
  for (const std::string& code : change.gone)
    takeOut(code);
  for (const Pvp::Player& player : change.came)
    takeOut(player.code);
  // By place, so that each place counts in the list as it ends.
  std::vector<size_t> order(change.came.size());
  std::iota(order.begin(), order.end(), size_t{0});
  const auto placeOf = [&change](size_t at) {
    return at < change.places.size() ? std::max(change.places[at], 0) : std::numeric_limits<int>::max();
  };
  std::ranges::sort(
      order, [&placeOf](size_t a, size_t b) { return std::pair(placeOf(a), a) < std::pair(placeOf(b), b); });
  for (const size_t at : order) {
    const Pvp::Player& player = change.came[at];
    const int role = player.playerClan ? player.playerClan->type : CachePvp::CLAN_MEMBER;
    if (role == CachePvp::CLAN_MASTER) {
      record.master = player;
      continue;
    }
    std::optional<std::vector<Pvp::Player>>& list =
        role == CachePvp::CLAN_VICE_MASTER ? record.viceMaster : record.members;
    if (!list) list.emplace();
    const size_t place = std::min(static_cast<size_t>(placeOf(at)), list->size());
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(place), player);
  }
}

namespace {

std::optional<Pvp::Player> TakeMember(std::optional<std::vector<Pvp::Player>>& list,
                                      const std::string& code) {
  if (!list) return std::nullopt;
  const auto found = std::ranges::find(*list, code, &Pvp::Player::code);
  if (found == list->end()) return std::nullopt;
  Pvp::Player player = *found;
  list->erase(found);
  return player;
}

void Append(std::optional<std::vector<Pvp::Player>>& list, Pvp::Player player, int role) {
  if (!player.playerClan) player.playerClan = Pvp::PlayerClan{};
  player.playerClan->type = role;
  if (!list) list.emplace();
  list->push_back(std::move(player));
}

// The server tells a leader's change to everyone but the leader, whose answer alone says it: it is made in
// the shared record too, on which the next news of the others' changes builds, or that news would bring back
// the role or the member as they stood before.
void ApplyOwnRoleChange(const std::string& member, int role) {
  ClanView& clan = Online::Edit().clan;
  if (!clan.clanInfo) return;
  auto record = std::make_shared<ClanInfo>(*clan.clanInfo);
  ApplyRoleChange(*record, member, role);
  clan.clanInfo = record;
  if (clan.scMyClan) clan.scMyClan->info = *record;
}

}  // namespace

void ApplyRoleChange(ClanInfo& record, const std::string& member, int role) {
  std::optional<Pvp::Player> player = TakeMember(record.members, member);
  if (!player) player = TakeMember(record.viceMaster, member);
  if (!player) return;
  if (role == CachePvp::HAS_NO_CLAN) {
    --record.totalMember;
  } else if (role == CachePvp::CLAN_MASTER) {
    if (record.master) Append(record.members, std::move(*record.master), CachePvp::CLAN_MEMBER);
    if (!player->playerClan) player->playerClan = Pvp::PlayerClan{};
    player->playerClan->type = CachePvp::CLAN_MASTER;
    record.master = std::move(*player);
  } else {
    Append(role == CachePvp::CLAN_VICE_MASTER ? record.viceMaster : record.members, std::move(*player), role);
  }
}

// The screens that show the own clan hear of it as of a new record.
void SCMyClanChange::OnData() {
  ClanView& clan = Online::Edit().clan;
  if (status != SUCCESS || !clan.clanInfo || !clan.scMyClan || clan.clanInfo->id != clanId) return;
  auto record = std::make_shared<ClanInfo>(*clan.clanInfo);
  ApplyClanChange(*record, *this);
  clan.clanInfo = record;
  clan.scMyClan->info = *record;
  clan.TypeMemberClan = RoleInClan(*record, CachePvp::Code());
  KeepMembership(record.get());
  clan.changed.Raise();
  clan.myClan.Raise(*clan.scMyClan);
}

void SCClanInfo::OnData() {
  if (Login::ReportFailure(*this, "SCClanInfo -----")) return;
  Online().clan.info.Raise(*this);
}

void SCClanSuggestion::OnData() {
  Online().clan.suggested.Raise(*this);
}

void SCClanListTopWorld::OnData() {
  Online().clan.topWorld.Raise(*this);
}

void SCClanSearch::OnData() {
  Online().clan.searched.Raise(*this);
}

void SCMyClanRequest::OnData() {
  if (status == SUCCESS) {
    ClanView& clan = Online::Edit().clan;
    clan.listClanIdRequest.clear();
    for (const ClanInfo& asked : clans)
      clan.listClanIdRequest.push_back(asked.id);
    clan.changed.Raise();
  }
}

void SCMyClanInvitation::OnData() {
  Online().clan.invited.Raise(*this);
}

// The price is taken here and not by the screen, which may have closed before the answer came; through the
// wallet, so that the currency bar shows it. Never below none.
// The founder is master at once; a founding asked again names the clan as it stands, where another may be its
// master by then.
namespace {
int FounderRole(const ClanInfo& info) {
  const std::string own = CachePvp::Code();
  const bool handedOver = info.master && info.master->code != own;
  return handedOver ? RoleInClan(info, own) : CachePvp::CLAN_MASTER;
}
}  // namespace

// Only the answer to a founding that the game asked for charges the clan's price.
void SCClanCreate::OnData() {
  if (status == SUCCESS && !Login::IsUnasked(*this)) {
    const int price = std::min(CachePvp::sCClientConfig().gemToCreateTeam, Wallet::Balance(BuyType::Gem));
    Wallet::Add(BuyType::Gem, -std::max(price, 0), Why_SourceSink::Clan, Where_SourceSink::Create);
    // One asked again once the founder has left names no clan: his role stays as his login's profile set it.
    if (info) {
      SetRole(FounderRole(*info));
      KeepMembership(&*info);
      // A war held from a clan that the founder was in before is not his new clan's.
      if (std::exchange(Online::Edit().clanWar.clanwarInfo, nullptr)) Online().clanWar.changed.Raise();
    }
  }
  Online().clan.created.Raise(*this);
}

void SCClanEdit::OnData() {
  Online().clan.edited.Raise(*this);
}

void SCClanLeave::OnData() {
  // The game has heard since that it is in another clan than the one left: it stays in that one.
  const std::shared_ptr<ClanInfo>& now = Online().clan.clanInfo;
  const bool leftOwn = id == 0 || !now || now->id == id;
  if (status == SUCCESS && leftOwn) {
    Online::Edit().clanWar.clanwarInfo.reset();
    Online().clanWar.changed.Raise();
    SetRole(CachePvp::HAS_NO_CLAN);
    KeepMembership(nullptr);
  }
  Online().clan.left.Raise(*this);
}

// A request refused as made already, as another device of the account made it, stands as this one's.
bool SCClanJoinRequest::Stands() const {
  return status == SUCCESS || status == JOIN_REQUEST_EXISTED;
}

void SCClanJoinRequest::OnData() {
  const auto& asked = Online().clan.listClanIdRequest;
  if (Stands() && std::ranges::find(asked, id) == asked.end()) {
    Online::Edit().clan.listClanIdRequest.push_back(id);
    Online().clan.changed.Raise();
  }
  Online().clan.joinRequested.Raise(*this);
}

void SCClanMemberRequest::OnData() {
  Online().clan.joinRequests.Raise(*this);
}

void ApplyJoinRequestChange(std::vector<std::shared_ptr<Pvp::Player>>& requests,
                            const SCClanMemberRequestChange& change) {
  const auto named = [&change](const std::shared_ptr<Pvp::Player>& player) {
    return std::ranges::find(change.gone, player->code) != change.gone.end() ||
           std::ranges::find(change.came, player->code, &Pvp::Player::code) != change.came.end();
  };
  std::erase_if(requests, named);
  for (const Pvp::Player& player : change.came)
    requests.push_back(std::make_shared<Pvp::Player>(player));
}

// The count is the clan record's, which the home screen's clan button reads.
void SCClanMemberRequestChange::OnData() {
  ClanView& clan = Online::Edit().clan;
  if (status != SUCCESS || !clan.clanInfo || clan.clanInfo->id != clanId) return;
  clan.clanInfo->totalJoinRequest = totalJoinRequest;
  clan.joinRequestsChanged.Raise(*this);
}

void SCClanConfirmJoinRequest::OnData() {
  Online().clan.joinAnswered.Raise(*this);
}

void SCClanInvitation::OnData() {
  Online().clan.invitationSent.Raise(*this);
}

// The server tells the new member's other devices of his clan, and this game asks for it: taken from a
// letter, with no clan screen open, nothing else would.
void SCClanInvitationAccept::OnData() {
  if (status == SUCCESS) {
    SetRole(CachePvp::CLAN_MEMBER);
    CSMyClan{}.Send();
  }
  Online().clan.invitationAccepted.Raise(*this);
}

void SCClanInvitationReject::OnData() {
  Online().clan.invitationRejected.Raise(*this);
}

void SCClanGrantViceMaster::OnData() {
  if (status == SUCCESS) ApplyOwnRoleChange(member, CachePvp::CLAN_VICE_MASTER);
  Online().clan.viceGranted.Raise(*this);
}

void SCClanRevokeViceMaster::OnData() {
  if (status == SUCCESS) ApplyOwnRoleChange(member, CachePvp::CLAN_MEMBER);
  Online().clan.viceRevoked.Raise(*this);
}

// The master who hands his place on stays a member.
void SCClanGrantMaster::OnData() {
  if (status == SUCCESS) {
    ApplyOwnRoleChange(member, CachePvp::CLAN_MASTER);
    SetRole(CachePvp::CLAN_MEMBER);
  }
  Online().clan.masterGranted.Raise(*this);
}

void SCClanKickMember::OnData() {
  if (status == SUCCESS) ApplyOwnRoleChange(member, CachePvp::HAS_NO_CLAN);
  Online().clan.kicked.Raise(*this);
}

// A refusal is told by the action that sent; a late answer still says that the letters went, and one that
// the game never asked for says nothing.
void SCClanMailNotify::OnData() {
  if (status == SUCCESS && !Login::IsUnasked(*this))
    PopupsByName::Notify(Localize("title_mail_sent"), true, kToastSeconds, kToastDelay);
}

// Two gifts of one card type may be in flight, so the count is taken again here and kept at 0 or more.
void SCDonate::OnData() {
  if (status == SUCCESS && !Login::IsUnasked(*this)) {
    ClanCards::Change(planeId, -1);
    CachePvp::SetMedal(medal);
  }
  Online().clan.donated.Raise(*this);
}

void SCDonateLog::OnData() {
  if (Login::ReportFailure(*this, "SCDonateLog -----")) return;
  Online().clan.donationLog.Raise(*this);
}

void SCDonateNotify::OnData() {
  if (Login::ReportFailure(*this, "SCDonateNotify -----")) return;
  Online().clan.donationChanged.Raise(*this);
}

// Cards given while the player was away come at a login, which may be in a fight: they are his at once, and
// only a menu shows them.
void SCDonateCardQueue::OnData() {
  if (status != SUCCESS) return;
  if (TakeQueuedCard(id)) {
    ClanCards::Change(cardType, std::max(0, cardAmount));
    if (!realTime && SceneNames::IsMenu(Scenes::Current()))
      PopupsByName::Show(NamedPopups::ReceiveRequest, cardType, cardAmount);
  }
  SendOnceStored([queued = id] { CSDonateCardQueue{.id = queued}.Send(); });
}

void SCTournamentInfo::OnData() {
  Online().clan.gloryChest.Raise(*this);
}

// A claim pays only when the server has granted it, with the chest that it names.
void SCTournamentClaim::OnData() {
  if (status == SUCCESS && isAnswer && reward && chest) {
    const std::vector<ItemVolumeKorvaneMail> items = {
        {.key = RewardKey::ITEM_GOLD, .value = chest->gold},
        {.key = RewardKey::ITEM_GEM, .value = chest->gem},
        {.key = RewardKey::ITEM_CARD_PLANE_GENERAL, .value = chest->universalCard},
    };
    ClaimedRewards::Grant(items, Why_SourceSink::GloryChest, Where_SourceSink::Unknown, isSentAgain);
  }
  Online().clan.gloryClaimed.Raise(*this);
}

}  // namespace korvane
