// The clan popup's chat tab: the clan's room or the world's, each on a view of its own, joined while the view
// shows and left when it hides, with the player's medals, the card-request button and its wait, the clan shop
// and the gifts' log; or, for a pilot without a clan, a notice. Each room's list fills itself from the
// history (InfiniteListChatClanPopulator, InfiniteListChatWorldPopulator).
#pragma once

#include <cstdint>
#include <string>

#include "core/prelude.h"
#include "online/protocol/chat_messages.h"
#include "social/chat/chat_line_back.h"

namespace engine {
class Image;
class Label;
class TextInput;
}  // namespace engine

namespace korvane {

class InfiniteListChatClanPopulator;
class InfiniteListChatWorldPopulator;
struct SCClanChat;

class ClanChatTab : public Component {
 public:
  static void Describe(Schema<ClanChatTab>& s);

  // Shows the tab on the clan's room, which it joins, or the notice of a pilot without a clan.
  void Show();
  // A server that comes back has forgotten who was in its rooms: the room is joined again, and its history
  // replaces the list.
  void Rejoin();
  // Asks again for a room whose joining the server did not answer.
  void AskAgainIfMissing();

  // The two views: the clan's room and the world's. The one shown is not joined again.
  void bChatClan();
  void bChatWorld();
  // To the room of the view shown.
  void bSendChat();
  void bAskCard();
  // The card-request button while the next request must wait.
  void bRequestItemDeactive();
  void bLog();
  void bShop();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  static constexpr int kNoRoom = -1;

  // Shows the room's view and joins it, leaving the other's.
  void ShowView(int room);
  void JoinRoom();
  void AskToJoin();
  void LeaveRoom();
  // Between two requests for cards the button waits, with the time left.
  // The milliseconds left.
  void ShowRequestWait(int64_t milliseconds);
  Routine CountDownRequestWait(int64_t milliseconds);

  Ref<Object> lDontHaveClan;
  Ref<Object> gChatClan;
  Ref<Label> lNumMedal;
  Ref<Image> sBtnChatClan;
  Ref<Image> sBtnChatWorld;
  Ref<InfiniteListChatClanPopulator> clanChatList;
  Ref<InfiniteListChatWorldPopulator> worldChatList;
  Ref<TextInput> inputChat;
  Ref<Object> gRequestChat;
  Ref<Object> gRequestChatOffTime;
  Ref<Label> lStatusTimeDonate;
  Ref<Object> buttonLog;
  Ref<Object> gShopClan;
  // The room's word when it has no line, or says why it is missing.
  Ref<Label> lNoChat;
  // Shown while the room's history is on its way.
  Ref<Object> fxLoading;
  // The room of the view shown (Chat::CHAT_CLAN or CHAT_WORLD), and the one joined.
  int view = Chat::CHAT_CLAN;
  int joinedRoom = kNoRoom;
  bool missing = false;
  ChatLineBack::Room RoomShown() const;
  // The line that could not go, back in the field.
  ChatLineBack lineBack;
};

}  // namespace korvane
