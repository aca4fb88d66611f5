/*
 * Reads the stored mailbox and writes it back, chooses the words and icons that a letter shows,
 * and remembers deleted letters. Device and secondary weapon icons come from a table by value, the
 * rest from RewardCatalog; RewardIcon::Sprite then turns a card's mail name into the sprite to
 * draw. Delete changes the letters and the deleted ids together, and ToJson writes a trimmed copy
 * of both.
 */
#include "meta/catalog/korvane_mail.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "meta/catalog/reward_catalog.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// By key, then by value. The ships' pictures are not numbered in type order, and the last ship has none.
const std::map<int, std::vector<std::string_view>> kIconsByValue = {
    {RewardKey::ITEM_PLANE,
     {"hangar_main1", "hangar_main3", "hangar_main2", "hangar_main_xmas_2", "hangar_main_xmas_1",
      "hangar_main5", "hangar_main4", "hangar_main6", "hangar_main_xmas_1", "hangar_main7", "hangar_main_9"}},
    {RewardKey::ITEM_WINGMAN,
     {"hangar_drone_1", "hangar_drone_2", "hangar_drone_3", "hangar_drone_4", "hangar_drone_5",
      "hangar_drone_6", "hangar_drone_7", "hangar_drone_8", "hangar_drone_9"}},
    {RewardKey::ITEM_SECONDARY_WEAPON,
     {"hangar_2ndWp_B", "hangar_2ndWp_S", "hangar_2ndWp_R", "hangar_2ndWp_E"}},
    {RewardKey::ITEM_WING,
     {"hangar_wing_1", "hangar_wing_2", "hangar_wing_3", "hangar_wing_4", "hangar_wing_5"}},
};

std::map<std::string, int, std::less<>> IndexGiftTypes() {
  // No catalogue row has these names. They go in first and emplace never overwrites, so they would
  // win over a row that took the same name.
  std::map<std::string, int, std::less<>> index = {{"Gold1", RewardKey::ITEM_GOLD},
                                                   {"Gold2", RewardKey::ITEM_GOLD},
                                                   {"Gold3", RewardKey::ITEM_GOLD},
                                                   {"BoxCard", RewardKey::ITEM_BOX_CARD1}};
  for (const Reward& reward : RewardCatalog::All()) {
    if (!reward.giftType.empty()) index.emplace(reward.giftType, reward.key);
  }
  return index;
}

void DropNestedRecords(Pvp::Player& player) {
  player.playerLevel.reset();
  player.megaPlayerLevel.reset();
  player.pvp2vs2PlayerLevel.reset();
  player.playerClan.reset();
  player.friendshipStats.reset();
  player.pvP2vs2SeasonData.reset();
}

}  // namespace

// Filled at start-up from the catalogue's constexpr table, which is ready before any such code
// runs, so the order in which the two files are initialised does not matter.
const std::map<std::string, int, std::less<>> KorvaneMail::ItemIndex = IndexGiftTypes();

void LetterWording::Describe(Schema<LetterWording>& s) {
  s.Fields(FIELD(language), FIELD(message));
}

void KorvaneMail::Describe(Schema<KorvaneMail>& s) {
  s.Fields(FIELD(id), FIELD(eventTime), FIELD(player), FIELD(clanId), FIELD(message), FIELD(wordings),
           FIELD(url), FIELD(action), FIELD(hasClaimed), FIELD(hasConfirm), FIELD(items), FIELD(to),
           FIELD(siteTag));
}

// The reference points into this letter, so it lasts only until the letter or its wordings change.
const std::string& KorvaneMail::Message() const {
  const std::string code = Localization::LanguageCode(Localization::Language());
  const auto wording = std::ranges::find(wordings, code, &LetterWording::language);
  return wording != wordings.end() ? wording->message : message;
}

// The result follows the order of Languages(). Wordings are moved out of the old list, which is
// therefore replaced whole at the end.
void KorvaneMail::KeepReadWordings() {
  std::vector<LetterWording> kept;
  for (const std::string& language : Localization::Languages()) {
    const std::string code = Localization::LanguageCode(language);
    const auto wording = std::ranges::find(wordings, code, &LetterWording::language);
    if (wording != wordings.end()) kept.push_back(std::move(*wording));
  }
  wordings = std::move(kept);
}

CONTENT_CHECK {
  const auto require = [](RewardIcon icon) {
    // Checks the sprite that is drawn, not the mail name. An empty name passes, as it stands for
    // no picture.
    if (!icon.name.empty() && !Assets::Exists("sprite", icon.Sprite()))
      Log::Fault("The reward icon \"{}\" has no sprite", icon.name);
  };
  for (const Reward& reward : RewardCatalog::All())
    require({reward.icon});
  for (const auto& [key, icons] : kIconsByValue) {
    for (const std::string_view icon : icons)
      require({icon});
  }
}

std::string RewardIcon::Sprite() const {
  for (const Reward& reward : RewardCatalog::All()) {
    // "card_A6" is on the row of "Aircraft8Card", so it gives the picture of ship 8's card. Names
    // on other rows, such as "card_R", are returned as they are.
    if (reward.goods == Reward::Goods::Cards && reward.icon == name) return reward.GiftIcon();
  }
  return std::string(name);
}

RewardIcon KorvaneMail::GetSpriteName(int key, int value) {
  // Comes before the catalogue, whose rows for these keys have no icon. Values count from 0: ship
  // value 1 gives "hangar_main3", while 11 or -1 gives an empty name.
  if (kIconsByValue.contains(key)) {
    const auto& icons = kIconsByValue.at(key);
    return {value >= 0 && value < std::ssize(icons) ? icons[value] : ""};
  }
  if (const Reward* reward = RewardCatalog::FindKey(key)) return {reward->icon};
  Log::Error("key item error : {}", key);
  return {"Item_empty"};
}

void DataJsonMail::Describe(Schema<DataJsonMail>& s) {
  s.Fields(FIELD(listKorvaneMail), FIELD(deletedIds));
}

void DataJsonMail::Delete(std::string_view id) {
  std::erase_if(listKorvaneMail, [id](const KorvaneMail& mail) { return mail.id == id; });
  // A repeated id keeps its place in the list, so deleting it again does not make it newer.
  if (id.empty() || IsDeleted(id)) return;
  deletedIds.emplace_back(id);
  // With 501 ids, the end minus 500 is the second one, so just the oldest goes. Without the size
  // check that subtraction could pass the beginning.
  if (deletedIds.size() > kDeletedKept)
    deletedIds.erase(deletedIds.begin(), deletedIds.end() - static_cast<std::ptrdiff_t>(kDeletedKept));
}

bool DataJsonMail::IsDeleted(std::string_view id) const {
  return std::ranges::find(deletedIds, id) != deletedIds.end();
}

DataJsonMail DataJsonMail::ToJsonObject(std::string_view json) {
  if (json.empty()) return {};
  std::optional<DataJsonMail> mailbox = FromJson<DataJsonMail>(json);
  if (!mailbox) Log::Warning("The stored mail is unreadable");
  return std::move(mailbox).value_or(DataJsonMail());
}

std::string DataJsonMail::ToJson() const {
  Online::Picks().mailNeedsReload = true;
  // The trimming is done on a copy, so the letters in memory keep their senders' full records.
  DataJsonMail stored = *this;
  for (KorvaneMail& mail : stored.listKorvaneMail) {
    if (mail.player) DropNestedRecords(*mail.player);
  }
  return engine::ToJson(stored);
}

}  // namespace korvane
