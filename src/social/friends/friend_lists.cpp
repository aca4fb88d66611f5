/*
 * Shows players in recycled rows as friends, friend requests, follows or opponents to invite, and
 * sends what the player taps there. A server answer reaches a list, which passes its players to
 * FriendshipList::Show; the pool then calls SetData on a row for each index shown, and SetData
 * ends in the row type's own ShowState. Because a row is handed from player to player, the result
 * of a tap is kept in the list under the player's code, where rows find it through their parent.
 * Server answers are matched by that code, as the row that asked may show someone else by then.
 * The state numbers mean something different in each row type.
 */
#include "social/friends/friend_lists.h"

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/text/utf8.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/recycling_list.h"
#include "online/cache_pvp.h"
#include "online/protocol/friend_messages.h"
#include "online/pvp_rank.h"
#include "online/session/login.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "social/avatars/cache_avatar_manager.h"

namespace korvane {
namespace {

using PlayerPtr = std::shared_ptr<Pvp::Player>;

constexpr char kUnknownFlag[] = "unknown_flag";
constexpr char kDefaultAvatar[] = "avatar_default";
constexpr float kToastSeconds = 1.5f;

std::string Captioned(std::string_view term, std::string_view value) {
  return Localize(term) + ": " + std::string(value);
}

// A league that the table lacks shows as rank 0, "unknown".
int RankOf(const std::optional<Pvp::PlayerLevel>& level) {
  if (!level) return 0;
  const auto found = CachePvp::dictionaryRank.find(level->code);
  return found == CachePvp::dictionaryRank.end() ? 0 : found->second;
}

void Toast(const std::string& text, bool success, float seconds = kToastSeconds) {
  PopupManagerOrlen::ShowTextNotifiToast(text, success, seconds);
}

void SetShown(const Ref<Object>& shown, bool isShown) {
  shown->SetActive(isShown);
}

}  // namespace

USES_ASSETS("sprite", "PVP_rank_{0..8}", "Icon__VIP_{0..14}", "status_online", "status_offline", kUnknownFlag,
            kDefaultAvatar);
USES_ASSETS("term", "id_key", "online", "offline", "success", "accepted", "denied", "win_rate_short",
            "elo_key");

// The widgets not marked Required may be missing from a row's layout, so the code tests them
// before use.
void PlayerRow::Describe(Schema<PlayerRow>& s) {
  s.Base<Component>().Fields(FIELD(sVipIcon).Required(), FIELD(sAvatar).Required(), FIELD(lName).Required(),
                             FIELD(lNameClan).Required(), FIELD(sFlag).Required(), FIELD(lId).Required(),
                             FIELD(sRank).Required(), FIELD(lRank).Required(), FIELD(sStatusOffline),
                             FIELD(lStatusOffline), FIELD(lElo), FIELD(fxLoading), FIELD(nameAsTyped));
  s.Operations(OP(OnClick));
}
REGISTER_COMPONENT(PlayerRow);

void ItemFindMemberClan::Describe(Schema<ItemFindMemberClan>& s) {
  s.Base<PlayerRow>();
}
REGISTER_COMPONENT(ItemFindMemberClan);

// Subscribed once for the row and not for a player: it looks up the id that the row holds at that
// moment, so a reused row does not take the picture of the player before.
void PlayerRow::OnCreated() {
  Messages::Subscribe(this, EventName::LoadProfile::RefreshAvatar, [this] {
    const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
    if (const auto picture = cache && !facebookID.empty() ? cache->Find(facebookID) : nullptr)
      sAvatar->SetPicture(picture);
  });
}

void PlayerRow::OnClick() {
  if (m_player) PopupManager::ShowProfilePopupOnTop(m_player);
}

// Null when the row has no player or stands outside a list. The pointer leads into the list's own
// map, which Show clears, so use it at once and do not keep it.
int* PlayerRow::State() {
  const Ref<FriendshipList> list = object->GetComponentInParent<FriendshipList>();
  return list && m_player ? &list->StateOf(m_player->code) : nullptr;
}

// Takes a code and not the row's player, because an answer may concern someone whom this row has
// stopped showing.
void PlayerRow::SetStateOf(const std::string& code, int state) {
  if (const Ref<FriendshipList> list = object->GetComponentInParent<FriendshipList>())
    list->StateOf(code) = state;
}

// Runs again whenever the pool gives the row another player, so each part must be written for the
// empty case too, or the player before would show through. m_player comes first because ShowAvatar
// and ShowState read it.
void PlayerRow::SetData(const std::shared_ptr<Pvp::Player>& player) {
  m_player = player;
  const std::string code = Captioned("id_key", player->code);
  // A layout that keeps names as typed falls back to the bare code for a blank name; the others
  // show names in capitals and fall back to the code with its caption.
  if (nameAsTyped) {
    lName->SetForeignText(IsBlank(player->name) ? player->code : player->name);
  } else {
    lName->SetForeignText(IsBlank(player->name) ? code : Utf8Upper(player->name));
  }
  lId->SetText(code);

  const std::string clan = player->playerClan ? player->playerClan->name : "";
  lNameClan->SetForeignText(clan);

  const int rank = RankOf(player->playerLevel);
  // A league that is only named after its code would say the title twice.
  const Pvp::PlayerLevel level = player->playerLevel.value_or(Pvp::PlayerLevel{.code = ""});
  // The comparison ignores case, so a league with the code "gold" and the name "Gold" counts as
  // named after its code and shows the medal text alone.
  const bool isPlainName = Utf8Lower(level.name) == Utf8Lower(level.code);
  lRank->SetText(PvpRank::MedalText(rank, isPlainName ? "" : level.name));
  sRank->SetSprite(fmt::format("PVP_rank_{}", rank));
  sFlag->SetForeignSprite(player->country.empty() ? kUnknownFlag : Utf8Lower(player->country), kUnknownFlag);

  // Icons count from 0, so VIP level 3 shows Icon__VIP_2. Hiding at level 0 is needed because the
  // reused row may still show the icon of another player.
  const int vip = CachePvp::GetVipFromVipPoint(player->vip);
  sVipIcon->object->SetActive(vip > 0);
  if (vip > 0) sVipIcon->SetSprite(fmt::format("Icon__VIP_{}", vip - 1));

  if (sStatusOffline) sStatusOffline->SetSprite(player->offline ? "status_offline" : "status_online");
  if (lStatusOffline) lStatusOffline->SetText(Localize(player->offline ? "offline" : "online"));
  if (lElo) {
    // A player without a league shows an elo of 0.
    const int elo = player->playerLevel ? player->playerLevel->elo : 0;
    lElo->SetText(Captioned("elo_key", GameContext::FormatNumber(elo)));
  }
  ShowAvatar();
  ShowState();
}

// The default goes in first, since the row may still hold another player's picture and the new one
// may have to be fetched. The id is stored before the lookup so that the handler from OnCreated
// can fill the picture in later.
void PlayerRow::ShowAvatar() {
  sAvatar->SetSprite(kDefaultAvatar);
  facebookID = m_player->facebookId;
  const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
  if (const auto picture = cache && !facebookID.empty() ? cache->FindOrRequest(facebookID) : nullptr)
    sAvatar->SetPicture(picture);
}

void InfiniteItemFriends::Describe(Schema<InfiniteItemFriends>& s) {
  s.Base<PlayerRow>().Fields(FIELD(buttonUnFriend).Required(), FIELD(buttonAccept).Required(),
                             FIELD(buttonDeny).Required(), FIELD(unfriendSuccess).Required());
  s.Operations(OP(bUnfriend), OP(bAccept), OP(bDeny));
}
REGISTER_COMPONENT(InfiniteItemFriends);

// Calls the base first, as the avatar refresh is subscribed there and would be lost without it.
void InfiniteItemFriends::OnCreated() {
  PlayerRow::OnCreated();
  Online().friends.unfriended.Add(this, [this](const SCUnFriend& answer) { OnUnfriend(answer); });
}

void InfiniteItemFriends::ShowState() {
  if (const int* state = State()) Show(*state);
}

// State 0 offers to unfriend, 1 asks for confirmation with accept and deny, and 2 says that the
// friend is removed. Other values leave the row as it is.
void InfiniteItemFriends::Show(int state) {
  if (state < 0 || state > 2) return;
  SetShown(buttonUnFriend, state == 0);
  SetShown(buttonAccept, state == 1);
  SetShown(buttonDeny, state == 1);
  SetShown(unfriendSuccess, state == 2);
}

// Sends nothing yet. The question is written to the list as well as drawn, so it is still there
// when the friend scrolls out and back in.
void InfiniteItemFriends::bUnfriend() {
  if (int* state = State()) *state = 1;
  Show(1);
}

// Takes the question back and offers to unfriend again.
void InfiniteItemFriends::bDeny() {
  if (int* state = State()) *state = 0;
  Show(0);
}

// The state stays at asking until the answer, which OnUnfriend draws; an action that fails asks again.
void InfiniteItemFriends::bAccept() {
  if (!m_player) return;
  // Both buttons go away before the request is sent, so that a second tap cannot send it twice.
  buttonAccept->SetActive(false);
  buttonDeny->SetActive(false);
  Online::Act(
      this, CSUnFriend{.code = m_player->code},
      {.answered =
           [](const SCUnFriend&) { Toast(Localize("success"), true, PopupManagerOrlen::kToastSeconds); },
       .failed =
           [this](const ActionFailure& failure) {
             // The list still holds 1 for this friend, so accept and deny come back. If the row
             // has been reused, its present player is drawn instead.
             ShowState();
             ShowFailure(failure);
           }});
}

// A removal is kept for its friend by any row; a refusal only by the row that shows him.
void InfiniteItemFriends::OnUnfriend(const SCUnFriend& answer) {
  // The answer reaches all subscribed rows and not just the one that asked, so the code decides
  // whose it is.
  const bool isMine = m_player && answer.code == m_player->code;
  if (answer.status == SCMessage::SUCCESS) {
    // Several rows may write this for the same answer; they all write the same 2.
    SetStateOf(answer.code, 2);
  } else if (int* state = isMine ? State() : nullptr) {
    *state = 1;
  }
  // Drawn even when the row has no list to keep a state in.
  if (isMine) Show(answer.status == SCMessage::SUCCESS ? 2 : 1);
}

void ItemFriendsRequest::Describe(Schema<ItemFriendsRequest>& s) {
  s.Base<PlayerRow>().Fields(FIELD(buttonAccept).Required(), FIELD(buttonDeny).Required(),
                             FIELD(lStatus).Required());
  s.Operations(OP(PressButtonAccept), OP(PressButtonDeny));
}
REGISTER_COMPONENT(ItemFriendsRequest);

// Listens while the row is enabled; OnDisabled takes the handler off by the same key.
void ItemFriendsRequest::OnEnabled() {
  Online().friends.requested.Add(this, [this](const SCRequestFriend& answer) { OnRequestFriend(answer); });
}

void ItemFriendsRequest::OnDisabled() {
  Online().friends.requested.Remove(this);
}

// State 0 is undecided and shows both buttons, 1 is accepted and 2 denied, each with its word. The
// spinner and the text are cleared before the state is looked at, so a row without a usable state
// does not keep the waiting look.
void ItemFriendsRequest::ShowState() {
  if (fxLoading) fxLoading->SetActive(false);
  lStatus->SetText("");
  const int* state = State();
  if (!state || *state < 0 || *state > 2) return;
  buttonAccept->SetActive(*state == 0);
  buttonDeny->SetActive(*state == 0);
  if (*state > 0) lStatus->SetText(Localize(*state == 1 ? "accepted" : "denied"));
}

void ItemFriendsRequest::PressButtonAccept() {
  Answer(CSRequestFriend::ACCEPT);
}

void ItemFriendsRequest::PressButtonDeny() {
  Answer(CSRequestFriend::REJECT);
}

// The row waits for the answer; one that fails offers again the choice that the list keeps, and a refusal
// says why as long as the screen's failures do.
void ItemFriendsRequest::Answer(int type) {
  if (!m_player) return;
  ShowWaiting();
  Online::Act(this, CSRequestFriend{.type = type, .code = m_player->code},
              {.failed = [this](const ActionFailure& failure) {
                // Answer has not touched the list's state, so an undecided request is still at 0
                // and both buttons return.
                ShowState();
                ShowFailure(failure, {}, RefusalTime::Held);
              }});
}

// The wait belongs to the row alone. The list keeps its state until OnRequestFriend writes the
// result.
void ItemFriendsRequest::ShowWaiting() {
  buttonAccept->SetActive(false);
  buttonDeny->SetActive(false);
  if (fxLoading) fxLoading->SetActive(true);
  lStatus->SetText("");
}

// Only the row of the answered player redraws, for a late answer too.
void ItemFriendsRequest::OnRequestFriend(const SCRequestFriend& answer) {
  // Failures are left to the callback in Answer, which belongs to the row that asked.
  if (answer.status != SCMessage::SUCCESS) return;
  // Any other kind of friend request is no decision on a row and must not mark one as denied,
  // which the choice below would do.
  if (answer.type != CSRequestFriend::ACCEPT && answer.type != CSRequestFriend::REJECT) return;
  // Stored by code before the redraw, because ShowState reads the state back from the list.
  SetStateOf(answer.code, answer.type == CSRequestFriend::ACCEPT ? 1 : 2);
  if (m_player && answer.code == m_player->code) ShowState();
}

void ItemFollow::Describe(Schema<ItemFollow>& s) {
  s.Base<PlayerRow>().Fields(FIELD(buttonFollow).Required(), FIELD(buttonFollowDeactive).Required(),
                             FIELD(buttonUnfollow).Required(), FIELD(buttonUnfollowDeactive).Required());
  s.Operations(OP(PressButtonAccept), OP(PressButtonDeny));
}
REGISTER_COMPONENT(ItemFollow);

// Listens while the row is enabled. An answer's success is stored in the list, where rows that
// show the player later find it.
void ItemFollow::OnEnabled() {
  Online().friends.followed.Add(this, [this](const SCFollow& answer) { OnFollowFriend(answer); });
}

void ItemFollow::OnDisabled() {
  Online().friends.followed.Remove(this);
}

void ItemFollow::ShowState() {
  if (const int* state = State()) Show(*state);
}

// The list is looked up just to log the place; the profile popup comes from the base.
void ItemFollow::OnClick() {
  if (const Ref<FriendshipList> list = object->GetComponentInParent<FriendshipList>(); list && m_player)
    Log::Debug("Clicked item {}", list->IndexOf(m_player));
  Log::Debug("itemClicked");
  PlayerRow::OnClick();
}

// State 0 is not followed, 1 waits for a follow, 2 is followed and 3 waits for an unfollow. Each
// shows one of the four buttons, and any other value hides them all.
void ItemFollow::Show(int state) {
  SetShown(buttonFollow, state == 0);
  SetShown(buttonFollowDeactive, state == 1);
  SetShown(buttonUnfollow, state == 2);
  SetShown(buttonUnfollowDeactive, state == 3);
}

void ItemFollow::PressButtonAccept() {
  Ask(CSFollow::FOLLOW);
}

void ItemFollow::PressButtonDeny() {
  Ask(CSFollow::UNFOLLOW);
}

// The disabled button shows the wait; an action that fails shows the button again, to the player that it
// named, whom the row may no longer show.
void ItemFollow::Ask(int type) {
  if (!m_player) return;
  const bool unfollows = type == CSFollow::UNFOLLOW;
  // Copied because the row may show another player by the time the request fails; the callback
  // must reset the one it was sent for.
  const std::string code = m_player->code;
  // The waiting state is stored before sending, so it stays with the player while rows are reused.
  // An unfollow goes from 2 to 3, then to 0 on success or back to 2 on failure.
  SetStateOf(code, unfollows ? 3 : 1);
  ShowState();
  Online::Act(this, CSFollow{.type = type, .code = code},
              {.failed = [this, code, unfollows](const ActionFailure& failure) {
                SetStateOf(code, unfollows ? 2 : 0);
                // Draws whoever the row shows now, from his own state, which may not be the player
                // just reset.
                ShowState();
                // The button given back says it; only a request that went unanswered is told.
                ShowUnanswered(failure);
              }});
}

// A success is kept for its code whichever row shows it; a failure only by the row of that player.
void ItemFollow::OnFollowFriend(const SCFollow& answer) {
  const bool isMine = m_player && answer.code == m_player->code;
  const bool unfollows = answer.type == CSFollow::UNFOLLOW;
  if (answer.status != SCMessage::SUCCESS) {
    if (!isMine) return;
    // The state from before the tap: 2 for an unfollow that was refused, 0 for a follow. The
    // failure callback in Ask writes the same values, so it does not matter which of them runs
    // last.
    const int before = unfollows ? 2 : 0;
    if (int* state = State()) *state = before;
    return Show(before);
  }
  // After an unfollow the player keeps his row and is offered to be followed again, until the
  // server sends a new list.
  const int now = unfollows ? 0 : 2;
  SetStateOf(answer.code, now);
  if (isMine) Show(now);
}

void InfiniteItemInviteFriends::Describe(Schema<InfiniteItemInviteFriends>& s) {
  s.Base<PlayerRow>().Fields(FIELD(sBigFrame).Required(), FIELD(lWinrate).Required());
}
REGISTER_COMPONENT(InfiniteItemInviteFriends);

// Needs a player in the row, which SetData sets before it calls this. It reads no state from the
// list: the mark follows the shared pick of the opponent, so a row that scrolls in shows it
// correctly.
void InfiniteItemInviteFriends::ShowState() {
  // Its own term, not the word for a win, which reads as one won match in Spanish.
  lWinrate->SetText(Localize("win_rate_short", {{"percent_number", m_player->GetWinrateText()}}));
  // Only the opponent chosen is marked.
  ShowSelected(Online::Picks().opponent && Online::Picks().opponent->code == m_player->code);
}

// Replaces the base's click: a tap chooses the opponent and opens no profile.
void InfiniteItemInviteFriends::OnClick() {
  if (!m_player) return;
  if (const Ref<InfiniteListInviteFriends> list = object->GetComponentInParent<InfiniteListInviteFriends>())
    list->itemClicked(m_player);
  // Must follow itemClicked, which takes the mark off the rows of the list, this one included.
  ShowSelected(true);
}

void InfiniteItemInviteFriends::ShowSelected(bool isSelected) {
  sBigFrame->SetActive(isSelected);
}

void FriendshipList::Describe(Schema<FriendshipList>& s) {
  s.Base<Component>().Fields(FIELD(list).Required());
}
REGISTER_COMPONENT(FriendshipList);

void InfiniteListFriends::Describe(Schema<InfiniteListFriends>& s) {
  s.Base<FriendshipList>();
}
REGISTER_COMPONENT(InfiniteListFriends);

void InfiniteListPopulatorFriendRequest::Describe(Schema<InfiniteListPopulatorFriendRequest>& s) {
  s.Base<FriendshipList>();
}
REGISTER_COMPONENT(InfiniteListPopulatorFriendRequest);

void InfiniteListInviteFriends::Describe(Schema<InfiniteListInviteFriends>& s) {
  s.Base<FriendshipList>();
}
REGISTER_COMPONENT(InfiniteListInviteFriends);

// Follows the friends just where the layout or its owner has asked for it through
// listensToFriends. A failed answer leaves the rows and the choice as they are.
void InfiniteListInviteFriends::OnEnabled() {
  if (!listensToFriends) return;
  Online().friends.listed.Add(this, [this](const SCMyFriends& answer) {
    if (answer.status == SCMessage::SUCCESS) ShowFriends(answer.players);
  });
}

// A friend who has left the list is chosen no more, and a list that has emptied shows no row under its
// notice that there are no friends.
void InfiniteListInviteFriends::ShowFriends(const std::vector<std::shared_ptr<Pvp::Player>>& friends) {
  // A reference to the shared pick, so setting it to null below clears the choice for everyone who
  // reads it.
  std::shared_ptr<Pvp::Player>& chosen = Online::Picks().opponent;
  const auto isChosen = [&](const std::shared_ptr<Pvp::Player>& player) {
    return player->code == chosen->code;
  };
  // Lists still looks at the old players, so this must run before Show or Hide replaces them. If A
  // and B were listed and B is chosen, a new list with A alone drops B; a chosen C who was not in
  // the old list stays. The test for null comes first because the other two read the code.
  if (chosen && Lists(chosen->code) && std::ranges::none_of(friends, isChosen)) chosen = nullptr;
  if (friends.empty()) return Hide();
  Show(friends);
}

void InfiniteListInviteFriends::OnDisabled() {
  Online().friends.listed.Remove(this);
}

// Rows returns those that exist now. A player without a row needs no unmarking, as ShowState
// compares him with the pick when he gets one.
void InfiniteListInviteFriends::itemClicked(const std::shared_ptr<Pvp::Player>& player) {
  Online::Picks().opponent = player;
  for (const Ref<Object>& row : Rows())
    row->GetComponent<InfiniteItemInviteFriends>()->ShowSelected(false);
}

void InfiniteListPopulatorFollow::Describe(Schema<InfiniteListPopulatorFollow>& s) {
  s.Base<FriendshipList>();
}
REGISTER_COMPONENT(InfiniteListPopulatorFollow);

// Starts afresh: states kept from an earlier list are dropped and each code begins at firstState.
// The players must be in place before the pool is asked, because its callback reads them by index,
// so their number and the pool's count have to agree.
void FriendshipList::Show(std::vector<std::shared_ptr<Pvp::Player>> shown) {
  dictionaryType.clear();
  players = std::move(shown);
  list->Show<PlayerRow>(players.size(), [this](PlayerRow& row, int index) {
    if (tellsRows) TellRow(*row.object, index);
    row.SetData(players.at(index));
  });
}

// As the slot in the row pool, the row's place among its siblings.
void FriendshipList::TellRow(const Object& row, int index) const {
  Log::Debug("InitListItemWithIndex, i : {} - j : {}", index, row.SiblingIndex());
  Log::Debug("InitListItemWithIndex");
  Log::Debug("{} - {}", players.size(), index);
  Log::Debug("PopulateListItemWithIndex : {}", index);
}

// Unlike Show, this keeps the states stored by code, so a result already drawn for a player is not
// lost when the list changes under him.
void FriendshipList::Update(std::vector<std::shared_ptr<Pvp::Player>> shown) {
  // An empty list has no row whose state or place to keep.
  if (list->Count() == 0) return Show(std::move(shown));
  // Replaced before the count changes, since a row filled by SetCount reads its player from here.
  players = std::move(shown);
  list->SetCount(players.size());
}

// The states stay in the map, but the next Show clears them. With the players gone, Lists and
// IndexOf answer as for an empty list.
void FriendshipList::Hide() {
  players.clear();
  list->Clear();
}

// Compares codes, so it finds a player also when a later answer has brought him as a new object.
bool FriendshipList::Lists(std::string_view code) const {
  return std::ranges::any_of(
      players, [&](const std::shared_ptr<Pvp::Player>& player) { return player->code == code; });
}

// Compares the objects and not their codes: the same player from another answer is not found and
// gives -1.
int FriendshipList::IndexOf(const std::shared_ptr<Pvp::Player>& player) const {
  const auto found = std::ranges::find(players, player);
  return found == players.end() ? -1 : static_cast<int>(found - players.begin());
}

// Items that have no row at the moment are left out, so the result may be shorter than the count
// and its positions are not indices into players.
std::vector<Ref<Object>> FriendshipList::Rows() const {
  std::vector<Ref<Object>> rows;
  for (int index = 0; index < list->Count(); ++index) {
    if (const Ref<Object> row = list->RowAt(index)) rows.push_back(row);
  }
  return rows;
}

// Adds the code with firstState when it is missing and otherwise leaves the stored value alone, so
// merely asking for a state does not reset it. The reference is meant for reading or writing at
// once, as Show clears the map.
int& FriendshipList::StateOf(const std::string& code) {
  return dictionaryType.try_emplace(code, firstState).first->second;
}

void InfiniteListFriends::OnEnabled() {
  Online().friends.listed.Add(this, [this](const SCMyFriends& answer) {
    // The server also sends the list unasked when a friend comes or goes, so an empty one empties it.
    if (!Login::ReportFailure(answer, "SCMyFriends -----")) Show(answer.players);
  });
}

void InfiniteListFriends::OnDisabled() {
  Online().friends.listed.Remove(this);
}

// The server sends the requests again, unasked, when another player asks.
void InfiniteListPopulatorFriendRequest::OnEnabled() {
  Online().friends.requests.Add(this, [this](const SCMyRequests& answer) {
    // A failed answer keeps the requests that are on the screen.
    if (answer.status != SCMessage::SUCCESS) return;
    // Affects the log alone; an empty answer still goes to Show, which takes the rows away.
    if (!answer.players.empty()) {
      Log::Debug("OnLoadedFriendRequest");
      Log::Debug("InitTableView : {}", answer.players.size());
    }
    Show(answer.players);
  });
}

void InfiniteListPopulatorFriendRequest::OnDisabled() {
  Online().friends.requests.Remove(this);
}

void InfiniteListPopulatorFollow::OnCreated() {
  // Everyone in this list is already followed, so an unknown code starts at 2, where ItemFollow
  // offers to unfollow. It has to be set before the first Show, whose rows ask for their state as
  // they are filled.
  firstState = 2;
  tellsRows = true;
  Online().friends.follows.Add(this, [this](const SCMyFollow& answer) {
    // A failure changes nothing, so it cannot be taken for a list that has become empty.
    if (answer.status != SCMessage::SUCCESS) return;
    // An empty list is the popup's to tell. Its opening has cleared the rows, but the server also sends the
    // list unasked when the player's other device changes it, and what was shown is then followed no more.
    if (answer.players.empty()) return Hide();
    Log::Debug("OnLoadedFollow");
    Log::Debug("InitTableView : {}", answer.players.size());
    Show(answer.players);
  });
}

}  // namespace korvane
