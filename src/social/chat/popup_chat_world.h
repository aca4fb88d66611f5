// The home screen's chat: a panel that slides in from the right edge and back. Collapsed, only its button
// shows, with its waiting dots. Open, it has the world room and the player's country, each on a tab with its
// list, an input line and eight emoji; each send starts a three-second pause. The screen joins and leaves
// the rooms; the lists take their histories and lines from there.
#pragma once

#include "app/popups/popup_manager.h"
#include "core/back_key.h"
#include "core/prelude.h"
#include "online/state/relogin.h"
#include "social/chat/chat_line_back.h"

namespace engine {
class Image;
class Label;
class TextInput;
}  // namespace engine

namespace korvane {

class GroupButtonTopRightHome;

class PopupChatWorld : public Component, public CollapsiblePopup {
 public:
  static constexpr const char* TAB_ACTIVE = "2vs2_list_tab_2";
  static constexpr const char* TAB_DEACTIVE = "2vs2_list_tab_0";
  static constexpr const char* ANIM_DOT = "worldchat_popdot_anim-animation_";
  static constexpr float kCollapsedX = 671;

  static void Describe(Schema<PopupChatWorld>& s);

  void ShowButton();
  void bShow();
  void Show();
  void Hide();
  bool IsShow() const override { return isShow; }
  int TypeChat() const { return typeChat; }

  void ButtonWorld();
  void ButtonLocal();
  void ButtonShowEmoji();
  void ButtonHideEmoji();
  void ButtonChatEmoji(int number);
  void ButtonSubmitChat();
  void ButtonBack();
  void ButtonCloseNotify();

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  void SelectRoom(int room);
  // A typed line that could not go comes back to the field; an emoji is tapped again.
  bool Send(const std::string& content, bool isTyped);
  void JoinRoom(int room);
  // The word of a room's place when it has no line, or says why it is missing.
  Ref<Label> EmptyWordOf(int room) const;
  void LeaveRoom();
  Routine Wait3Second();
  Routine Collapse();
  Routine AnimationDot();

  Ref<Object> top;
  Ref<Object> middle;
  Ref<Object> bottom;
  Ref<Object> bgNotify;
  Ref<Label> lTextNotify;
  Ref<Image> sAnimDot;
  Ref<Object> gFade;
  Ref<Object> gHeadbar;
  Ref<Object> gFriends;
  Ref<Object> gClan;
  Ref<Object> gEmoji;
  Ref<Image> sBtnWorld;
  Ref<Label> lBtnWorld;
  Ref<Image> sBtnLocal;
  Ref<Label> lBtnLocal;
  Ref<Object> listWrap;
  Ref<Object> fxloading;
  Ref<Object> lNoFriends;
  Ref<Object> lNoClan;
  Ref<TextInput> inputButtonChat;
  Ref<Object> btnChat;
  Ref<GroupButtonTopRightHome> column;  // The home screen's folding column.

  bool isShow = false;
  int typeChat = -1;
  // The room's join was not answered: its place says why, and a tap on its tab asks again.
  bool roomMissing = false;
  bool canChat = true;
  BackKey backKey{BackKey::kMenuLockSeconds, BackKey::Trigger::Pressed};
  Relogin relogin;
  ChatLineBack lineBack;
};

}  // namespace korvane
