#include "app/popups/popup_manager_orlen.h"
#include "core/rewards/item_reward_show.h"
#include "core/save/cache_game.h"
#include "engine/render/sprite_catalog.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/events/popup_rank_rewards_event.h"
#include "meta/rewards/element_item_info.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using EventClaimRow = support::EngineTest;

TEST_F(EventClaimRow, GrantsOnceByItsConditionsAndWithoutThem) {
  LoadScene("Home");
  const auto spawnRow = [&] {
    return Spawn("{extends: events/claim_row, with: {gift: PowerUp, amount: 2}}")
        ->GetComponent<ElementClaimRewards>();
  };
  const int start = CacheGame::GetTotalItemPowerUp();

  // A row without conditions grants at once, and has no condition to mark.
  spawnRow()->OnClickBtnClaim();
  EXPECT_EQ(CacheGame::GetTotalItemPowerUp(), start + 2);

  // Drawn with "go", then cleared: it grants, and calls no callback, since none was kept.
  const auto cleared = spawnRow();
  int callbacks = 0;
  cleared->AddCondition({false, "claimed"});
  cleared->AddCondition({true, "not yet"});
  cleared->InitElement(false, [&] { ++callbacks; });
  cleared->ClearListConditions();
  cleared->OnClickBtnClaim();
  EXPECT_EQ(CacheGame::GetTotalItemPowerUp(), start + 4);
  EXPECT_EQ(callbacks, 0);

  // An open row grants once: its condition 0 is set, and a second press only tells.
  const auto open = spawnRow();
  open->AddCondition({false, "claimed"});
  open->AddCondition({false, "not yet"});
  open->InitElement(false, [&] { ++callbacks; });
  open->OnClickBtnClaim();
  open->OnClickBtnClaim();
  EXPECT_EQ(CacheGame::GetTotalItemPowerUp(), start + 6);
  EXPECT_EQ(callbacks, 1);
}

struct Shown {
  std::string sprite;
  std::string count;
};

// A reward cell's picture and count are its first two children.
Shown ShownIn(Ref<Object> cell) {
  return {cell->Child(0)->GetComponent<Image>()->Sprite(), cell->Child(1)->GetComponent<Label>()->Text()};
}

// Two names of one picture.
bool SamePicture(std::string_view a, std::string_view b) {
  return SpriteCatalog::Find(a) && SpriteCatalog::Find(a) == SpriteCatalog::Find(b);
}

// A row shows the gift that it grants, as any reward cell shows it: a picture and a count typed beside the
// gift would go their own ways.
TEST_F(EventClaimRow, ARowShowsTheGiftThatItGrants) {
  LoadScene("Home");
  const std::pair<std::string_view, int> kGifts[] = {
      {"Gem", 50}, {"WingGeneralCard", 20}, {"BoxCard3", 1}, {"Gold", 50000}, {"PowerUp", 2}};
  for (const auto& [gift, amount] : kGifts) {
    const Ref<Object> row =
        Spawn(fmt::format("{{extends: events/claim_row, with: {{gift: {}, amount: {}}}}}", gift, amount));
    const Shown shown = ShownIn(row->Find("Reward"));
    EXPECT_TRUE(SamePicture(shown.sprite, ItemIconName(gift))) << gift << ": " << shown.sprite;
    EXPECT_EQ(shown.count, GameContext::FormatNumber(amount)) << gift;
  }

  // The promotion's second row showed the promoted wing's own cards, and granted cards for any wing.
  const int level = 240;
  CacheGame::SetDeviceIsUnlocked(WingId(WingTypeEnum::WingOfGrace), 1);
  CacheGame::SetDeviceRank(WingId(WingTypeEnum::WingOfGrace), Rank::X);
  CacheGame::SetDeviceLevel(WingId(WingTypeEnum::WingOfGrace), level);
  const Ref<Object> popup = PopupManagerOrlen::Show(PopupManagerOrlen::POPUP_RANK_REWARDS_EVENT);
  Step();
  const Ref<Object> row = popup->FindDescendant("evolveRankSS");
  ASSERT_TRUE(row);
  const Shown promised = ShownIn(row->Find("Reward"));
  row->GetComponent<ElementClaimRewards>()->OnClickBtnClaim();
  Step();
  const Ref<ItemRewardShow> slot = PopupManagerOrlen::Show(PopupManagerOrlen::POPUP_SHOW_ITEM_REWARD)
                                       ->GetComponentInChildren<ItemRewardShow>();
  const Shown given = {slot->sItem->Sprite(), slot->lNumItem->Text()};
  EXPECT_TRUE(SamePicture(promised.sprite, given.sprite)) << promised.sprite << " against " << given.sprite;
  EXPECT_EQ(promised.count, given.count);
}

}  // namespace
}  // namespace korvane
