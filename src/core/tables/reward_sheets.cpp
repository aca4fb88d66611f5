/*
 * Lists the columns of the login, quest, chest and box tables for the schema. Row types shared by
 * several sheets are described once.
 */
#include "core/tables/reward_sheets.h"

#include "core/prelude.h"
#include "engine/content/schema.h"

namespace korvane {

void AchievementDataRow::Describe(Schema<AchievementDataRow>& s) {
  // The values stay text because, depending on the row, they are numbers or gift names.
  s.Fields(FIELD(NAME_ID), FIELD(list_Value));
}

void DailyLoginRow::Describe(Schema<DailyLoginRow>& s) {
  s.Fields(FIELD(NAME_ID), FIELD(typeGiftList), FIELD(numGiftList));
}

void DailyLogin30Row::Describe(Schema<DailyLogin30Row>& s) {
  s.Fields(FIELD(index), FIELD(name), FIELD(amount), FIELD(valuable));
}

void DailyQuestRow::Describe(Schema<DailyQuestRow>& s) {
  s.Fields(FIELD(NAME_ID), FIELD(typeQuest), FIELD(levelQuest), FIELD(valueQuest));
}

void GiftListRow::Describe(Schema<GiftListRow>& s) {
  // An amount belongs to the type at the same position, so both lists must keep the same order and
  // length.
  s.Fields(FIELD(NAME_ID), FIELD(typeGiftList), FIELD(numGiftList));
}

void LuckyWheelRow::Describe(Schema<LuckyWheelRow>& s) {
  s.Fields(FIELD(NAME_ID), FIELD(nameItem), FIELD(numItem), FIELD(rate));
}

void LuckyBoxRow::Describe(Schema<LuckyBoxRow>& s) {
  // The gold and gem boxes use this list too; their rows keep rarity and star_level at 0.
  s.Fields(FIELD(index), FIELD(name), FIELD(rarity), FIELD(star_level), FIELD(amount), FIELD(percent),
           FIELD(total_percent), FIELD(valuable), FIELD(special_amount), FIELD(special_item_order));
}

void StarChestRow::Describe(Schema<StarChestRow>& s) {
  s.Fields(FIELD(level), FIELD(TypeGift1), FIELD(ValueGift1), FIELD(TypeGift2), FIELD(ValueGift2),
           FIELD(TypeGift3), FIELD(ValueGift3));
}

void RateCardBoxRow::Describe(Schema<RateCardBoxRow>& s) {
  // Each box has its own pair of columns: BoxCard2 is the threshold in the second box and
  // BoxCard2Num the count there.
  s.Fields(FIELD(KeyGet), FIELD(Type), FIELD(Index), FIELD(Name), FIELD(BoxCard1), FIELD(BoxCard1Num),
           FIELD(BoxCard2), FIELD(BoxCard2Num), FIELD(BoxCard3), FIELD(BoxCard3Num), FIELD(BoxCard4),
           FIELD(BoxCard4Num));
}

}  // namespace korvane
