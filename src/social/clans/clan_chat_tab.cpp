#include "social/clans/clan_chat_tab.h"

#include <algorithm>
#include <initializer_list>

#include "app/feature_gates.h"
#include "app/popups/popup_manager.h"
#include "app/widgets/countdown_label.h"
#include "core/game_context.h"
#include "engine/base/strings.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/time/countdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/text_input.h"
#include "online/cache_pvp.h"
#include "online/protocol/chat_messages.h"
#include "online/protocol/clan_messages.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "social/chat/chat_list.h"
#include "social/clans/clan_card.h"

namespace korvane {
namespace {

constexpr char kViewShown[] = "PVP_local_titler_a";
constexpr char kViewHidden[] = "PVP_local_titler_d";

bool HasClan() {
  return Online().clan.TypeMemberClan != CachePvp::HAS_NO_CLAN;
}

}  // namespace

USES_ASSETS("sprite", kViewShown, kViewHidden);
USES_ASSETS("term", "msg_request_cooldown_not_over_yet", "msg_load_chat_history_error",
            "notifi_pvp_disconnect_server");

void ClanChatTab::Describe(Schema<ClanChatTab>& s) {
  s.Base<Component>().Fields(
      FIELD(lDontHaveClan).Required(), FIELD(gChatClan).Required(), FIELD(lNumMedal).Required(),
      FIELD(sBtnChatClan).Required(), FIELD(sBtnChatWorld).Required(), FIELD(clanChatList).Required(),
      FIELD(worldChatList).Required(), FIELD(inputChat).Required(), FIELD(gRequestChat).Required(),
      FIELD(gRequestChatOffTime).Required(), FIELD(lStatusTimeDonate).Required(), FIELD(buttonLog).Required(),
      FIELD(gShopClan).Required(), FIELD(lNoChat).Required(), FIELD(fxLoading).Required());
  s.Operations(OP(bChatClan), OP(bChatWorld), OP(bSendChat), OP(bAskCard), OP(bRequestItemDeactive), OP(bLog),
               OP(bShop));
}
REGISTER_COMPONENT(ClanChatTab);

USES_ASSETS("term", "chat_empty");

void ClanChatTab::OnEnabled() {
  // The shop and the log come with the room's history; a refused history is told, and the next showing asks
  // again.
  Online().chat.joined.Add(this, [this](const SCClanJoinChat& answer) {
    if (answer.type != joinedRoom) return;
    fxLoading->SetActive(false);
    if (answer.status != SCMessage::SUCCESS) {
      joinedRoom = kNoRoom;
      return ClanToast("msg_load_chat_history_error");
    }
    // A late history ends what said why the room was missing.
    if (std::exchange(missing, false)) lNoChat->SetTerm("chat_empty");
    if (!HasClan()) return;
    gShopClan->SetActive(true);
    buttonLog->SetActive(true);
  });
  Online().account.session.medalsChanged.Add(
      this, [this] { lNumMedal->SetText(GameContext::FormatNumber(CachePvp::Medal())); });
  clanChatList->ownRequestWaits.Add(this, [this](int64_t milliseconds) { ShowRequestWait(milliseconds); });
  Online().chat.posted.Add(this, [this](const SCClanChat& answer) {
    if (answer.chat) lineBack.TakeIfPosted(*inputChat, *answer.chat);
  });
  // A clan that the my-clan answer brings opens the room that the notice stood for.
  Online().clan.myClan.Add(this, [this](const SCMyClan&) {
    if (lDontHaveClan->IsActiveSelf() && HasClan()) Show();
  });
}

void ClanChatTab::OnDisabled() {
  LeaveRoom();
  for (engine::ListenerList* topic : std::initializer_list<engine::ListenerList*>{
           &Online().chat.joined, &Online().account.session.medalsChanged, &clanChatList->ownRequestWaits,
           &Online().clan.myClan, &Online().chat.posted})
    topic->Remove(this);
}

void ClanChatTab::Show() {
  object->SetActive(true);
  const bool hasClan = HasClan();
  lDontHaveClan->SetActive(!hasClan);
  gChatClan->SetActive(hasClan);
  gShopClan->SetActive(false);
  buttonLog->SetActive(false);
  if (!hasClan) return LeaveRoom();
  // The room's history tells which of the two shows.
  gRequestChat->SetActive(false);
  gRequestChatOffTime->SetActive(false);
  lNumMedal->SetText(GameContext::FormatNumber(CachePvp::Medal()));
  ShowView(Chat::CHAT_CLAN);
}

void ClanChatTab::bChatClan() {
  if (view != Chat::CHAT_CLAN) ShowView(Chat::CHAT_CLAN);
}

void ClanChatTab::bChatWorld() {
  if (view != Chat::CHAT_WORLD) ShowView(Chat::CHAT_WORLD);
}

void ClanChatTab::ShowView(int room) {
  view = room;
  const bool isClan = room == Chat::CHAT_CLAN;
  sBtnChatClan->SetSprite(isClan ? kViewShown : kViewHidden);
  sBtnChatWorld->SetSprite(isClan ? kViewHidden : kViewShown);
  clanChatList->object->SetActive(isClan);
  worldChatList->object->SetActive(!isClan);
  // The room's lines wait for its history, which may have moved on since the view last showed.
  if (joinedRoom != view && isClan) clanChatList->Clear();
  if (joinedRoom != view && !isClan) worldChatList->Clear();
  JoinRoom();
}

void ClanChatTab::JoinRoom() {
  if (joinedRoom == view) return;
  LeaveRoom();
  joinedRoom = view;
  AskToJoin();
}

void ClanChatTab::Rejoin() {
  if (joinedRoom != kNoRoom) AskToJoin();
}

void ClanChatTab::AskAgainIfMissing() {
  if (joinedRoom != kNoRoom && missing) AskToJoin();
}

// A joining that the server does not answer in time says why in the room's place, until a tap on the tab, a
// reconnection or the next showing asks again.
void ClanChatTab::AskToJoin() {
  missing = false;
  lNoChat->SetTerm("chat_empty");
  lNoChat->object->SetActive(false);
  fxLoading->SetActive(true);
  // The rooms' numbers are those of the joining's.
  Online::Act(this, CSClanJoinChat{.type = joinedRoom}, {.failed = [this](const ActionFailure& failure) {
                fxLoading->SetActive(false);
                if (failure.kind == ActionFailure::Kind::Refused) return;
                missing = true;
                ShowListMissing(*lNoChat, failure);
              }});
}

void ClanChatTab::LeaveRoom() {
  if (joinedRoom != kNoRoom) CSClanLeaveChat{.type = std::exchange(joinedRoom, kNoRoom)}.Send();
}

// The seconds shown are those truly left, rounded up, each as it comes.
void ClanChatTab::ShowRequestWait(int64_t milliseconds) {
  StopRoutine("countdownDonate");
  gRequestChatOffTime->SetActive(milliseconds <= 0);
  gRequestChat->SetActive(milliseconds > 0);
  if (milliseconds <= 0) return;
  StartRoutine("countdownDonate", CountDownRequestWait(milliseconds));
}

Routine ClanChatTab::CountDownRequestWait(int64_t milliseconds) {
  Countdown left;
  left.StartMilliseconds(milliseconds);
  // The button comes back as the wait ends, when the server takes a new request.
  for (int64_t shown = left.SecondsLeft(); shown > 0; shown = left.SecondsLeft()) {
    lStatusTimeDonate->SetText(CountdownLabel::HoursText(shown));
    co_await RealSeconds(static_cast<float>(left.UntilNextSecond()));
  }
  lStatusTimeDonate->SetText("00:00:00");
  gRequestChat->SetActive(false);
  gRequestChatOffTime->SetActive(true);
}

void ClanChatTab::bLog() {
  PopupManager::ShowDonateInfoPopup();
}

// The server takes no line from a pilot without a name: he is asked for one, and his text waits. A line that
// could not go says why and comes back to the field (ChatLineBack).
void ClanChatTab::bSendChat() {
  const std::string text = inputChat->Text();
  if (Trim(text).empty() || !Gate::HasName("")) return;
  const ChatLineBack::Room room = RoomShown();
  std::string lineId = lineBack.IdFor(text, room);
  inputChat->Clear();
  // The line goes without the blanks around it, as the room shows it.
  CSClanChat request = CSClanChat::Filtered(room.type, Trim(text), lineId);
  ChatLineBack::Line line{.text = text, .room = room, .id = std::move(lineId), .content = request.content};
  Online::Act(this, request, {.failed = [this, line](const ActionFailure& failure) {
                // The answer's handler draws no refusal: the server's words say why.
                ShowFailure(failure);
                lineBack.GiveBack(*inputChat, failure, line);
              }});
}

ChatLineBack::Room ClanChatTab::RoomShown() const {
  return {
      .type = view, .clanId = view == Chat::CHAT_CLAN ? Online().clan.clanId : 0, .code = CachePvp::Code()};
}

void ClanChatTab::bAskCard() {
  PopupManager::ShowSelectCardTypePopup();
}

void ClanChatTab::bRequestItemDeactive() {
  ClanToast("msg_request_cooldown_not_over_yet");
}

void ClanChatTab::bShop() {
  if (!NetManager::Instance().IsOnline()) return ShowFailure({.kind = ActionFailure::Kind::Offline});
  PopupManager::ShowShopClanPopup();
}

}  // namespace korvane
