// What logins, quests, chests, boxes and videos pay. Gifts are named as in ItemInfoStringType, except where a
// row says that the skill item is spelt "EMP".
#pragma once

#include "core/tables/table.h"

namespace korvane {

// One entry for each level of an achievement: its targets, gift types ("EMP") or amounts.
struct AchievementDataRow {
  std::string_view Key() const { return NAME_ID; }
  static void Describe(engine::Schema<AchievementDataRow>& s);

  std::string NAME_ID;  // The achievement, then "Value", "TypeGift" or "NumGift".
  std::vector<std::string> list_Value;
};
using AchievementDataSheet = Sheet<AchievementDataRow, "AchievementData">;

// The one gift ("EMP") of a day of the seven-day login.
struct DailyLoginRow {
  std::string_view Key() const { return NAME_ID; }
  static void Describe(engine::Schema<DailyLoginRow>& s);

  std::string NAME_ID;  // "Day1".
  std::string typeGiftList;
  float numGiftList = 0;
};
using DailyLoginSheet = Sheet<DailyLoginRow, "DailyLogin">;

struct DailyLogin30Row {
  int Key() const { return index; }
  static void Describe(engine::Schema<DailyLogin30Row>& s);

  int index = 0;
  std::string name;
  int amount = 0;
  int valuable = 0;
};
using DailyLogin30Sheet = Sheet<DailyLogin30Row, "DailyLogin30">;

struct DailyQuestRow {
  std::string_view Key() const { return NAME_ID; }
  static void Describe(engine::Schema<DailyQuestRow>& s);

  std::string NAME_ID;
  std::string typeQuest;
  unsigned levelQuest = 0;  // The group: a day's quests come from different ones.
  unsigned valueQuest = 0;
};
using DailyQuestSheet = Sheet<DailyQuestRow, "DailyQuest">;

// Gift types ("EMP") and their amounts, side by side.
struct GiftListRow {
  std::string_view Key() const { return NAME_ID; }
  static void Describe(engine::Schema<GiftListRow>& s);

  std::string NAME_ID;  // "Level3World2" for a quest box, "World1Show3" for a video.
  std::vector<std::string> typeGiftList;
  std::vector<int> numGiftList;
};
using DailyQuestGiftSheet = Sheet<GiftListRow, "DailyQuestGift">;
using EndGameVideoRewardSheet = Sheet<GiftListRow, "EndGameVideoReward">;

struct LuckyWheelRow {
  std::string_view Key() const { return NAME_ID; }
  static void Describe(engine::Schema<LuckyWheelRow>& s);

  std::string NAME_ID;  // "Slot1".
  std::string nameItem;
  int numItem = 0;
  int rate = 0;
};
using LuckyWheelSheet = Sheet<LuckyWheelRow, "LuckyWheel">;

// One draw of a lucky box. Only the engine chest's table has the rarity and star columns, for its
// "EngineItem" rows.
struct LuckyBoxRow {
  int Key() const { return index; }
  static void Describe(engine::Schema<LuckyBoxRow>& s);

  int index = 0;
  std::string name;
  int rarity = 0;
  int star_level = 0;
  int amount = 0;
  float percent = 0;
  float total_percent = 0;  // Running sum up to 100: the draw reads only this.
  int valuable = 0;
  int special_amount = 0;
  int special_item_order = 0;
};
using LuckyBoxGoldSheet = Sheet<LuckyBoxRow, "LuckyBoxGold">;
using LuckyBoxGemSheet = Sheet<LuckyBoxRow, "LuckyBoxGem">;
using LuckyBoxEngineSheet = Sheet<LuckyBoxRow, "LuckyBoxEngine">;

struct StarChestRow {
  std::string_view Key() const { return level; }
  static void Describe(engine::Schema<StarChestRow>& s);

  std::string level;  // "Normal_World1_1", "Hard_World3_Extra".
  std::string TypeGift1;
  int ValueGift1 = 0;
  std::string TypeGift2;
  int ValueGift2 = 0;
  std::string TypeGift3;
  int ValueGift3 = 0;
};
using StarChestSheet = Sheet<StarChestRow, "StarChest">;

// One kind of card, with its running threshold (up to 100) and its count in each of the four boxes.
struct RateCardBoxRow {
  int Key() const { return KeyGet; }
  static void Describe(engine::Schema<RateCardBoxRow>& s);

  int KeyGet = 0;
  std::string Type;  // "GeneralAircraft", "Aircraft", "GeneralWingman" or "Wingman".
  int Index = 0;
  std::string Name;
  int BoxCard1 = 0;
  int BoxCard1Num = 0;
  int BoxCard2 = 0;
  int BoxCard2Num = 0;
  int BoxCard3 = 0;
  int BoxCard3Num = 0;
  int BoxCard4 = 0;
  int BoxCard4Num = 0;
};
using RateCardBoxSheet = Sheet<RateCardBoxRow, "RateCardBox">;

}  // namespace korvane
