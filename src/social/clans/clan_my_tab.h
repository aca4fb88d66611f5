// The clan popup's My Clan tab. With a clan: the clan's header and its players with the actions that the
// player's role allows (promote, demote, hand over, kick), the join requests for master and vice masters,
// inviting a pilot, the master's settings and leaving. Without one: the suggested clans and the invitations,
// each with its answer, and the form that founds a clan. The tab hears the clan's answers from the popup's
// opening to its closing, whichever tab shows: role changes move the players in the local record as the
// server answers, other changes come back with the my-clan answer.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/prelude.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "social/clans/clan_member_row.h"

namespace engine {
class Image;
class Label;
class RecyclingList;
class TextInput;
}  // namespace engine

namespace korvane {

struct ActionFailure;
struct ClanInfo;
struct SCClanGrantMaster;
struct SCClanGrantViceMaster;
struct SCClanKickMember;
struct SCClanRevokeViceMaster;
class ClanForm;
class ClanInvitePanel;

// One player of the own clan, with his role. A row over which the own role has actions opens with More to
// show them, and closes with Less; the list keeps which rows are open by player, so that a row that scrolls
// away and back stays as it was, and every new list starts closed.
class InfiniteItemMyClan : public ClanMemberRow {
 public:
  static void Describe(Schema<InfiniteItemMyClan>& s);

  void ButtonReadmore();
  void ButtonReadless();
  void bSetToVice();
  void bSetToMember();
  void bSetToMaster();
  void bKick();

 private:
  void ShowState() override;
  void Ask(int action);

  Ref<Label> lRole;
  Ref<Object> buttonReadmore;
  Ref<Object> buttonReadless;
  Ref<Object> sReadless;
  Ref<Object> buttonUpToVice;
  Ref<Object> buttonDownToMember;
  Ref<Object> buttonUpToMaster;
  Ref<Object> buttonKick;
};

// A player who asks to join. The row waits for the server's word on an answer and then shows it, until the
// next list; a refused answer offers the buttons again. The list keeps the answers by player: 0 none,
// 1 accepted, 2 denied.
class ItemJoinClanRequest : public PlayerRow {
 public:
  static constexpr int kWaiting = 3;

  static void Describe(Schema<ItemJoinClanRequest>& s);

  void PressButtonAccept();
  void PressButtonDeny();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ShowState() override;
  void Answer(int action);

  Ref<Object> buttonAccept;
  Ref<Object> buttonDeny;
  Ref<Label> lStatus;
};

class ClanMyTab : public Component {
 public:
  static void Describe(Schema<ClanMyTab>& s);

  // The tab shows what it knows, or waits for the clan's answer; Hide closes its forms too.
  void Show();
  // Asks for the own clan.
  void AskMyClan();
  // Asks for the own clan and its join requests again, after a login: an answer whose own was lost with the
  // connection may have changed them, and the changes meanwhile were told to nobody.
  void AskAgainAfterLogin();
  // Asks again while the tab shows that its asking was not answered.
  void AskAgainIfMissing();
  // Waits for the my-clan answer that the popup has asked for.
  void Wait();
  // Shows what the last my-clan answer said, without asking again.
  void ShowAnswered();
  void Hide();
  // Closes what lies over the tab, the last opened first; false when nothing was open.
  bool Back();
  // Raised when the my-clan answer has been taken, for the popup to follow a clan found or lost.
  engine::Event<> clanLoaded;

  void bMembers();
  void bRequests();
  void bSuggest();
  void bInvites();
  void bCreate();
  void bEdit();
  void bQuit();
  void bTeamMail();
  // Inviting a pilot by his code.
  void bInvite();
  void bOkConfirm();
  void bNoConfirm();
  // Asks to confirm Online::Picks().typeActionMemberClan on Online::Picks().memberPlayer.
  void ShowPopupConfirm();
  // The notice of a refusal that needs no server: 0 the master must hand over first, 1 no third vice master.
  void ShowSetMasterPopup(int type);
  void bCloseSetMasterPopup();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnLoadMyClan();
  void RefreshInfoClan();
  void ShowMembersTab(bool isNewList);
  void ShowMembers(bool isNewList);
  void ShowRequests(bool isNewList);
  std::vector<std::shared_ptr<Pvp::Player>> KeepAnswered() const;
  // After a change of `ci`: the member list redraws while it is shown, else the next showing asks again.
  void RefreshMembers();
  void OnGrantViceMaster(const SCClanGrantViceMaster& answer);
  void OnRevokeViceMaster(const SCClanRevokeViceMaster& answer);
  void OnGrantMaster(const SCClanGrantMaster& answer);
  void OnKickClan(const SCClanKickMember& answer);
  void ShowMyClan(bool isNewList);
  void ShowMyClanButtons();
  void ShowNoClan();
  void ShowClans();
  void AskClans(int tab);

  Ref<Object> gLoading;
  // Why nothing shows, once the server has not answered.
  Ref<Label> lNotLoaded;
  Ref<Object> gMyClan;
  Ref<Object> gNoClan;
  Ref<ClanForm> gCreate;
  Ref<Object> popupConfirm;
  Ref<Label> textConfirm;
  Ref<PlayerRow> memberCard;
  Ref<Label> textConfirmMember;
  Ref<Object> popupHaveToSetMaster;
  Ref<Label> textPopupOk;
  // The own clan.
  Ref<Image> sAvatarClan;
  Ref<Label> lNameClan;
  Ref<Label> lMemberClan;
  Ref<Label> lRankClan;
  Ref<Label> lScoreClan;
  Ref<Label> lTypeClan;
  Ref<Image> sBtnMembers;
  Ref<Image> sBtnRequests;
  Ref<Label> lNoRequest;
  Ref<FriendshipList> memberList;
  Ref<FriendshipList> requestList;
  // Without a clan.
  Ref<Image> sBtnSuggest;
  Ref<Image> sBtnInvites;
  Ref<RecyclingList> clanList;
  Ref<Label> lNoClan;
  Ref<Object> buttonEdit;
  Ref<Object> buttonInvite;
  Ref<Object> buttonTeamMail;
  Ref<ClanInvitePanel> gInvite;

  std::shared_ptr<ClanInfo> ci;
  std::vector<ClanInfo> suggestions;
  std::vector<ClanInfo> invitations;
  // Of each list of clans to join, by clansTab: whether its answer has come since it was asked, and why it is
  // missing once its asking failed.
  bool clansCame[2] = {};
  std::optional<ActionFailure::Kind> clansMissing[2];
  std::vector<std::shared_ptr<Pvp::Player>> requests;
  // What the request list shows: the requests, and those answered since it was last filled.
  std::vector<std::shared_ptr<Pvp::Player>> listedRequests;
  bool shown = false;
  // Without a clan: 0 suggested, 1 invitations.
  int clansTab = 0;
  bool isRequestsTab = false;
  bool needReloadMyClan = true;
  bool loadedMyClan = false;
  // The clan whose join requests this leader has asked for since the popup opened: the server sends him
  // every change of them, so a new record of the same clan asks no more, until the next login.
  int64_t requestsAskedFor = 0;
};

}  // namespace korvane
