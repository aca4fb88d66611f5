// The 2v2 teammate: a friend or a clan member, chosen in one of two tabs and invited at the lobby's stake.
// The lists and their rows are those of the 1v1 challenge, the clan's filled from the clan's members.
#include <memory>
#include <utility>

#include "app/popups/popup_manager.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "engine/base/strings.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/protocol/clan_messages.h"
#include "online/protocol/coop_messages.h"
#include "online/protocol/events.h"
#include "online/protocol/friend_messages.h"
#include "online/session/online_action.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "social/friends/friend_lists.h"

namespace korvane {
namespace {

constexpr Color kGrey{0.62f, 0.66f, 0.78f, 1};
constexpr int kActiveFontSize = 30;
constexpr int kInactiveFontSize = 20;

}  // namespace

// The rows are the 1v1 challenge's.
class InfiniteItemInviteFriends2v2 : public InfiniteItemInviteFriends {
 public:
  static void Describe(Schema<InfiniteItemInviteFriends2v2>& s) { s.Base<InfiniteItemInviteFriends>(); }
};
REGISTER_COMPONENT(InfiniteItemInviteFriends2v2);

class InfiniteItemInviteClan2v2 : public InfiniteItemInviteFriends {
 public:
  static void Describe(Schema<InfiniteItemInviteClan2v2>& s) { s.Base<InfiniteItemInviteFriends>(); }
};
REGISTER_COMPONENT(InfiniteItemInviteClan2v2);

class InfiniteListInviteFriends2v2 : public InfiniteListInviteFriends {
 public:
  static void Describe(Schema<InfiniteListInviteFriends2v2>& s) { s.Base<InfiniteListInviteFriends>(); }
};
REGISTER_COMPONENT(InfiniteListInviteFriends2v2);

// The clan's members, as the popup's request for them was answered.
class InfiniteListInviteClan2v2 : public InfiniteListInviteFriends {
 public:
  InfiniteListInviteClan2v2() { listensToFriends = false; }
  static void Describe(Schema<InfiniteListInviteClan2v2>& s) { s.Base<InfiniteListInviteFriends>(); }
};
REGISTER_COMPONENT(InfiniteListInviteClan2v2);

class PopupInviteFriends2v2 : public Component {
 public:
  static constexpr const char* TAB_ACTIVE = "2vs2_list_tab_1";
  static constexpr const char* TAB_DEACTIVE = "2vs2_list_tab_0";

  static void Describe(Schema<PopupInviteFriends2v2>& s) {
    s.Base<Component>().Fields(
        FIELD(gFriends).Required(), FIELD(gClan).Required(), FIELD(sBtnFriends).Required(),
        FIELD(lBtnFriends).Required(), FIELD(sBtnClan).Required(), FIELD(lBtnClan).Required(),
        FIELD(listWrap).Required(), FIELD(fxloading).Required(), FIELD(lNoFriends).Required(),
        FIELD(lNoClan).Required(), FIELD(lNotLoaded).Required(), FIELD(friendsList).Required(),
        FIELD(clanList).Required());
    s.Operations(OP(bFriends), OP(bClan), OP(bSend), OP(bBack));
  }

  // The friends' news that comes while the popup is closed, as when a friend removes the player, leaves its
  // rows old: they are asked for again at the next opening.
  void OnCreated() override {
    Online().friends.listed.Add(object, [this](const SCMyFriends& answer) {
      if (answer.status == SCMessage::SUCCESS && !object->IsActiveInScene()) friendsChanged = true;
    });
  }

  void OnEnabled() override {
    if (std::exchange(friendsChanged, false)) friendsList->Hide();
    Online::Picks().opponent = nullptr;
    for (const Ref<Object>& child : listWrap->Children())
      child->SetActive(false);
    Online().friends.listed.Add(this, [this](const SCMyFriends& answer) { OnLoadedListFriends(answer); });
    Online().clan.myClan.Add(this, [this](const SCMyClan&) { OnMyClan(); });
    sBtnFriends->SetSprite(TAB_DEACTIVE);
    sBtnClan->SetSprite(TAB_DEACTIVE);
    bFriends();
  }

  void OnDisabled() override {
    Online().friends.listed.Remove(this);
    Online().clan.myClan.Remove(this);
  }

  // The tab shown is asked for again only while its list is missing, as after a failure.
  void bFriends() {
    if (IsShown(sBtnFriends) && (HasChild(*friendsList) || Online::IsWaiting(Events::MY_FRIENDS))) return;
    Open(friendsList, gFriends, gClan);
    ShowTabs(sBtnFriends, lBtnFriends, sBtnClan, lBtnClan);
    if (HasChild(*friendsList)) return;
    fxloading->SetActive(true);
    // The list fills itself from the answer, a late one too.
    Online::Act(this, CSMyFriends{},
                {.failed = [this](const ActionFailure& failure) { StopLoading(failure); }});
  }

  void bClan() {
    if (IsShown(sBtnClan) && (HasChild(*clanList) || Online::IsWaiting(Events::CLAN_MEMBER))) return;
    Open(clanList, gClan, gFriends);
    ShowTabs(sBtnClan, lBtnClan, sBtnFriends, lBtnFriends);
    const std::int64_t clanId = CurrentClanId();
    // The rows of a clan that the player has left since are no teammates of his.
    if (clanId != listedClanId) clanList->Hide();
    if (clanId == 0) return lNoClan->SetActive(true);
    if (HasChild(*clanList)) return;
    AskMembers(clanId);
  }

  // The popup stays open: the answer's handler says whether the invitation went, the invitation sent (whose
  // status is its own) included; offline or unanswered, the popup says so.
  void bSend() {
    if (!Online::Picks().opponent) return;
    Online::Act(this,
                CSCoopPvPInvite::Make(Online::Picks().opponent->code, CacheGame::GetSpaceShipUserSelected(),
                                      SornCacheGame::GetBettingAmountPvP2v2()),
                {.failed = ShowUnanswered});
  }

  void bBack() { PopupManager::HideInviteFriends2v2Popup(); }

  // Whether the list shows a row.
  static bool HasChild(const InfiniteListInviteFriends& list) {
    for (const Ref<Object>& row : list.Rows())
      if (row->IsActiveInScene()) return true;
    return false;
  }

 private:
  static bool IsShown(const Ref<Image>& tab) { return tab->Sprite() != TAB_DEACTIVE; }

  // The clan that the server last told, which a join since the login may have changed (the profile's is the
  // login's); 0 for none.
  static std::int64_t CurrentClanId() {
    if (Online().clan.TypeMemberClan == CachePvp::HAS_NO_CLAN) return 0;
    return CachePvp::clanId() != 0 ? CachePvp::clanId() : CachePvp::PlayerClan().id;
  }

  // The selection starts again with each tab.
  void Open(const Ref<InfiniteListInviteFriends>& list, const Ref<Object>& shown, const Ref<Object>& hidden) {
    for (const Ref<Object>& row : list->Rows())
      row->GetComponent<InfiniteItemInviteFriends>()->ShowSelected(false);
    Online::Picks().opponent = nullptr;
    lNoClan->SetActive(false);
    lNoFriends->SetActive(false);
    lNotLoaded->object->SetActive(false);
    fxloading->SetActive(false);
    shown->SetActive(true);
    hidden->SetActive(false);
  }

  static void ShowTabs(const Ref<Image>& onTab, const Ref<Label>& onLabel, const Ref<Image>& offTab,
                       const Ref<Label>& offLabel) {
    onTab->SetSprite(TAB_ACTIVE);
    onLabel->SetColor(kWhite);
    onLabel->SetFontSize(kActiveFontSize);
    offTab->SetSprite(TAB_DEACTIVE);
    offLabel->SetColor(kGrey);
    offLabel->SetFontSize(kInactiveFontSize);
  }

  // The list stays missing: the tab says why, and a tap on it asks again.
  void StopLoading(const ActionFailure& failure) {
    fxloading->SetActive(false);
    ShowListMissing(*lNotLoaded, failure);
  }

  // A clan gained while the clan's tab says that there is none, as by a join that its leader lets in, is
  // asked for its members; one left while the tab lists its members, as by a kick whose news comes after the
  // members' answer, is no longer listed.
  void OnMyClan() {
    if (!IsShown(sBtnClan)) return;
    const std::int64_t clanId = CurrentClanId();
    // The tab already shows his clan as it is: none, its members, or their answer still to come, which is
    // checked against his clan as it comes (ShowClanMembers).
    const bool showsNone = lNoClan->IsActiveSelf();
    if (showsNone && clanId == 0) return;
    if (!showsNone && (!HasChild(*clanList) || clanId == listedClanId)) return;
    clanList->Hide();
    bClan();
  }

  // A refusal is told by the action that asked. The wait and the words in the list's place are the tab's
  // shown: the friends' list that a push brings while the clan's tab shows leaves them.
  void OnLoadedListFriends(const SCMyFriends& answer) {
    if (answer.status != SCMessage::SUCCESS || !IsShown(sBtnFriends)) return;
    fxloading->SetActive(false);
    lNotLoaded->object->SetActive(false);
    lNoFriends->SetActive(answer.total == 0);
  }

  void AskMembers(std::int64_t clanId) {
    fxloading->SetActive(true);
    Online::Act(this, CSClanMember{.clanId = clanId},
                {.answered = [this, clanId](const SCClanMember& answer) { ShowClanMembers(answer, clanId); },
                 .failed = [this](const ActionFailure& failure) { StopLoading(failure); }});
  }

  void ShowClanMembers(const SCClanMember& answer, std::int64_t clanId) {
    if (!IsShown(sBtnClan)) return;
    // The members of a clan left while they were asked for, as by a kick told before the answer, are none
    // of the player's: the tab shows his clan as it is now.
    if (clanId != CurrentClanId()) {
      clanList->Hide();
      if (CurrentClanId() != 0) return AskMembers(CurrentClanId());
      fxloading->SetActive(false);
      return lNoClan->SetActive(true);
    }
    listedClanId = clanId;
    fxloading->SetActive(false);
    lNotLoaded->object->SetActive(false);
    lNoFriends->SetActive(answer.members.empty());
    std::vector<std::shared_ptr<Pvp::Player>> shown;
    for (const Pvp::Player& member : answer.members)
      shown.push_back(std::make_shared<Pvp::Player>(member));
    if (shown.empty()) return clanList->Hide();
    clanList->Show(std::move(shown));
  }

  Ref<Object> gFriends;
  Ref<Object> gClan;
  Ref<Image> sBtnFriends;
  Ref<Label> lBtnFriends;
  Ref<Image> sBtnClan;
  Ref<Label> lBtnClan;
  Ref<Object> listWrap;
  Ref<Object> fxloading;
  Ref<Object> lNoFriends;
  Ref<Object> lNoClan;
  Ref<Label> lNotLoaded;
  Ref<InfiniteListInviteFriends> friendsList;
  Ref<InfiniteListInviteFriends> clanList;
  bool friendsChanged = false;
  // Whose members the clan's rows are.
  std::int64_t listedClanId = 0;
};
REGISTER_COMPONENT(PopupInviteFriends2v2);

USES_ASSETS("sprite", PopupInviteFriends2v2::TAB_ACTIVE, PopupInviteFriends2v2::TAB_DEACTIVE);

}  // namespace korvane
