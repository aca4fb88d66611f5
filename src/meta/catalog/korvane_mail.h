// A letter from the server or from a clan: a text, perhaps rewards, and the one action that its row in the
// mailbox offers. The mailbox lives in the saved game, as the text of a DataJsonMail.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/reward_item.h"
#include "online/state/player.h"

namespace korvane {

// An icon as mail and claims name it. They count ships' cards without ships 4 and 5, so their "card_A6" is
// not the sprite of that name: draw Sprite(), never the name.
struct RewardIcon {
  std::string Sprite() const;

  std::string_view name;
};

// A letter's words in one language, as the server writes its own.
struct LetterWording {
  static void Describe(Schema<LetterWording>& s);

  std::string language;  // Its code, such as "es".
  std::string message;
};

struct KorvaneMail : RewardKey {
  static constexpr int ACTION_NOTHING = -1;
  static constexpr int ACTION_GO_URL = 1;
  static constexpr int ACTION_GO_SHOP = 2;
  static constexpr int ACTION_CLAIM = 3;
  static constexpr int ACTION_CLAIMED = 4;
  static constexpr int ACTION_CLAN_INFO = 5;
  static constexpr int ACTION_CLAN_HOME = 6;
  static constexpr int ACTION_CLAN_WAR = 43;

  static void Describe(Schema<KorvaneMail>& s);

  // A reward's icon: empty for a device that has none, "Item_empty" for an unknown key.
  static RewardIcon GetSpriteName(int key, int value);

  // The reward key of each gift type that a box table may name.
  static const std::map<std::string, int, std::less<>> ItemIndex;

  bool IsFromSystem() const { return !player || player->code.empty(); }
  // Its words in the game's language now, where the server wrote them in it too, else as they came.
  const std::string& Message() const;
  // Keeps one wording of each language that the game reads.
  void KeepReadWordings();

  std::string id;
  int64_t eventTime = 0;              // When it was sent, in milliseconds since 1970.
  std::optional<Pvp::Player> player;  // The sender.
  int64_t clanId = 0;
  std::string message;
  // The server's own words in each language that the game reads; none in a player's letter, whose words
  // are alike in all, nor in one of an older server.
  std::vector<LetterWording> wordings;
  std::string url;
  int action = 0;
  int hasClaimed = 0;
  int hasConfirm = 0;  // 1 while its row asks whether to delete it.
  std::vector<ItemVolumeKorvaneMail> items;
  // The code of the account that it came to, which alone is shown it: the mailbox stays on the device across
  // sign-ins to other accounts. Empty in a letter stored before letters named it.
  std::string to;
  // The server's tag of an invitation's inviter's network, alike for the letters to the player from one
  // network: the stored mailbox keeps every network's newest before any network's second. Empty in the
  // server's letters and in those of an older server, which are among the first.
  std::string siteTag;
};

struct DataJsonMail {
  static void Describe(Schema<DataJsonMail>& s);

  // An empty or unreadable text gives no mail.
  static DataJsonMail ToJsonObject(std::string_view json);
  // Leaves out the senders' nested records, and marks the mailbox's view as out of date.
  std::string ToJson() const;

  // The server sends a letter again until it hears that the game has stored it, and that receipt, which
  // awaits no answer, may be lost: a letter deleted here, claimed or not, stays deleted when it comes again.
  // The ids are kept while the server still sends their letters (SCMail), and at most as many as it names.
  static constexpr size_t kDeletedKept = 500;

  // Takes the letter out, and keeps its id among the newest deleted.
  void Delete(std::string_view id);
  bool IsDeleted(std::string_view id) const;

  std::vector<KorvaneMail> listKorvaneMail;  // Newest first.
  std::vector<std::string> deletedIds;       // Oldest first.
};

}  // namespace korvane
