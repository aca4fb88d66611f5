/*
 * Grants gifts, mail items and box draws into the saved game, then compares balances, pictures,
 * log lines and texts with what the catalogues and tables promise. Give is the way in by gift
 * name, RewardCatalog::Grant the way in by mail index, and GetCardInBox the draw behind a card
 * box, which can also run without granting. What a popup shows is held in static fields of
 * GameContext and GetCardInBox that later grants or draws overwrite, so a test reads them before
 * the next one. Several tests also listen to the log through a single observer, which they clear
 * when they have heard enough.
 */
#include <gmock/gmock.h>

#include "core/device_looks.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/tables/engine_sheets.h"
#include "core/tables/reward_sheets.h"
#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "engine/base/strings.h"
#include "engine/text/localization.h"
#include "engine/text/wording.h"
#include "engine/ui/image.h"
#include "meta/catalog/gift_type.h"
#include "meta/catalog/hangar_value.h"
#include "meta/catalog/korvane_mail.h"
#include "meta/catalog/reward_catalog.h"
#include "meta/hangar/device_upgrade.h"
#include "meta/rewards/get_card_in_box.h"
#include "meta/rewards/popup_item_reward.h"
#include "online/cache_pvp.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using Rewards = support::EngineTest;
using Shown = GameContext::TypeItemInPopupItemReward;
constexpr auto kWhy = Why_SourceSink::Test;
constexpr auto kWhere = Where_SourceSink::Test;

// Names that are no gift go through here as well: the tests count on such a call returning
// normally and leaving the balances alone.
void Give(std::string_view gift, int count) {
  GameContext::AddGiftToPlayer(gift, count, true, kWhy, kWhere);
}

// Sums each kind's general cards and every device's own, because a box may pay either sort.
// Callers compare the sum with what they granted and subtract no starting balance, which holds
// only while a test begins with no cards.
int AllCards() {
  int cards = 0;
  for (const DeviceKind kind : EnumValues<DeviceKind>()) {
    cards += SornCacheGame::GetGeneralCards(kind);
    for (const Device device : Device::All(kind))
      cards += SornCacheGame::GetDeviceCards(device);
  }
  return cards;
}

TEST_F(Rewards, GiftsArriveWithoutACurrencyBar) {
  Give("Gold", 50);
  Give("Gem", 5);
  Give("Energy", 7);
  Give("ActiveSkill", 2);
  // The totals include what a new game starts with: 1000 gold and 100 gems, so 50 and 5 more give
  // 1050 and 105. Energy and active skills start at 0.
  EXPECT_EQ(CacheGame::GetTotalCoin(), 1050);
  EXPECT_EQ(CacheGame::GetTotalGem(), 105);
  EXPECT_EQ(CacheGame::GetTotalEnergy(), 7);
  EXPECT_EQ(CacheGame::GetTotalItemActiveSkill(), 2);
  // The last gift decides the popup's kind. ActiveSkill is shown as EMP, though "EMP" is not
  // itself a name that can be given.
  EXPECT_EQ(GameContext::typeItemPopupItemReward, Shown::EMP);
}

// Of the currencies only energy is noted, and as an error line, which a report of a player's game keeps.
TEST_F(Rewards, AGiftOfEnergyIsWrittenToTheDebugLog) {
  std::vector<std::string> errors;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    // Only lines that begin with GameContext are collected, so an error from another part of the
    // engine does not disturb the comparison.
    if (level == Log::Level::Error && line.starts_with("GameContext")) errors.emplace_back(line);
  });
  for (const char* gift : {"Gold", "Gem", "Energy", "Life"})
    Give(gift, 3);
  // The observer holds a reference to the local vector, so it has to be gone before the vector is.
  Log::SetObserver(nullptr);
  EXPECT_EQ(errors, std::vector<std::string>{"GameContext: Energy"});
}

// An unknown reward keeps the slot's picture, and says so as an error; a kind past the list says nothing.
TEST_F(Rewards, TheRewardSlotKeepsItsPictureForAnUnknownKind) {
  // The slot starts with a picture of its own, so that one left alone can be told from one that
  // was cleared or redrawn.
  const Ref<Image> slot = Spawn("{Image: {sprite: badge}}")->GetComponent<Image>();
  std::vector<std::string> errors;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors.emplace_back(line);
  });
  PopupItemReward::SetItemSprite(Shown::unknown, slot);
  // The kinds with a picture run from 1 to 33, which makes 34 the first number past them.
  PopupItemReward::SetItemSprite(static_cast<Shown>(34), slot);
  Log::SetObserver(nullptr);
  EXPECT_EQ(slot->Sprite(), "badge");
  EXPECT_EQ(errors, std::vector<std::string>{"Chưa có ảnh item này trong atlas DailyAchive"});
}

// The reward popup draws each kind from the reward atlas, the daily quests' pictures among them, in the
// kinds' order from Gold on.
TEST_F(Rewards, TheRewardSlotShowsEachKindsPicture) {
  // A kind's picture stands at index kind - 1, so a new one goes where its enum value falls, not
  // beside its family: kind 24 is card_W3, kind 25 the energy icon and kind 26 card_A10. The
  // spellings are the sprites' names and must match them letter for letter.
  const std::vector<std::string> sprites = Split(
      "icon_coin icon_daily_quest_gem icon_dailyquest_powerup icon_dailyquest_time icon_dailyquest_life "
      "card_A0 card_A1 card_A2 card_A3 card_A6 card_A7 card_A8 card_A9 "
      "card_D0 card_D1 card_D2 card_D3 card_D4 card_D5 card_D6 card_W0 card_W1 card_W2 card_W3 "
      "icon_daily_quest_enegy card_A10 card_D7 card_W4 card_A11 card_W5 card_D8 card_D9 card_A12",
      ' ');
  const Ref<Image> slot = Spawn("{Image: {sprite: badge}}")->GetComponent<Image>();
  for (int kind = 1; kind <= std::ssize(sprites); ++kind) {
    // One slot serves all kinds. No picture repeats in the list, so a kind that failed to draw
    // would still show its predecessor's and be caught.
    PopupItemReward::SetItemSprite(static_cast<Shown>(kind), slot);
    EXPECT_EQ(slot->Sprite(), sprites[kind - 1]) << EnumName(static_cast<Shown>(kind));
  }
}

TEST_F(Rewards, ANameThatIsNoGiftGrantsNothing) {
  Give("Aircraft7Card", 3);
  // Near misses: a ship number that has no ship, a popup kind, a wrong case, a box without its
  // number. Gold1 is refused here although ItemSpriteName has a picture for Gold3, so having a
  // picture does not make a name a gift.
  for (const char* name : {"Aircraft4Card", "Wingman1Card", "EMP", "gold", "Gold1", "BoxCard", ""})
    Give(name, 5);
  EXPECT_EQ(AllCards(), 3);
  EXPECT_EQ(CacheGame::GetTotalCoin(), 1000);
  // Kind and count do not move together. A refused name leaves the kind of the last real gift but
  // still writes its own count, hence Aircraft7Card beside 5 when 3 were granted.
  EXPECT_EQ(GameContext::typeItemPopupItemReward, Shown::Aircraft7Card);
  EXPECT_EQ(GameContext::numItemPopupItemReward, 5);
}

TEST_F(Rewards, TheThreeNumberingsAgree) {
  // The mail numbers its ships without the gap at 4 and 5, so its plane 4 is Aircraft6Card by gift
  // name and MacBird by type. Both grants reach one balance: 2 + 3 = 5.
  RewardCatalog::Grant({KorvaneMail::ITEM_CARD_PLANE_4, 2}, kWhy, kWhere);
  Give("Aircraft6Card", 3);
  EXPECT_EQ(SornCacheGame::GetSpaceShipCards(AircraftTypeEnum::MacBird), 5);
  const RewardIcon inMail = KorvaneMail::GetSpriteName(KorvaneMail::ItemIndex.at("Aircraft8Card"), 1);
  // The icon's name keeps the mail's number, two lower from ship 6 on, while Sprite() turns it
  // into the atlas's number: 8 is card_A6 by name and card_A8 as drawn.
  EXPECT_EQ(inMail.name, "card_A6");
  EXPECT_EQ(inMail.Sprite(), "card_A8");
  EXPECT_EQ(HangarValue::ItemSpriteName("Aircraft8Card"), "card_A8");
  EXPECT_EQ(KorvaneMail::ItemIndex.size(), 41u);

  for (const ItemInfoEnumType gift : EnumValues<ItemInfoEnumType>()) {
    // Only the lookup's not throwing is checked here, not which picture it finds.
    if (gift != ItemInfoEnumType::EngineItem) EXPECT_NO_THROW(HangarValue::ItemSpriteName(EnumName(gift)));
  }
  for (const Reward& reward : RewardCatalog::All()) {
    if (reward.goods == Reward::Goods::Cards)
      EXPECT_NE(reward.DisplayKind(), Shown::unknown) << reward.giftType;
  }
}

TEST_F(Rewards, OnlyARealDeviceIsGranted) {
  // The real ships come first on purpose of the check: a grant selects its ship, so 3 must still
  // be selected after -1, 12 and INT_MAX. A refused value placed before 3 would have its effect
  // hidden by it.
  for (const int value : {2, 3, -1, 12, INT_MAX})
    RewardCatalog::Grant({KorvaneMail::ITEM_PLANE, value}, kWhy, kWhere);
  EXPECT_EQ(CacheGame::GetSpaceShipUserSelected(), 3);
  EXPECT_TRUE(CacheGame::GetSpaceShipIsUnlocked(3));
  EXPECT_EQ(KorvaneMail::GetSpriteName(KorvaneMail::ITEM_PLANE, 11).name, "");
  EXPECT_EQ(KorvaneMail::GetSpriteName(43, 1).Sprite(), "Item_empty");
}

TEST_F(Rewards, ABoxGivesTheCardsThatItShows) {
  int shown = 0;
  for (int box = 0; box < 200; ++box) {
    Give("BoxCard" + std::to_string(box % 4 + 1), 1000);
    // Adds up the number that the popup shows after each opening, not the 1000 passed in. The box
    // names cycle from BoxCard1 to BoxCard4, fifty openings each.
    shown += GameContext::numItemPopupItemReward;
  }
  // A draw without granting must leave the cards as they are. It is kept out of the shown sum, so
  // a card granted here would break the equality below.
  GetCardInBox::GetCardInBoxByRate(kWhy, kWhere, "BoxCard4", 1, /*grantNow=*/false);
  EXPECT_EQ(AllCards(), shown);
}

// Each draw tells the debug log its box and its roll, which picks the first row whose threshold reaches it;
// a box that is none is told too, and draws nothing.
TEST_F(Rewards, ABoxDrawTellsTheDebugLogItsRoll) {
  std::vector<std::string> told;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Debug && line.starts_with("GetCardInBoxByRate ")) told.emplace_back(line);
  });
  // Pairs a box with its two columns of the rate sheet, so one loop can check any box. Both
  // members must point to columns of the same box.
  struct Box {
    std::string_view name;
    int RateCardBoxRow::* threshold;
    int RateCardBoxRow::* count;
  };
  constexpr Box kBoxes[] = {{"BoxCard1", &RateCardBoxRow::BoxCard1, &RateCardBoxRow::BoxCard1Num},
                            {"BoxCard4", &RateCardBoxRow::BoxCard4, &RateCardBoxRow::BoxCard4Num}};
  for (const Box& box : kBoxes) {
    for (int draw = 0; draw < 20; ++draw) {
      // Cleared before each draw, so a size of 1 means that this draw wrote exactly one line.
      told.clear();
      GetCardInBox::GetCardInBoxByRate(kWhy, kWhere, box.name, 1, /*grantNow=*/false);
      ASSERT_EQ(told.size(), 1u);
      const std::string prefix = fmt::format("GetCardInBoxByRate {} random ", box.name);
      ASSERT_TRUE(told[0].starts_with(prefix)) << told[0];
      const std::optional<int> roll = ParseInt(told[0].substr(prefix.size()));
      ASSERT_TRUE(roll && *roll >= 1 && *roll <= 100) << told[0];
      const auto& rows = RateCardBoxSheet::GetDictionary();
      // The thresholds work as running totals in row order. With 60, 90 and 100, for instance, a
      // roll of 75 passes the first row and takes the second. The last threshold has to reach the
      // highest roll, or no row is found.
      const auto row =
          std::ranges::find_if(rows, [&](const RateCardBoxRow& r) { return r.*box.threshold >= *roll; });
      ASSERT_NE(row, rows.end());
      // A direct draw leaves its count in GetCardInBox's own field, not in the GameContext field
      // that Give fills.
      EXPECT_EQ(GetCardInBox::numItemPopupItemReward, (*row).*box.count) << told[0];
    }
  }
  told.clear();
  GetCardInBox::GetCardInBoxByRate(kWhy, kWhere, "BoxCard5", 1, /*grantNow=*/false);
  Log::SetObserver(nullptr);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(told[0].starts_with("GetCardInBoxByRate BoxCard5 random ")) << told[0];
}

// In each language a box's cards read as the hangar names their device, in the plural that the count asks,
// with no code name: "+8 Laser Cards", "+8 Cartas de Láser".
TEST_F(Rewards, ABoxNamesItsCardsAsTheHangarDoes) {
  for (const char* language : {"English", "Spanish"}) {
    // The language is set before the names are gathered, since both they and the box's text are
    // read in the current one.
    Localization::SetLanguage(language);
    std::vector<std::string> names;
    for (const DeviceKind kind : EnumValues<DeviceKind>()) {
      // The general cards' name, in its plural.
      const TermArgument general = TermArgument::Noun("item", DeviceLooks::Of(kind).generalCardTerm, 2);
      // An empty amount leaves just the noun phrase once trimmed, which can then be found in a
      // text with any number in front. The 2 asks for the plural.
      names.emplace_back(Trim(Localize("amount_of_item", {{"amount", ""}, general})));
      for (const Device device : Device::All(kind))
        names.push_back(HangarValue::DeviceName(device));
    }
    for (int box = 0; box < 200; ++box) {
      GetCardInBox::GetCardInBoxByRate(kWhy, kWhere, "BoxCard" + std::to_string(box % 4 + 1), 1,
                                       /*grantNow=*/false);
      const std::string& shown = GetCardInBox::textCardShowToast;
      SCOPED_TRACE(shown);
      EXPECT_TRUE(std::ranges::any_of(names, [&](const std::string& name) { return Contains(shown, name); }));
      EXPECT_THAT(WordingFlaws(shown), testing::IsEmpty());
    }
  }
}

TEST_F(Rewards, HalfOfTheVideosPayGold) {
  int gold = 0;
  for (int video = 0; video < 2000; ++video) {
    const ItemVolumeKorvaneMail prize = CachePvp::GetRewardFromVideo();
    // A key that the catalogue does not know could not be granted, so the first such prize ends
    // the test.
    ASSERT_TRUE(RewardCatalog::FindKey(prize.key));
    ASSERT_GT(prize.value, 0);
    gold += prize.key == KorvaneMail::ITEM_GOLD;
  }
  // 1010 of 2000 is a chance of 50.5 percent. For independent draws the standard deviation is
  // about 22, so a margin of 80 is roughly 3.6 of them: chance alone seldom fails this, while a
  // share of 40 percent, near 800, would.
  EXPECT_NEAR(gold, 1010, 80);
}

TEST_F(Rewards, EveryDeviceAndEngineHasItsTexts) {
  for (const DeviceKind kind : EnumValues<DeviceKind>()) {
    for (const Device device : Device::All(kind))
      EXPECT_NE(HangarValue::DeviceDescription(device), "Default Description");
  }
  for (const EngineTypeEnum type : EnumValues<EngineTypeEnum>())
    EXPECT_NE(HangarValue::EngineStatName(type), "");
  // A ship's look stops at e7, so rank 9 is drawn as e7. Wingmen and wings have no such stop:
  // theirs follow the rank to e9 and e8 in the table of the next test.
  EXPECT_EQ(HangarValue::AircraftIconSpriteName(3, 9), "aircraft3_e7_idle_0");
  EXPECT_EQ(HangarValue::EnginePassiveDes(*ToEngine("5_1_4_1_5")),
            "The shield after a lost life lasts 1.5 s longer.");
  // The two engines differ only in their second number, 0 against 10, and that number must not
  // change the percentage.
  EXPECT_EQ(HangarValue::GetEngineStarStatPercent(*ToEngine("1_0_1_1_1")),
            HangarValue::GetEngineStarStatPercent(*ToEngine("1_10_1_1_1")));
}

// A type that names nothing reads as a fixed English text, each its own; and the icons' names are built
// from the numbers as they are, but for a ship above rank X, which keeps that rank's look.
TEST_F(Rewards, WhatNamesNothingReadsAsItsOwnFixedText) {
  // The left side owns its string, as it holds a function's result. The right side can be a view,
  // because literals last as long as the program.
  const std::pair<std::string, std::string_view> cases[] = {
      {HangarValue::AircraftNames(4), "The name CandyPine is not defined"},
      {HangarValue::AircraftNames(5), "The name RadianStar is not defined"},
      {HangarValue::AircraftNames(0), "The name is not defined"},
      {HangarValue::WingmanNames(0), "The name is not defined"},
      {HangarValue::WingNames(0), "None Name"},
      {HangarValue::WingNames(6), "The name is not defined"},
      {HangarValue::AircraftDescriptions(4), "Error: HangarValue_line_13"},
      {HangarValue::AircraftDescriptions(5), "Error: HangarValue_line_14"},
      {HangarValue::AircraftDescriptions(13), "Default Description"},
      {HangarValue::WingmanDescriptions(0), "None Description"},
      {HangarValue::WingmanDescriptions(10), "Default Description"},
      {HangarValue::WingDescriptions(0), "None Description"},
      {HangarValue::SkillNames(0), "The skill name is not defined"},
      {HangarValue::SkillNames(52), "The skill name is not defined"},
      {HangarValue::SkillNames(69), "The skill name is not defined"},
      {HangarValue::SkillNames(72), "The skill name is not defined"},
      {HangarValue::EngineStatName(static_cast<EngineTypeEnum>(7)), "Default engine stat name"},
      {HangarValue::EngineStatSpriteName(static_cast<EngineTypeEnum>(0)), "unknown EngineStatSpriteName"},
      {HangarValue::EngineStatSpriteName(EngineTypeEnum::ItemDropChance), "icon_chance_item"},
      {HangarValue::EventItemName(EventItemType::CardPurchase_11_2019), "The EventItemName is not defined"},
      {HangarValue::GetEnginePassiveValue(*ToEngine("5_1_1_1_5")), "The passive value is not defined"},
      {HangarValue::AircraftIconSpriteName(12, 13), "aircraft12_e7_idle_0"},
      {HangarValue::WingmanIconSpriteName(3, 9), "wingman3_e9_idle_0"},
      {HangarValue::WingIconSpriteName(2, 8), "wing2_e8_idle_0"},
      {HangarValue::WingmanIconWithBorderSpriteName(9), "hangar_drone_9"},
      {HangarValue::RankSpriteName(Rank::X), "hangar_rank_X"},
      {HangarValue::RankSpriteName(Rank::X1), "hangar_rank_new_X1"},
      {HangarValue::BuyResourceSpriteName(BuyType::Energy), "Icon_enegy1"},
      {HangarValue::ItemSpriteName("DroneGeneralCard"), "card_D0"},
      {HangarValue::ItemSpriteName("Wing5Card"), "card_W5"},
      {HangarValue::ItemSpriteName("Gold3"), "icon_coin"},
      {HangarValue::ItemSpriteName("BoxCard4"), "card_R"},
  };
  for (const auto& [shown, expected] : cases)
    EXPECT_EQ(shown, expected);
  // Counterparts that do have a name: skill 71 lies between 69 and 72, both unnamed above, so a
  // fallback grown too wide would show here.
  EXPECT_NE(HangarValue::SkillNames(71), "The skill name is not defined");
  EXPECT_NE(HangarValue::WingmanNames(9), "The name is not defined");
}

// The catalogue's English fallbacks ("The skill name is not defined", an engine's table name, "The passive
// des is not defined") stand for what no content names: every skill that a device's ranks bring, and every
// engine with its passive, have their texts.
TEST_F(Rewards, EveryNameThatContentReachesIsInTheTextTables) {
  for (const DeviceKind kind : EnumValues<DeviceKind>()) {
    // Ships rise past X to X6, while wingmen and wings end at X. The loop below includes both
    // ends, starting at C.
    const Rank top = kind == DeviceKind::Aircraft ? Rank::X6 : Rank::X;
    for (const Device device : Device::All(kind)) {
      // Device::All can list a device that does not exist, and no text is owed for its skills.
      if (!DeviceLooks::Exists(device)) continue;
      for (int rank = ToInt(Rank::C); rank <= ToInt(top); ++rank) {
        const int skill = DeviceUpgrade::SkillAt(device, static_cast<Rank>(rank));
        EXPECT_NE(HangarValue::SkillNames(skill), "The skill name is not defined")
            << DeviceLooks::Name(device) << " at rank " << rank << ": skill " << skill;
      }
    }
  }
  for (const EngineRow& row : EnginesSheet::GetDictionary()) {
    // Asks for the key itself, because a missing engine name falls back on the table's name and
    // would look like a proper text.
    EXPECT_TRUE(Localization::Has(fmt::format("engine{}_name", row.ID))) << row.ID;
    EXPECT_TRUE(Localization::Has(fmt::format("engine{}_passive_des", row.ID))) << row.ID;
  }
}

}  // namespace
}  // namespace korvane
