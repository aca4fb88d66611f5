// The clan popup: four tabs, My Clan, chat, world and clan war. It opens on the chat tab, or on My Clan for a
// pilot without a clan, who has no chat to read. The current tab is the one whose button shows the selected
// sprite. My Clan shows the clan's header and its players with the actions that the player's role allows
// (promote, demote, hand over, kick), the join requests for master and vice masters, and leaving; without a
// clan, the suggested clans and the invitations, each with its answer, and the form that founds a clan. The
// world tab lists the world's best clans and finds one by its name or ID. Role changes move the players in
// the local record as the server answers; other changes come back with the my-clan answer.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/back_key.h"
#include "core/prelude.h"
#include "online/state/online_state.h"
#include "social/friends/friend_lists.h"

namespace engine {
class Image;
class Label;
class RecyclingList;
class TextInput;
struct Message;
}  // namespace engine

namespace korvane {

struct ActionFailure;
struct SCClanGrantMaster;
struct SCClanGrantViceMaster;
struct SCClanKickMember;
struct SCClanRevokeViceMaster;
struct SCPlayerInfo;
struct SCTournamentInfo;
class InfiniteListChatClanPopulator;

struct ClanInfo;
class ClanCard;
class ClanWorldTab;

// One player of the own clan, with his role. A row over which the own role has actions opens with More to
// show them, and closes with Less; the list keeps which rows are open by player, so that a row that scrolls
// away and back stays as it was, and every new list starts closed.
class InfiniteItemMyClan : public PlayerRow {
 public:
  static constexpr const char* ICON_MASTER = "Clan_Master_laber";
  static constexpr const char* ICON_VICE = "Clan_Vice_laber";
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

  Ref<Image> sIconMember;
  Ref<Label> lRole;
  Ref<Label> lScore;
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
  static void Describe(Schema<ItemJoinClanRequest>& s);

  void bAccept();
  void bDeny();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ShowState() override;
  void Answer(int action);

  Ref<Object> buttonAccept;
  Ref<Object> buttonDeny;
  Ref<Label> lStatus;
};

// One clan of the suggestions or the invitations.
class ItemClan : public Component {
 public:
  static void Describe(Schema<ItemClan>& s);

  // `position` counts from 1; 0 shows none.
  void SetData(const ClanInfo& clan, bool isInvitation, int position = 0);
  void bInfo();
  void bJoin();
  void bAccept();
  void bDeny();

 private:
  int64_t clanId = 0;
  bool fromInvite = false;
  Ref<Label> lId;
  Ref<Image> sAvatar;
  Ref<Label> lName;
  Ref<Label> lMember;
  Ref<Label> lScore;
  Ref<Label> lType;
  Ref<Object> buttonJoin;
  Ref<Object> buttonRequested;
  Ref<Object> buttonAccept;
  Ref<Object> buttonDeny;
};

class PopupClan : public Component {
 public:
  static constexpr const char* SELECTED_SPRITE_NAME = "PVP_local_titler_a";
  static constexpr const char* UNSELECTED_SPRITE_NAME = "PVP_local_titler_d";
  static constexpr int AVATARS = 9;

  static void Describe(Schema<PopupClan>& s);

  void bBack();
  // A clan's card over the popup; joining from it asks to join, or takes the invitation it came from.
  void ShowClanInfo(int64_t clanId, bool fromInvite);
  void bJoinClanInfo();
  void bBackClanInfo();
  void bMyClan();
  void bSuggest();
  void bInvites();
  void bWorld();
  void bMembers();
  void bRequests();
  void bChat();
  // The war tab: bWar checks that the server lets the war be played; the war's own openers skip that.
  void bWar();
  void bWarActiveClanWar();
  void bLog();
  void bSendChat();
  void bAskCard();
  // The card-request button while the next request must wait.
  void bRequestItemDeactive();
  void bCreate();
  void bEdit();
  void bPrevAvatar();
  void bNextAvatar();
  void bToggleType();
  // The required level, in steps of 5 from 0 (any level) to 125.
  void bLeftRequiredLevel();
  void bRightRequiredLevel();
  void bFinish();
  void bSaveEdit();
  // The two answers when the master leaves his settings with changes not saved.
  void SaveConfirmSaveChange();
  void DontSaveConfirmSaveChange();
  void bQuit();
  void bShop();
  void bTeamMail();
  void bGloryChest();
  // Inviting a pilot: his ID is looked up, his card shown, and then the invitation sent.
  void bInvite();
  void OnChangeInputInviteMember();
  void bFindMemberInvite();
  void bSendMemberInvite();
  void bCancelInviteMember();
  void bOkConfirm();
  void bNoConfirm();
  // Asks to confirm Online::Picks().typeActionMemberClan on Online::Picks().memberPlayer.
  void ShowPopupConfirm();
  // The notice of a refusal that needs no server: 0 the master must hand over first, 1 no third vice master.
  void ShowSetMasterPopup(int type);
  void bCloseSetMasterPopup();

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  void Listen();
  // The device's back key: what lies over the popup first, then its own panels, then the popup.
  void StepBack();
  void OnLoadMyClan();
  void OnTournamentInfo(const SCTournamentInfo& answer);
  Routine CountDown2Minutes();
  void OnShowButtonRequestChat(int seconds);
  Routine CountDown2MinutesDonate();
  // A donation's wait gives up after 5 s: an answer that comes later is still taken.
  void RefreshInfoClan();
  void ShowMembers();
  // After a change of `ci`: the member list redraws while My Clan is shown, else the next opening asks again.
  void RefreshMembers();
  void OnGrantViceMaster(const SCClanGrantViceMaster& answer);
  void OnRevokeViceMaster(const SCClanRevokeViceMaster& answer);
  void OnGrantMaster(const SCClanGrantMaster& answer);
  void OnKickClan(const SCClanKickMember& answer);
  void ShowMyClan();
  void ShowMyClanButtons();
  void ShowNoClan();
  void ShowClans();
  void ShowCreateForm();
  enum class InviteStep { Idle, LookingUp, Found, Sent };
  void ShowInviteStep(InviteStep step);
  void OnPlayerInfo(const SCPlayerInfo& answer);
  // The settings differ from the clan as the server last sent it.
  bool HasUnsavedChanges() const;
  void Toast(const std::string& term, bool success = false);
  // The founding's button while it waits for the server's word.
  void ShowFinishWaiting(bool waiting);
  void RefuseCreate(const ActionFailure& failure);
  bool IsCurrent(const Ref<Image>& tab) const;
  void SelectTab(const Ref<Image>& tab);
  // Hides every tab's content.
  void HideTabs();
  void LeaveChat();
  void ActivePanelWar(bool withButtons);
  void DeactivePanelWar();
  void ShowWarWarning();

  Ref<ClanCard> panelClanInfo;
  Ref<PlayerRow> memberCard;
  Ref<Object> gRequestChat;
  Ref<Object> gRequestChatOffTime;
  Ref<Label> lStatusTimeDonate;
  Ref<Label> textConfirmMember;
  Ref<Object> popupHaveToSetMaster;
  Ref<Label> textPopupOk;
  Ref<Image> sBtnMyClan;
  Ref<Object> iconWarning;
  Ref<Object> gLoading;
  Ref<Object> panelLoading;
  Ref<ClanWorldTab> worldObject;
  Ref<Object> chatObject;
  Ref<InfiniteListChatClanPopulator> clanChatList;
  Ref<Object> lDontHaveClan;
  Ref<Object> buttonGloryChest;
  Ref<Label> lStatusTime;
  Ref<Object> gShopClan;
  Ref<Object> buttonLog;
  Ref<Label> lNumMedal;
  Ref<Object> groupButonClanWar;
  Ref<Object> gMyClan;
  Ref<Object> gNoClan;
  Ref<Object> gCreate;
  Ref<Object> popupConfirm;
  Ref<Label> textConfirm;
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
  Ref<Image> sBtnChat;
  Ref<Image> sBtnWar;
  Ref<Object> gWar;
  Ref<Object> gChatClan;
  Ref<Object> gBottom;
  Ref<TextInput> inputChat;
  // Without a clan.
  Ref<Image> sBtnSuggest;
  Ref<Image> sBtnInvites;
  Ref<Image> sBtnWorld;
  Ref<RecyclingList> clanList;
  Ref<Label> lNoClan;
  // The founding form.
  Ref<Label> lTitleCreate;
  Ref<TextInput> inputName;
  Ref<Image> sAvatarCreate;
  Ref<Label> lTypeCreate;
  Ref<Label> lRequiredLevel;
  Ref<Label> lPrice;
  Ref<Object> buttonEdit;
  Ref<Object> buttonFinish;
  Ref<Object> buttonFinishDeactive;
  Ref<Object> bSave;
  Ref<Object> confirmSaveChange;
  Ref<Label> lTeamTypeConfirm;
  Ref<Label> lRequiredLevelConfirm;
  // Inviting a pilot by his code.
  Ref<Object> buttonInvite;
  Ref<Object> buttonTeamMail;
  Ref<Object> gInvite;
  Ref<TextInput> inputInvite;
  Ref<Object> buttonFindInviteMember;
  Ref<Object> buttonFindInviteMemberDeactive;
  Ref<PlayerRow> itemInviteMember;
  Ref<Object> buttonSendInviteMember;
  Ref<Object> buttonSendInviteMemberDeactive;
  Ref<Image> sBackgroundInviteMember;
  Ref<Object> gInviteFoot;
  std::shared_ptr<Pvp::Player> playerFound;

  BackKey backKey;
  std::shared_ptr<ClanInfo> ci;
  std::vector<ClanInfo> suggestions;
  std::vector<ClanInfo> invitations;
  std::vector<std::shared_ptr<Pvp::Player>> requests;
  // Without a clan: 0 suggested, 1 invitations.
  int clansTab = 0;
  bool fromInvite = false;
  bool isRequestsTab = false;
  // The room joined: 0 none, 1 the clan's.
  int typeJoinRoomChat = 0;
  bool needReloadMyClan = true;
  bool loadedMyClan = false;
  // Logged in at the last frame: a login that comes back asks for the clan again.
  bool wasLoggedIn = false;
  bool isGloryChestActive = false;
  int timeRemaining = 0;
  int timeRemainingDonate = 0;
  int avatar = 0;
  int typeCreate = 0;
  int levelRequired = 0;
  bool isEditing = false;
};

}  // namespace korvane
