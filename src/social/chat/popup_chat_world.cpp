#include "social/chat/popup_chat_world.h"

#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/group_button_top_right_home.h"
#include "core/back_key.h"
#include "core/event_name.h"
#include "engine/base/strings.h"
#include "engine/content/assets.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/time/countdown.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/text_input.h"
#include "online/cache_pvp.h"
#include "online/protocol/chat_messages.h"
#include "online/protocol/clan_messages.h"
#include "online/protocol/config_messages.h"
#include "online/protocol/service_messages.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "online/state/player.h"

namespace korvane {
namespace {

constexpr float kSlideSeconds = 0.5f;
constexpr float kCollapseDelay = 0.5f;
constexpr int kCooldownSeconds = 3;
constexpr float kDotFrame = 0.05f;
constexpr float kDotRest = 0.95f;
constexpr int kDotFrames = 10;
constexpr RefusalText kJoinRefusals[] = {{SCMessage::ERROR, "msg_load_chat_history_error"}};
constexpr Color kSelectedLabel = Color::Rgb(0xffffff);
constexpr Color kOtherLabel = Color::Rgb(0x9fb4e8);
constexpr int kSelectedFont = 30;
constexpr int kOtherFont = 20;

using PlayerPtr = std::shared_ptr<Pvp::Player>;

void SwitchOffChildren(const Ref<Object>& parent) {
  if (!parent) return;
  for (const Ref<Object>& child : parent->Children())
    child->SetActive(false);
}

Ref<Object> FirstChild(const Ref<Object>& parent) {
  return parent && !parent->Children().empty() ? parent->Children().front() : nullptr;
}

// A tab's rows: those of its list's content, whose own parts, the content itself too, stay as they are.
Ref<Object> RowsOf(const Ref<Object>& tab) {
  return FirstChild(FirstChild(tab));
}

}  // namespace

USES_ASSETS("sprite", PopupChatWorld::TAB_ACTIVE, PopupChatWorld::TAB_DEACTIVE);
USES_ASSETS("frames", "worldchat_popdot_anim-animation");
USES_ASSETS("term", "notifi_pvp_disconnect_server", "title_wait_3_seconds", "title_player_already_in_a_team",
            "msg_you_have_invited_to_friend", "msg_permission_error", "msg_load_chat_history_error",
            "msg_you_not_member_in_clan", "msg_player_was_member_your_clan", "msg_player_joined_other_clan",
            "msg_player_not_exist", "msg_own_clan_full", "msg_server_not_answering", "error");

void PopupChatWorld::Describe(Schema<PopupChatWorld>& s) {
  s.Base<Component>().Fields(
      FIELD(top).Required(), FIELD(middle).Required(), FIELD(bottom).Required(), FIELD(bgNotify).Required(),
      FIELD(lTextNotify).Required(), FIELD(sAnimDot).Required(), FIELD(gFade).Required(),
      FIELD(gHeadbar).Required(), FIELD(gFriends).Required(), FIELD(gClan).Required(),
      FIELD(gEmoji).Required(), FIELD(sBtnWorld).Required(), FIELD(lBtnWorld).Required(),
      FIELD(sBtnLocal).Required(), FIELD(lBtnLocal).Required(), FIELD(listWrap), FIELD(fxloading).Required(),
      FIELD(lNoFriends).Required(), FIELD(lNoClan).Required(), FIELD(inputButtonChat).Required(),
      FIELD(btnChat).Required());
  s.Operations(OP(ShowButton), OP(bShow), OP(ButtonWorld), OP(ButtonLocal), OP(ButtonShowEmoji),
               OP(ButtonHideEmoji), OP(ButtonSubmitChat), OP(ButtonBack), OP(ButtonCloseNotify),
               OP_AS("ButtonChatEmoji1", [](PopupChatWorld& p) { p.ButtonChatEmoji(1); }),
               OP_AS("ButtonChatEmoji2", [](PopupChatWorld& p) { p.ButtonChatEmoji(2); }),
               OP_AS("ButtonChatEmoji3", [](PopupChatWorld& p) { p.ButtonChatEmoji(3); }),
               OP_AS("ButtonChatEmoji4", [](PopupChatWorld& p) { p.ButtonChatEmoji(4); }),
               OP_AS("ButtonChatEmoji5", [](PopupChatWorld& p) { p.ButtonChatEmoji(5); }),
               OP_AS("ButtonChatEmoji6", [](PopupChatWorld& p) { p.ButtonChatEmoji(6); }),
               OP_AS("ButtonChatEmoji7", [](PopupChatWorld& p) { p.ButtonChatEmoji(7); }),
               OP_AS("ButtonChatEmoji8", [](PopupChatWorld& p) { p.ButtonChatEmoji(8); }));
}
REGISTER_COMPONENT(PopupChatWorld);

void PopupChatWorld::OnCreated() {
  gHeadbar->SetActive(false);
}

USES_ASSETS("term", "chat_empty");

void PopupChatWorld::OnEnabled() {
  StartRoutine("dots", AnimationDot());
  // A late history of the room shown ends what said why it was missing.
  Online().chat.joined.Add(this, [this](const SCClanJoinChat& answer) {
    if (answer.status != SCMessage::SUCCESS || answer.type != typeChat || !roomMissing) return;
    roomMissing = false;
    EmptyWordOf(typeChat)->SetTerm("chat_empty");
  });
  Online().chat.posted.Add(this, [this](const SCClanChat& answer) {
    if (answer.chat) lineBack.TakeIfPosted(*inputButtonChat, *answer.chat);
  });
}

// Switched off while open, the screen closes at once, so that no room, subscription or open state outlives
// it. A cut cooldown has run out.
void PopupChatWorld::OnDisabled() {
  Online().chat.joined.Remove(this);
  Online().chat.posted.Remove(this);
  canChat = true;
  bgNotify->SetActive(false);
  if (!isShow) return;
  isShow = false;
  gFade->SetActive(false);
  gHeadbar->SetActive(false);
  LeaveRoom();
}

void PopupChatWorld::ShowButton() {
  for (const Ref<Object>& part : {top, middle, bottom, bgNotify, gEmoji})
    part->SetActive(false);
  StartRoutine("collapse", Collapse());
}

Routine PopupChatWorld::Collapse() {
  co_await RealSeconds(kCollapseDelay);
  object->SetLocalPosition2D({kCollapsedX, 0});
  StopRoutine("dots");
  StartRoutine("dots", AnimationDot());
  for (const Ref<Object>& part : {top, middle, bottom})
    part->SetActive(true);
}

Routine PopupChatWorld::AnimationDot() {
  for (;;) {
    for (int frame = 0; frame < kDotFrames; ++frame) {
      sAnimDot->SetSprite(fmt::format("{}{}", ANIM_DOT, frame));
      co_await RealSeconds(frame == kDotFrames - 1 ? kDotRest + kDotFrame : kDotFrame);
    }
  }
}

void PopupChatWorld::bShow() {
  const SCVersionConfig config = CachePvp::sCVersionConfig();
  if (!config.canChatWorld) return PopupManager::ShowForceUpdatePopup(config.isMaintainChatWorld);
  if (isShow) return Hide();
  if (!NetManager::Instance().IsOnline())
    return PopupManager::ShowToast(Localize("notifi_pvp_disconnect_server"));
  if (CachePvp::Name().empty()) return PopupManager::ShowRegisterPopup("chatworld");
  Show();
}

void PopupChatWorld::Show() {
  isShow = true;
  relogin.Reset();
  Tweens::Kill(object);
  Tweens::MoveLocalX(object, 0, kSlideSeconds).SetEase(Ease::OutQuart).InRealTime().OnComplete(this, [this] {
    gFade->SetActive(true);
    gHeadbar->SetActive(true);
  });
  gEmoji->SetActive(false);
  SwitchOffChildren(listWrap);
  sBtnWorld->SetSprite(TAB_DEACTIVE);
  sBtnLocal->SetSprite(TAB_DEACTIVE);
  ButtonWorld();
}

void PopupChatWorld::Hide() {
  isShow = false;
  gFade->SetActive(false);
  gHeadbar->SetActive(false);
  Tweens::Kill(object);
  Tweens::MoveLocalX(object, kCollapsedX, kSlideSeconds)
      .SetEase(Ease::InQuart)
      .InRealTime()
      .OnComplete(this, [this] {
        SwitchOffChildren(listWrap);
        SwitchOffChildren(RowsOf(gClan));
      });
  LeaveRoom();
}

void PopupChatWorld::ButtonWorld() {
  SelectRoom(Chat::CHAT_WORLD);
}

void PopupChatWorld::ButtonLocal() {
  SelectRoom(Chat::CHAT_LOCAL);
}

void PopupChatWorld::SelectRoom(int room) {
  const bool world = room == Chat::CHAT_WORLD;
  const Ref<Image>& tab = world ? sBtnWorld : sBtnLocal;
  if (tab->Sprite() != TAB_DEACTIVE) {
    if (roomMissing) JoinRoom(room);
    return;
  }
  LeaveRoom();
  typeChat = room;
  const Ref<Object> shown = world ? gFriends : gClan;
  SwitchOffChildren(RowsOf(shown));
  lNoFriends->SetActive(false);
  lNoClan->SetActive(false);
  gFriends->SetActive(world);
  gClan->SetActive(!world);
  const auto style = [](const Ref<Image>& sprite, const Ref<Label>& label, bool selected) {
    sprite->SetSprite(selected ? TAB_ACTIVE : TAB_DEACTIVE);
    label->SetColor(selected ? kSelectedLabel : kOtherLabel);
    label->SetFontSize(selected ? kSelectedFont : kOtherFont);
  };
  style(sBtnWorld, lBtnWorld, world);
  style(sBtnLocal, lBtnLocal, !world);
  JoinRoom(room);
}

// The server stops sending the lines of the room joined, if any.
void PopupChatWorld::LeaveRoom() {
  if (typeChat != -1) CSClanLeaveChat{.type = std::exchange(typeChat, -1)}.Send();
}

Ref<Label> PopupChatWorld::EmptyWordOf(int room) const {
  return (room == Chat::CHAT_WORLD ? lNoFriends : lNoClan)->GetComponent<Label>();
}

// The room's list takes the history from the answer's topic, a late one too, whose word for an empty room
// stands again in place of the one that said why the room was missing.
void PopupChatWorld::JoinRoom(int room) {
  const Ref<Label> empty = EmptyWordOf(room);
  roomMissing = false;
  empty->SetTerm("chat_empty");
  empty->object->SetActive(false);
  fxloading->SetActive(true);
  Online::Act(this, CSClanJoinChat{.type = room},
              {.answered = [this](const SCClanJoinChat&) { fxloading->SetActive(false); },
               .failed =
                   [this, empty](const ActionFailure& failure) {
                     fxloading->SetActive(false);
                     if (failure.kind == ActionFailure::Kind::Refused)
                       return ShowFailure(failure, kJoinRefusals);
                     roomMissing = true;
                     ShowListMissing(*empty, failure);
                   }});
}

// Offline, the line stays in the field for the player to send again.
bool PopupChatWorld::Send(const std::string& content, bool isTyped) {
  if (!NetManager::Instance().IsOnline()) {
    PopupManager::ShowToast(Localize("notifi_pvp_disconnect_server"));
    return false;
  }
  if (!canChat) {
    bgNotify->SetActive(true);
    return false;
  }
  canChat = false;
  StopRoutine("cooldown");
  StartRoutine("cooldown", Wait3Second());
  const int room = sBtnWorld->Sprite() == TAB_ACTIVE ? Chat::CHAT_WORLD : Chat::CHAT_LOCAL;
  const ChatLineBack::Room lineRoom{.type = room, .code = CachePvp::Code()};
  std::string lineId = isTyped ? lineBack.IdFor(content, lineRoom) : CSClanChat::FreshLineId();
  // The line shows when the room sends it back; one that could not go says why, and a typed one comes back
  // to the field, which is empty by then, unless the player has typed since (ChatLineBack).
  CSClanChat request = CSClanChat::Filtered(room, content, lineId);
  ChatLineBack::Line line{
      .text = content, .room = lineRoom, .id = std::move(lineId), .content = request.content};
  if (isTyped) inputButtonChat->Clear();
  Online::Act(this, request, {.failed = [this, isTyped, line](const ActionFailure& failure) {
                ShowFailure(failure);
                if (isTyped) lineBack.GiveBack(*inputButtonChat, failure, line);
              }});
  return true;
}

void PopupChatWorld::ButtonSubmitChat() {
  const std::string text(Trim(inputButtonChat->Text()));
  if (text.empty()) return;
  Send(text, true);
}

void PopupChatWorld::ButtonChatEmoji(int number) {
  if (Send(fmt::format("/Emo1_{}", number), false)) gEmoji->SetActive(false);
}

void PopupChatWorld::ButtonShowEmoji() {
  gEmoji->SetActive(!gEmoji->IsActiveSelf());
}

void PopupChatWorld::ButtonHideEmoji() {
  gEmoji->SetActive(false);
}

Routine PopupChatWorld::Wait3Second() {
  canChat = false;
  co_await CountDown(kCooldownSeconds - 1, [this](int64_t left) {
    lTextNotify->SetText(Localize("title_wait_3_seconds", {{"value", left + 1}}));
  });
  canChat = true;
  ButtonCloseNotify();
}

void PopupChatWorld::ButtonCloseNotify() {
  bgNotify->SetActive(false);
}

// Only while open: a collapsed panel leaves the key to the home screen. A server that comes back has
// forgotten who was in its rooms, so the room is joined again, and its history replaces the list.
void PopupChatWorld::OnFrame() {
  // Came() is read every frame, also while closed, so that a login that came then is not taken for a new one.
  if (relogin.Came() && isShow && typeChat != -1) JoinRoom(typeChat);
  if (!column) column = Scenes::FindByType<GroupButtonTopRightHome>();
  btnChat->SetActive(isShow || !column || !column->IsOpen());
  if (!isShow || !backKey.Accept()) return;
  ButtonBack();
}

void PopupChatWorld::ButtonBack() {
  backKey.Walk({
      // A profile opened from a row lies above the chat and steps back itself.
      {PopupManager::IsProfilePopupActive},
      {[this] { return bgNotify->IsActiveSelf(); }, [this] { ButtonCloseNotify(); }},
      {PopupManagerOrlen::IsActiveShopPopup, PopupManagerOrlen::StepBackInShop},
      {PopupManager::IsVideoRewardPopupActive, PopupManager::HideVideoRewardPopup},
      {PopupManager::IsSpecialVideoRewardPopupActive, PopupManager::HideSpecialVideoRewardPopup},
      {[this] { return gEmoji->IsActiveSelf(); }, [this] { ButtonHideEmoji(); }},
      {BackKey::Otherwise, [this] { Hide(); }},
  });
}

}  // namespace korvane
