// The clan popup's chat tab: the clan's room, joined while the tab shows and left when it hides, with the
// player's medals, the card-request button and its wait, the clan shop and the gifts' log; or, for a pilot
// without a clan, a notice. The room's list fills itself from the history (InfiniteListChatClanPopulator).
#pragma once

#include "core/prelude.h"

namespace engine {
class Label;
class TextInput;
}  // namespace engine

namespace korvane {

class InfiniteListChatClanPopulator;
struct SCClanChat;

class ClanChatTab : public Component {
 public:
  static void Describe(Schema<ClanChatTab>& s);

  // Shows the tab, joining the clan's room, or the notice of a pilot without a clan.
  void Show();
  // A server that comes back has forgotten who was in its rooms: the room is joined again, and its history
  // replaces the list.
  void Rejoin();
  // Asks again for a room whose joining the server did not answer.
  void AskAgainIfMissing();

  void bSendChat();
  void bAskCard();
  // The card-request button while the next request must wait.
  void bRequestItemDeactive();
  void bLog();
  void bShop();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void JoinRoom();
  void AskToJoin();
  void LeaveRoom();
  // Between two requests for cards the button waits, with the time left.
  void ShowRequestWait(int seconds);
  Routine CountDownRequestWait(int seconds);
  // A line that came back to the field went all the same once the room shows it.
  void TakeLineBackIfPosted(const SCClanChat& answer);

  Ref<Object> lDontHaveClan;
  Ref<Object> gChatClan;
  Ref<Label> lNumMedal;
  Ref<InfiniteListChatClanPopulator> clanChatList;
  Ref<TextInput> inputChat;
  Ref<Object> gRequestChat;
  Ref<Object> gRequestChatOffTime;
  Ref<Label> lStatusTimeDonate;
  Ref<Object> buttonLog;
  Ref<Object> gShopClan;
  // The room's word when it has no line, or says why it is missing.
  Ref<Label> lNoChat;
  bool joined = false;
  bool missing = false;
  // The line that came back to the field, with the id that it went under and its content as the room shows
  // it.
  std::string lineBack;
  std::string lineBackId;
  std::string lineBackContent;
};

}  // namespace korvane
