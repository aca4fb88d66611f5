// The chat's lists and rows. A list shows the messages of one room, oldest at the top, and follows the
// newest while the player reads at the bottom. It fills itself from its room's history when its screen joins
// the room (Online().chat.joined) and appends each new message of its room (Online().chat.posted). A row
// is one message: a bubble with the text or an emoji, and, when it starts a group, the sender's name, the
// time and his avatar; messages of one sender less than 45 seconds apart form a group. The world and local
// lists differ only in their room; a clan's room is one more.
#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"
#include "online/protocol/chat_messages.h"

namespace engine {
class Image;
class Label;
class RecyclingList;
class Widget;
}  // namespace engine

namespace korvane {

struct ActionFailure;
struct ClanDonateData;
struct SCDonateNotify;

// Why the server refused an invitation from the clan's own panel: the term of its status, or nothing for a
// status that it does not name.
void ShowInvitationFailure(const ActionFailure& failure);

class InfiniteListChatWorldPopulator : public Component {
 public:
  static constexpr float kFollowOwn = 0.7f;
  static constexpr float kFollowOthers = 0.95f;

  static void Describe(Schema<InfiniteListChatWorldPopulator>& s);

  // Closes the option panels of every row.
  void HideOptionChat();
  // Shows no message until the room's next history.
  void Clear();

  const std::vector<Chat>& Messages() const { return listChatClan; }
  int Room() const { return room; }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  // What the room's list shows of its history: chat, and in the clan's room card requests too. `serverTime`
  // is the server's clock, in milliseconds, in the message that brought the chat.
  virtual bool Accepts(const Chat& chat, int64_t /*serverTime*/) const {
    return chat.contentType == Chat::CONTENT_TYPE_CHAT;
  }
  // A message that changed after it was posted (a card request as cards come), or a new one.
  void Replace(const Chat& chat);
  // Each message of the chat's id becomes the chat, where it stands; one that is not held is not added.
  void ChangeInPlace(const Chat& chat);

  int room = Chat::CHAT_WORLD;

 private:
  void LoadedChat(const SCClanJoinChat& answer);
  void OnInputChatSubmit(const SCClanChat& answer);
  bool DropOldestLines();
  void Rebind();
  Routine FollowNewest();

  Ref<RecyclingList> list;
  Ref<Object> lEmpty;  // Shown while the room has no message.
  std::vector<Chat> listChatClan;
};

class InfiniteListChatLocalPopulator : public InfiniteListChatWorldPopulator {
 public:
  InfiniteListChatLocalPopulator() { room = Chat::CHAT_LOCAL; }
  static void Describe(Schema<InfiniteListChatLocalPopulator>& s);
};

// The clan's room: its card requests change in place as members give.
class InfiniteListChatClanPopulator : public InfiniteListChatWorldPopulator {
 public:
  InfiniteListChatClanPopulator() { room = Chat::CHAT_CLAN; }
  // The seconds until the player may ask for cards again, as his own full request in a history says.
  static constexpr int kLongestWait = 24 * 60 * 60;

  static void Describe(Schema<InfiniteListChatClanPopulator>& s);
  void OnEnabled() override;
  void OnDisabled() override;

  // Milliseconds.
  mutable engine::Event<int64_t> ownRequestWaits;

 private:
  bool Accepts(const Chat& chat, int64_t serverTime) const override;
  // The milliseconds to the player's next card request after his own request, which holds its start.
  static int64_t WaitAfter(const ClanDonateData& request, int64_t serverTime);
  void OnDonateNotify(const SCDonateNotify& notice);
};

// The card request that a clan row carries: the card, how many came, and the donate button, which is
// shown only for another's open request that the player has not given to yet.
class ItemChatDonation : public Component {
 public:
  static void Describe(Schema<ItemChatDonation>& s);

  // Why the donate button is inactive: the own request, no card of the type left, given already, full, or
  // ended by the server (past its hours, or its asker gone).
  enum DonateDeactive { kOwnRequest = 0, kNoCard = 1, kGiven = 2, kFull = 3, kEnded = 4, kCanDonate = -1 };

  // The height that the request adds to the row; 0 for a message that is not one.
  float Show(const Chat& chat, Vec2 place);
  void ClickDonate();
  // The inactive button tells why.
  void ClickDonateDeactive();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // From what the row shows and the player's cards now: a gift elsewhere may have taken the last one.
  void ShowButtons(bool asksForCard = true);
  // The player's cards of the type against what his next rank of it needs, as they are now.
  void ShowOwnCards();

  Ref<Object> gDonation;
  Ref<Image> sCard;
  Ref<Label> lYouHaveValue;
  Ref<Label> lReceived;
  Ref<Image> sBackgroundBar;
  Ref<Object> buttonDonate;
  Ref<Object> buttonDonateDeactive;
  std::string chatId;
  int cardType = 0;
  int typeDonateDeactive = kCanDonate;
  // What the request said when the row was shown: its own reason, or kCanDonate.
  int requestDeactive = kCanDonate;
};

// A notice of the clan's own, such as a pilot who joined: its text and its date, in a row of its own.
class ItemChatSystem : public Component {
 public:
  static constexpr float HEIGHT = 64;
  static void Describe(Schema<ItemChatSystem>& s);

  // Shows the notice, or hides the group for a message that is not one; true for a notice.
  bool Show(const Chat& chat);

 private:
  Ref<Object> gSystem;
  Ref<Label> lTextSystem;
  Ref<Label> lDateSystem;
};

class InfiniteItemChatWorld : public Component {
 public:
  static constexpr const char* CHAT_ME = "Clanchat_Text_BG2";
  static constexpr const char* CHAT_OTHER = "Clanchat_Text_BG1";
  // Messages of one sender closer than this continue a group, in milliseconds.
  static constexpr int64_t kGroupGap = 45000;

  static void Describe(Schema<InfiniteItemChatWorld>& s);

  // The emoji that a content names, or empty: only "/Emo1_1" to "/Emo1_8" are emoji, and any other content
  // is text.
  static std::string EmojiOf(std::string_view content);
  // Whether the message continues the group of the one above it.
  static bool ContinuesGroup(const Chat& above, const Chat& message);
  // "hh:mm dd-MM" on the local clock, the hour of twelve.
  static std::string TimeText(int64_t time);

  void SetData(const InfiniteListChatWorldPopulator& owner, int index);
  void HideOptions();

  void ClickAvatar();
  void ClickView();
  void ClickInviteToTeam();

  void OnCreated() override;

 private:
  void ShowAvatar();
  void LookUpSender(bool invite);
  // From whichever screen shows the room: the home's chat, or the clan popup's view of the world's room.
  void InviteToClan(const std::string& code);

  Ref<Object> gChat;
  Ref<Image> sBackground;
  Ref<Image> sAvatar;
  Ref<Object> smallFrame;
  Ref<Label> lText;
  Ref<Image> sEmoji;
  Ref<Label> lName;
  Ref<Object> gOptionChat;
  Ref<Object> gOptionChatNoClan;
  Ref<Object> gOptionChat_v;
  Ref<Object> gOptionChat_vNoClan;
  // The row's touch area, which reaches 20 below the height that the list stacks it by.
  Ref<Widget> boxCollider;

  Chat m_Chat;
  std::string facebookID;
  int itemDataIndex = 0;
  int typeChat = 0;
};

class InfiniteItemChatLocal : public InfiniteItemChatWorld {
 public:
  static void Describe(Schema<InfiniteItemChatLocal>& s);
};

}  // namespace korvane
