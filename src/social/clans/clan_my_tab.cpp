#include "social/clans/clan_my_tab.h"

#include <algorithm>
#include <initializer_list>

#include "app/feature_gates.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "engine/text/utf8.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/text_input.h"
#include "online/cache_pvp.h"
#include "online/protocol/clan_messages.h"
#include "online/protocol/config_messages.h"
#include "online/protocol/service_messages.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/session/pvp_util.h"
#include "online/state/player.h"
#include "social/clans/clan_card.h"
#include "social/clans/clan_form.h"
#include "social/clans/clan_invite_panel.h"
#include "social/clans/popup_clan.h"
#include "social/pvp/pvp_faces.h"

namespace korvane {
namespace {

using PlayerPtr = std::shared_ptr<Pvp::Player>;

constexpr int kMostViceMasters = 2;
// A member row's height, closed and opened to show its actions.
constexpr float kClosedRowHeight = 120;
constexpr float kOpenedRowHeight = 204;

// The member actions of the confirmation, as Online::Picks().typeActionMemberClan holds them.
enum MemberAction { kMakeVice = 0, kMakeMember = 1, kMakeMaster = 2, kKick = 3, kLeave = 4 };

const char* RoleTerm(int role) {
  switch (role) {
    case CachePvp::CLAN_MASTER:
      return "clan_master";
    case CachePvp::CLAN_VICE_MASTER:
      return "clan_vice";
    default:
      return "clan_member";
  }
}

constexpr RefusalText kLeaveRefusals[] = {{SCClanLeave::GRANT_MASTER_BEFORE_LEAVE, "msg_need_set_to_master"},
                                          {SCClanLeave::NOT_A_MEMBER, "msg_you_not_member_in_clan"},
                                          {SCClanLeave::CLAN_NOT_EXIST, "msg_clan_not_exist"}};
constexpr RefusalText kKickRefusals[] = {{SCClanKickMember::CLAN_NOT_EXIST, "msg_clan_not_exist"},
                                         {SCClanKickMember::UNAUTHORITY, "msg_permission_error"},
                                         {SCClanKickMember::NOT_CLAN_MEMBER, "msg_not_member_in_clan"}};

}  // namespace

USES_ASSETS("sprite", "avt_Avt_{02..10}", "Clan_Master_laber", "Clan_Vice_laber");
USES_ASSETS("term", "clan_master", "clan_vice", "clan_member", "clan_any_level", "clan_required_level",
            "clan_no_invitation", "clan_no_suggestion", "clan_none_found", "clan_members_count", "clan_rank",
            "clan_score", "msg_upgrading_member", "msg_downgrading_member", "msg_kick_member",
            "msg_quit_clan", "clan_price", "msg_clan_cant_have_more_vice", "msg_you_have_to_set_master",
            "msg_need_set_to_master", "msg_you_had_in_clan", "msg_not_enough_level", "msg_name_invalid",
            "msg_clan_not_exist", "msg_clan_have_full_member", "msg_you_had_requested",
            "msg_clan_request_sent", "msg_permission_error", "msg_not_member_in_clan",
            "msg_you_not_member_in_clan", "msg_clan_invitation_sent", "msg_player_was_member_your_clan",
            "msg_player_joined_other_clan", "msg_player_not_exist", "msg_request_fully",
            "msg_request_not_enough_quota", "msg_request_duplicate", "msg_request_no_longer_available",
            "msg_invitation_not_exist", "success", "error", "msg_join_team_to_open",
            "notifi_pvp_disconnect_server", "msg_request_cooldown_not_over_yet", "accepted", "denied");

// ---- Rows.

void InfiniteItemMyClan::Describe(Schema<InfiniteItemMyClan>& s) {
  s.Base<ClanMemberRow>().Fields(FIELD(lRole).Required(), FIELD(buttonReadmore).Required(),
                                 FIELD(buttonReadless).Required(), FIELD(sReadless).Required(),
                                 FIELD(buttonUpToVice).Required(), FIELD(buttonDownToMember).Required(),
                                 FIELD(buttonUpToMaster).Required(), FIELD(buttonKick).Required());
  s.Operations(OP(ButtonReadmore), OP(ButtonReadless), OP(bSetToVice), OP(bSetToMember), OP(bSetToMaster),
               OP(bKick));
}
REGISTER_COMPONENT(InfiniteItemMyClan);

// The master promotes, demotes, hands over and kicks; a vice master kicks members. The actions show only
// while the row is open.
void InfiniteItemMyClan::ShowState() {
  ClanMemberRow::ShowState();
  const int role = Role();
  const int own = Online().clan.TypeMemberClan;
  const bool isSelf = m_player->code == CachePvp::Code();
  lRole->SetText(Localize(RoleTerm(role)));

  const bool leads = !isSelf && own == CachePvp::CLAN_MASTER;
  const bool canKick = !isSelf && own > role;
  const bool canOpen = leads || canKick;
  int* opened = State();
  const bool isOpened = canOpen && opened && *opened == 1;
  buttonReadmore->SetActive(canOpen && !isOpened);
  buttonReadless->SetActive(isOpened);
  sReadless->SetActive(isOpened);
  buttonUpToVice->SetActive(isOpened && leads && role == CachePvp::CLAN_MEMBER);
  buttonDownToMember->SetActive(isOpened && leads && role == CachePvp::CLAN_VICE_MASTER);
  buttonUpToMaster->SetActive(isOpened && leads);
  buttonKick->SetActive(isOpened && canKick);
  // The list sees the new height at its next frame and moves the rows below.
  GetComponent<Image>()->SetHeight(isOpened ? kOpenedRowHeight : kClosedRowHeight);
}

void InfiniteItemMyClan::ButtonReadmore() {
  if (int* opened = State()) *opened = 1;
  ShowState();
}

void InfiniteItemMyClan::ButtonReadless() {
  if (int* opened = State()) *opened = 0;
  ShowState();
}

void InfiniteItemMyClan::Ask(int action) {
  Online::Picks().memberPlayer = m_player;
  Online::Picks().typeActionMemberClan = action;
  if (const Ref<ClanMyTab> tab = object->GetComponentInParent<ClanMyTab>()) tab->ShowPopupConfirm();
}

void InfiniteItemMyClan::bSetToVice() {
  Ask(kMakeVice);
}

void InfiniteItemMyClan::bSetToMember() {
  Ask(kMakeMember);
}

void InfiniteItemMyClan::bSetToMaster() {
  Ask(kMakeMaster);
}

void InfiniteItemMyClan::bKick() {
  Ask(kKick);
}

void ItemJoinClanRequest::Describe(Schema<ItemJoinClanRequest>& s) {
  s.Base<PlayerRow>().Fields(FIELD(buttonAccept).Required(), FIELD(buttonDeny).Required(),
                             FIELD(lStatus).Required());
  s.Operations(OP(PressButtonAccept), OP(PressButtonDeny));
}
REGISTER_COMPONENT(ItemJoinClanRequest);

void ItemJoinClanRequest::OnEnabled() {
  Online().clan.joinAnswered.Add(this, [this](const SCClanConfirmJoinRequest& answer) {
    if (answer.status != SCMessage::SUCCESS) return;
    SetStateOf(answer.code, answer.action == CSClanConfirmJoinRequest::ACCEPT ? 1 : 2);
    if (m_player && answer.code == m_player->code) ShowState();
  });
}

void ItemJoinClanRequest::OnDisabled() {
  Online().clan.joinAnswered.Remove(this);
}

// The row's state: 0 offers the buttons, 1 and 2 show the answer, and kWaiting waits for it, so that a row
// bound again, as the list changes under it, keeps waiting.
void ItemJoinClanRequest::ShowState() {
  const int* answer = State();
  const int shown = answer ? *answer : 0;
  if (fxLoading) fxLoading->SetActive(shown == kWaiting);
  buttonAccept->SetActive(shown == 0);
  buttonDeny->SetActive(shown == 0);
  lStatus->SetText(shown == 1 || shown == 2 ? Localize(shown == 1 ? "accepted" : "denied") : "");
}

// The row may show another player by the time the answer comes, so the answer is kept by the asker's code.
void ItemJoinClanRequest::Answer(int action) {
  if (!m_player) return;
  const std::shared_ptr<ClanInfo>& clan = Online().clan.clanInfo;
  const Ref<FriendshipList> list = object->GetComponentInParent<FriendshipList>();
  const std::string asker = m_player->code;
  const ActionStart start = Online::Act(
      this, CSClanConfirmJoinRequest{.action = action, .code = asker, .clanId = clan ? clan->id : 0},
      {.failed = [this, list, asker](const ActionFailure& failure) {
        if (list && list->StateOf(asker) == kWaiting) list->StateOf(asker) = 0;
        ShowState();
        ShowFailure(failure);
      }});
  if (start != ActionStart::Started) return;
  if (int* shown = State()) *shown = kWaiting;
  ShowState();
}

void ItemJoinClanRequest::PressButtonAccept() {
  Answer(CSClanConfirmJoinRequest::ACCEPT);
}

void ItemJoinClanRequest::PressButtonDeny() {
  Answer(CSClanConfirmJoinRequest::REJECT);
}

// ---- The tab.

void ClanMyTab::Describe(Schema<ClanMyTab>& s) {
  s.Base<Component>().Fields(
      FIELD(gLoading).Required(), FIELD(lNotLoaded).Required(), FIELD(gMyClan).Required(),
      FIELD(gNoClan).Required(), FIELD(gCreate).Required(), FIELD(popupConfirm).Required(),
      FIELD(textConfirm).Required(), FIELD(memberCard).Required(), FIELD(textConfirmMember).Required(),
      FIELD(popupHaveToSetMaster).Required(), FIELD(textPopupOk).Required(), FIELD(sAvatarClan).Required(),
      FIELD(lNameClan).Required(), FIELD(lMemberClan).Required(), FIELD(lRankClan).Required(),
      FIELD(lScoreClan).Required(), FIELD(lTypeClan).Required(), FIELD(sBtnMembers).Required(),
      FIELD(sBtnRequests).Required(), FIELD(lNoRequest).Required(), FIELD(memberList).Required(),
      FIELD(requestList).Required(), FIELD(sBtnSuggest).Required(), FIELD(sBtnInvites).Required(),
      FIELD(clanList).Required(), FIELD(lNoClan).Required(), FIELD(buttonEdit).Required(),
      FIELD(buttonInvite).Required(), FIELD(buttonTeamMail).Required(), FIELD(gInvite).Required());
  s.Operations(OP(bMembers), OP(bRequests), OP(bSuggest), OP(bInvites), OP(bCreate), OP(bEdit), OP(bQuit),
               OP(bTeamMail), OP(bInvite), OP(bOkConfirm), OP(bNoConfirm), OP(bCloseSetMasterPopup));
}
REGISTER_COMPONENT(ClanMyTab);

// The tab's object stays active while the popup is open, so that it hears every answer; its own groups show
// only while the tab is current. The popup may show the tab before this runs.
void ClanMyTab::OnEnabled() {
  gInvite->object->SetActive(false);
  bCloseSetMasterPopup();
  const ClanView& clan = Online().clan;
  clan.myClan.Add(this, [this](const SCMyClan&) { OnLoadMyClan(); });
  clan.suggested.Add(this, [this](const SCClanSuggestion& answer) {
    if (answer.status != SCMessage::SUCCESS) return;
    suggestions = answer.clans;
    clansCame[0] = true;
    clansMissing[0].reset();
    ShowClans();
  });
  clan.invited.Add(this, [this](const SCMyClanInvitation& answer) {
    if (answer.status != SCMessage::SUCCESS) return;
    invitations = answer.clans;
    clansCame[1] = true;
    clansMissing[1].reset();
    ShowClans();
  });
  // The requests made change which clans offer to join.
  clan.changed.Add(this, [this] { ShowClans(); });
  // Refusals are told by the actions that asked; a late yes still shows, but only the answer to a founding
  // that the game sent: one told twice congratulates nobody, and one sent again after a login, whose form
  // has given up and said so, shows the clan without opening the congratulation.
  clan.created.Add(this, [this](const SCClanCreate& answer) {
    if (answer.status != SCMessage::SUCCESS || !answer.isAnswer) return;
    if (answer.info && !answer.isSentAgain)
      PopupManager::ShowClanCongratulationPopup(answer.info->avatar, answer.info->name);
    AskMyClan();
  });
  clan.edited.Add(this, [this](const SCClanEdit& answer) {
    if (answer.status == SCMessage::SUCCESS) AskMyClan();
  });
  clan.invitationAccepted.Add(this, [this](const SCClanInvitationAccept& answer) {
    if (answer.status == SCMessage::SUCCESS) AskMyClan();
  });
  clan.invitationRejected.Add(this, [this](const SCClanInvitationReject& answer) {
    if (answer.status != SCMessage::SUCCESS) return;
    std::erase_if(invitations, [&answer](const ClanInfo& invited) { return invited.id == answer.clanId; });
    ShowClans();
  });
  clan.joinRequests.Add(this, [this](const SCClanMemberRequest& answer) {
    if (answer.status != SCMessage::SUCCESS) return;
    requests.clear();
    for (const Pvp::Player& player : answer.players)
      requests.push_back(std::make_shared<Pvp::Player>(player));
    if (isRequestsTab) bRequests();
  });
  clan.joinRequestsChanged.Add(this, [this](const SCClanMemberRequestChange& change) {
    if (!ci || ci->id != change.clanId) return;
    ApplyJoinRequestChange(requests, change);
    ci->totalJoinRequest = change.totalJoinRequest;
    if (isRequestsTab) ShowRequests(false);
  });
  // The answered row shows the answer until the next list; the next showing of the tab leaves the player out.
  clan.joinAnswered.Add(this, [this](const SCClanConfirmJoinRequest& answer) {
    if (answer.status != SCMessage::SUCCESS) return;
    std::erase_if(requests, [&answer](const PlayerPtr& player) { return player->code == answer.code; });
    AskMyClan();
  });
  clan.viceGranted.Add(this, [this](const SCClanGrantViceMaster& answer) { OnGrantViceMaster(answer); });
  clan.viceRevoked.Add(this, [this](const SCClanRevokeViceMaster& answer) { OnRevokeViceMaster(answer); });
  clan.masterGranted.Add(this, [this](const SCClanGrantMaster& answer) { OnGrantMaster(answer); });
  clan.kicked.Add(this, [this](const SCClanKickMember& answer) { OnKickClan(answer); });
  clan.invitationSent.Add(this, [](const SCClanInvitation& answer) {
    if (answer.status == SCMessage::SUCCESS && answer.isAnswer) ClanToast("msg_clan_invitation_sent", true);
  });
  clan.left.Add(this, [this](const SCClanLeave& answer) {
    if (answer.status != SCMessage::SUCCESS) return;
    ci.reset();
    needReloadMyClan = true;
    if (shown) Show();
  });
}

// The next opening starts with nothing known, and asks.
void ClanMyTab::OnDisabled() {
  ci.reset();
  requestsAskedFor = 0;
  needReloadMyClan = true;
  loadedMyClan = false;
  Hide();
  const ClanView& clan = Online().clan;
  for (engine::ListenerList* topic : std::initializer_list<engine::ListenerList*>{
           &clan.myClan, &clan.suggested, &clan.invited, &clan.changed, &clan.created, &clan.edited,
           &clan.invitationAccepted, &clan.invitationRejected, &clan.joinRequests, &clan.joinRequestsChanged,
           &clan.joinAnswered, &clan.viceGranted, &clan.viceRevoked, &clan.masterGranted, &clan.kicked,
           &clan.invitationSent, &clan.left})
    topic->Remove(this);
}

// The answer's handler draws the clan; a failure says why. Offline the wait stays, since the popup asks again
// once the game is back; an asking that was not answered ends it, and a tab left with nothing says so.
void ClanMyTab::AskMyClan() {
  lNotLoaded->object->SetActive(false);
  Online::Act(this, CSMyClan{}, {.failed = [this](const ActionFailure& failure) {
                if (failure.kind == ActionFailure::Kind::Offline) return ShowUnanswered(failure);
                gLoading->SetActive(false);
                if (!shown || gMyClan->IsActiveSelf() || gNoClan->IsActiveSelf())
                  return ShowUnanswered(failure);
                ShowListMissing(*lNotLoaded, failure);
              }});
}

void ClanMyTab::AskAgainAfterLogin() {
  requestsAskedFor = 0;
  AskMyClan();
}

void ClanMyTab::AskAgainIfMissing() {
  if (!lNotLoaded->object->IsActiveSelf()) return;
  gLoading->SetActive(true);
  AskMyClan();
}

void ClanMyTab::Show() {
  shown = true;
  if (std::exchange(loadedMyClan, false) && ci) return ShowMyClan(true);
  if (std::exchange(needReloadMyClan, false)) {
    gLoading->SetActive(true);
    return AskMyClan();
  }
  switch (Online().clan.TypeMemberClan) {
    case CachePvp::CLAN_LOADING:
      return gLoading->SetActive(true);
    case CachePvp::HAS_NO_CLAN:
      return ShowNoClan();
    default:
      if (ci) return ShowMyClan(true);
      gLoading->SetActive(true);
      AskMyClan();
  }
}

void ClanMyTab::Wait() {
  shown = true;
  gLoading->SetActive(true);
}

void ClanMyTab::ShowAnswered() {
  needReloadMyClan = false;
  Show();
}

void ClanMyTab::Hide() {
  shown = false;
  for (const Ref<Object>& part : std::initializer_list<Ref<Object>>{gLoading, lNotLoaded->object, gMyClan,
                                                                    gNoClan, popupConfirm, gCreate->object})
    part->SetActive(false);
}

bool ClanMyTab::Back() {
  if (popupHaveToSetMaster->IsActiveSelf()) return bCloseSetMasterPopup(), true;
  if (popupConfirm->IsActiveSelf()) return bNoConfirm(), true;
  if (gInvite->object->IsActiveSelf()) return gInvite->bCancelInviteMember(), true;
  return gCreate->Back();
}

// The leaders see the clan's join requests.
void ClanMyTab::OnLoadMyClan() {
  if (const std::shared_ptr<ClanInfo>& info = Online().clan.clanInfo) {
    ci = std::make_shared<ClanInfo>(*info);
    ShowMyClanButtons();
    const bool leads = Online().clan.TypeMemberClan == CachePvp::CLAN_MASTER ||
                       Online().clan.TypeMemberClan == CachePvp::CLAN_VICE_MASTER;
    if (!leads) {
      requestsAskedFor = 0;
    } else if (requestsAskedFor != ci->id) {
      requestsAskedFor = ci->id;
      Online::Act(this, CSClanMemberRequest{.clanId = ci->id}, {.failed = ShowUnanswered});
    }
    RefreshInfoClan();
    if (shown) {
      ShowMyClan(false);
    } else {
      loadedMyClan = true;
    }
    return clanLoaded.Raise();
  }
  ci.reset();
  suggestions.clear();
  invitations.clear();
  // The clans that he can join.
  Online::Act(this, CSMyClanRequest{}, {.failed = ShowUnanswered});
  AskClans(0);
  AskClans(1);
  if (shown) ShowNoClan();
  clanLoaded.Raise();
}

// The role answers move the player in the tab's record, as in the shared one; the my-clan answer that a later
// opening brings carries the same. Before the my-clan answer there is nothing to move.
void ClanMyTab::OnGrantViceMaster(const SCClanGrantViceMaster& answer) {
  if (answer.status != SCMessage::SUCCESS || !ci) return;
  ApplyRoleChange(*ci, answer.member, CachePvp::CLAN_VICE_MASTER);
  RefreshMembers();
  // The record follows any change; the leader who asked is told it was made.
  if (answer.isAnswer) ClanToast("success", true);
}

void ClanMyTab::OnRevokeViceMaster(const SCClanRevokeViceMaster& answer) {
  if (answer.status != SCMessage::SUCCESS || !ci) return;
  ApplyRoleChange(*ci, answer.member, CachePvp::CLAN_MEMBER);
  RefreshMembers();
}

void ClanMyTab::OnGrantMaster(const SCClanGrantMaster& answer) {
  if (answer.status != SCMessage::SUCCESS || !ci) return;
  ApplyRoleChange(*ci, answer.member, CachePvp::CLAN_MASTER);
  ShowMyClanButtons();
  RefreshMembers();
}

void ClanMyTab::OnKickClan(const SCClanKickMember& answer) {
  if (answer.status != SCMessage::SUCCESS || !ci) return;
  ApplyRoleChange(*ci, answer.member, CachePvp::HAS_NO_CLAN);
  RefreshInfoClan();
  RefreshMembers();
}

void ClanMyTab::RefreshMembers() {
  if (shown && gMyClan->IsActiveSelf()) {
    // The leader's own change of a role starts every row closed.
    if (!isRequestsTab) ShowMembers(true);
  } else {
    needReloadMyClan = true;
  }
}

void ClanMyTab::RefreshInfoClan() {
  if (!ci) return;
  sAvatarClan->SetForeignSprite(ClanInfo::AvatarSprite(ci->avatar), ClanInfo::AvatarSprite(0));
  lNameClan->SetForeignText(ci->name);
  lMemberClan->SetText(Localize("clan_members_count", {{"count", ci->totalMember}, {"size", ci->size}}));
  lRankClan->SetText(Localize("clan_rank", {{"rank", ci->rank}}));
  lScoreClan->SetText(
      Localize("clan_score", {{"score", GameContext::FormatNumber(static_cast<int32_t>(ci->score))}}));
  lTypeClan->SetText(Localize(ClanInfo::AdmissionTerm(ci->type)));
}

void ClanMyTab::ShowMyClanButtons() {
  const bool leads = Online().clan.TypeMemberClan == CachePvp::CLAN_MASTER ||
                     Online().clan.TypeMemberClan == CachePvp::CLAN_VICE_MASTER;
  sBtnRequests->object->SetActive(leads);
  buttonInvite->SetActive(leads);
  buttonTeamMail->SetActive(leads);
  buttonEdit->SetActive(Online().clan.TypeMemberClan == CachePvp::CLAN_MASTER);
  if (!leads && isRequestsTab) bMembers();
}

// My Clan with a clan: the header and the players, or the join requests. A record that comes while the tab
// is shown keeps the rows' states and the view, so that a row that the leader has opened or answered stays
// so under his finger.
void ClanMyTab::ShowMyClan(bool isNewList) {
  gLoading->SetActive(false);
  lNotLoaded->object->SetActive(false);
  gNoClan->SetActive(false);
  gMyClan->SetActive(true);
  RefreshInfoClan();
  ShowMyClanButtons();
  if (isRequestsTab && sBtnRequests->object->IsActiveSelf()) return ShowRequests(isNewList);
  ShowMembersTab(isNewList);
}

void ClanMyTab::bMembers() {
  ShowMembersTab(true);
}

void ClanMyTab::ShowMembersTab(bool isNewList) {
  requestList->object->SetActive(false);
  lNoRequest->object->SetActive(false);
  memberList->object->SetActive(true);
  isRequestsTab = false;
  sBtnMembers->SetSprite(PopupClan::SELECTED_SPRITE_NAME);
  sBtnRequests->SetSprite(PopupClan::UNSELECTED_SPRITE_NAME);
  ShowMembers(isNewList);
}

void ClanMyTab::ShowMembers(bool isNewList) {
  if (!ci) return;
  std::vector<PlayerPtr> players;
  if (ci->master) players.push_back(std::make_shared<Pvp::Player>(*ci->master));
  for (const auto* list : {&ci->viceMaster, &ci->members})
    if (*list)
      for (const Pvp::Player& player : **list)
        players.push_back(std::make_shared<Pvp::Player>(player));
  if (isNewList) {
    memberList->Show(std::move(players));
  } else {
    memberList->Update(std::move(players));
  }
}

void ClanMyTab::bRequests() {
  ShowRequests(true);
}

// A list of its own starts the rows' states again; a change of it, or of the clan, keeps them and the view.
void ClanMyTab::ShowRequests(bool isNewList) {
  isRequestsTab = true;
  sBtnMembers->SetSprite(PopupClan::UNSELECTED_SPRITE_NAME);
  sBtnRequests->SetSprite(PopupClan::SELECTED_SPRITE_NAME);
  memberList->object->SetActive(false);
  requestList->object->SetActive(true);
  if (isNewList) {
    listedRequests = requests;
    requestList->Show(listedRequests);
  } else {
    listedRequests = KeepAnswered();
    requestList->Update(listedRequests);
  }
  lNoRequest->object->SetActive(listedRequests.empty());
}

// The server tells that an answered request has gone before it answers, and the clan's record follows: the
// player whose request this leader has answered, or whose answer is on its way, keeps his row in its place,
// with the answer, until the next list.
std::vector<PlayerPtr> ClanMyTab::KeepAnswered() const {
  std::vector<PlayerPtr> kept = requests;
  const auto requested = [this](const std::string& code) {
    return std::ranges::any_of(requests, [&code](const PlayerPtr& player) { return player->code == code; });
  };
  for (size_t at = 0; at < listedRequests.size(); ++at) {
    const PlayerPtr& shown = listedRequests[at];
    const auto state = requestList->dictionaryType.find(shown->code);
    if (requested(shown->code) || state == requestList->dictionaryType.end() || state->second == 0) continue;
    kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(std::min(at, kept.size())), shown);
  }
  return kept;
}

void ClanMyTab::ShowNoClan() {
  gLoading->SetActive(false);
  lNotLoaded->object->SetActive(false);
  gMyClan->SetActive(false);
  gNoClan->SetActive(true);
  clansTab == 1 ? bInvites() : bSuggest();
}

// A list that could not be asked for is asked again as its tab shows.
void ClanMyTab::bSuggest() {
  clansTab = 0;
  if (clansMissing[0]) AskClans(0);
  ShowClans();
}

void ClanMyTab::bInvites() {
  clansTab = 1;
  if (clansMissing[1]) AskClans(1);
  ShowClans();
}

// A failure says why in place of the list while its tab shows; until the answer, the list is not said empty.
void ClanMyTab::AskClans(int tab) {
  clansCame[tab] = false;
  clansMissing[tab].reset();
  const auto failed = [this, tab](const ActionFailure& failure) {
    if (failure.kind == ActionFailure::Kind::Refused) return;
    clansMissing[tab] = failure.kind;
    ShowFailure(failure);
    if (clansTab == tab) ShowClans();
  };
  if (tab == 0) {
    Online::Act(this, CSClanSuggestion{}, {.failed = failed});
  } else {
    Online::Act(this, CSMyClanInvitation{}, {.failed = failed});
  }
}

void ClanMyTab::ShowClans() {
  const Ref<Image> tabs[] = {sBtnSuggest, sBtnInvites};
  for (int at = 0; at < 2; ++at)
    tabs[at]->SetSprite(at == clansTab ? PopupClan::SELECTED_SPRITE_NAME : PopupClan::UNSELECTED_SPRITE_NAME);
  const std::vector<ClanInfo>& shown = clansTab == 0 ? suggestions : invitations;
  if (const std::optional<ActionFailure::Kind>& missing = clansMissing[clansTab]) {
    ShowListMissingLabel(*lNoClan, *missing);
  } else {
    lNoClan->SetTerm(clansTab == 0 ? "clan_no_suggestion" : "clan_no_invitation");
    lNoClan->object->SetActive(shown.empty() && clansCame[clansTab]);
  }
  clanList->Show<ItemClan>(shown.size(), [this](ItemClan& row, int index) {
    row.SetData((clansTab == 0 ? suggestions : invitations).at(index), clansTab == 1, index + 1);
  });
}

void ClanMyTab::bCreate() {
  gCreate->Create();
}

void ClanMyTab::bEdit() {
  if (ci) gCreate->Edit(*ci);
}

void ClanMyTab::bTeamMail() {
  PopupManager::ShowTeamMailPopup();
}

void ClanMyTab::bInvite() {
  gInvite->Open();
}

void ClanMyTab::bQuit() {
  if (!ci) return;
  if (Online().clan.TypeMemberClan == CachePvp::CLAN_MASTER && ci->totalMember > 1)
    return ShowSetMasterPopup(0);
  Online::Picks().memberPlayer = std::make_shared<Pvp::Player>(CachePvp::MyShortInfo());
  Online::Picks().typeActionMemberClan = kLeave;
  ShowPopupConfirm();
}

void ClanMyTab::ShowPopupConfirm() {
  const int action = Online::Picks().typeActionMemberClan;
  if (action == kMakeVice && ci && ci->viceMaster && std::ssize(*ci->viceMaster) >= kMostViceMasters)
    return ShowSetMasterPopup(1);
  // Promotions share one question; the new role stands under the player's card.
  static constexpr const char* kTerms[] = {"msg_upgrading_member", "msg_downgrading_member",
                                           "msg_upgrading_member", "msg_kick_member", "msg_quit_clan"};
  // The new role, in its colour, under the player's card.
  static constexpr const char* kRoles[] = {"[177e18]{}[-]", "{}", "[e28d26]{}[-]", "", ""};
  static constexpr const char* kRoleTerms[] = {"clan_vice", "clan_member", "clan_master", "", ""};
  if (action < 0 || action > kLeave || !Online::Picks().memberPlayer) return;
  const Pvp::Player& player = *Online::Picks().memberPlayer;
  const std::string name = PvpFaces::DisplayName(player);
  popupConfirm->SetActive(true);
  memberCard->SetData(Online::Picks().memberPlayer);
  textConfirm->SetText(Localize(kTerms[action], {{"member", EscapeMarkup(name)}}));
  textConfirmMember->SetText(
      *kRoleTerms[action] ? fmt::format(fmt::runtime(kRoles[action]), Localize(kRoleTerms[action])) : "");
}

void ClanMyTab::ShowSetMasterPopup(int type) {
  if (type == 1)
    textPopupOk->SetText(Localize("msg_clan_cant_have_more_vice", {{"numbers", kMostViceMasters}}));
  if (type == 0) textPopupOk->SetText(Localize("msg_you_have_to_set_master"));
  popupHaveToSetMaster->SetActive(true);
}

void ClanMyTab::bCloseSetMasterPopup() {
  popupHaveToSetMaster->SetActive(false);
}

void ClanMyTab::bOkConfirm() {
  popupConfirm->SetActive(false);
  if (!Online::Picks().memberPlayer) return;
  const std::string member = Online::Picks().memberPlayer->code;
  const int64_t clanId = ci ? ci->id : 0;
  switch (Online::Picks().typeActionMemberClan) {
    case kMakeVice:
      // Any refusal of a promotion is the shared error.
      Online::Act(this, CSClanGrantViceMaster{.member = member, .clanId = clanId},
                  {.failed = [](const ActionFailure& failure) {
                    if (failure.kind != ActionFailure::Kind::Refused) return ShowFailure(failure);
                    ClanToast("error");
                  }});
      return;
    case kMakeMember:
      return ActOnClan(this, CSClanRevokeViceMaster{.member = member, .clanId = clanId});
    case kMakeMaster:
      return ActOnClan(this, CSClanGrantMaster{.member = member, .clanId = clanId});
    case kKick:
      return ActOnClan(this, CSClanKickMember{.member = member, .clanId = clanId}, kKickRefusals);
    case kLeave:
      return ActOnClan(this, CSClanLeave{.id = clanId}, kLeaveRefusals);
    default:
      return;
  }
}

void ClanMyTab::bNoConfirm() {
  popupConfirm->SetActive(false);
}

}  // namespace korvane
