/*
 * Decides what a dying enemy leaves and spawns it as pickups. OnStarted first adjusts the
 * template's rates by the bonuses; Drop then asks which groups the mode allows and makes a
 * separate draw for each. Coins, gems and event tokens are scattered, and pushed inwards near a
 * side of the screen, while items, cards, timers and weapons are withheld there. Counts that span
 * several enemies, such as the day's gems and cards or the level's power-ups, live in the save and
 * the game context, not in this component.
 */
#include "game/fight/items/enemy_drop_item.h"

#include <map>

#include "core/constant.h"
#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "core/save/hask_cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/render/view.h"
#include "game/fight/battle.h"
#include "game/fight/data_change_ui.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/items/enemy_drop_item_bonus.h"
#include "game/fight/items/item_controller.h"
#include "game/fight/level_manager.h"
#include "game/fight/main_scene.h"
#include "online/vip_bonus_value.h"

namespace korvane {
namespace {

constexpr int kGemsPerDay = 30;
constexpr float kEdgeMargin = 0.8f;
constexpr float kWeaponScatter = 1.5f;

// What a mode lets drop. Items are power-ups, lives and skill uses; prizes are gems, cards and engines; event
// items are those of the event of accumulated items.
struct Allowed {
  bool coins = false;
  bool items = false;
  bool prizes = false;
  bool weapons = false;
  bool energy = false;
  bool timers = false;
  bool eventItems = false;
};

// A group that a case does not name stays false, so a new group is off in every mode until it is
// added here. The campaign takes the default.
Allowed AllowedInThisMode() {
  switch (GameContext::modeGamePlay) {
    case Mode::ClanWarCollection:
      return {};
    case Mode::BossAssault:
      return {.coins = true};
    case Mode::EndLess:
      return {.coins = true, .prizes = true, .energy = true, .eventItems = true};
    case Mode::pvp:
    case Mode::TryPlane:
    case Mode::Tournament:
    case Mode::PVP2vs2:
      return {.items = true, .weapons = true, .energy = true, .eventItems = true};
    // A time raid swaps weapons for timers, and once its level is finished it gives neither.
    case Mode::Extra: {
      const bool isTimeRaid = HaskCacheGame::GetTypeNewModeExtraForHask() == Mode_Extra::Timer;
      return {.items = true,
              .weapons = !isTimeRaid,
              .timers = isTimeRaid && !IsLevelFinished(),
              .eventItems = true};
    }
    default:
      return {
          .coins = true, .items = true, .prizes = true, .weapons = true, .energy = true, .eventItems = true};
  }
}

// The aircraft event is played in the campaign and the drone event in the endless mode.
bool IsRotateEventCollecting() {
  using Kind = GameContext::RotateEventEnum;
  const Kind kind = GameContext::RotateEventType();
  const bool isItsMode =
      (kind == Kind::Aircraft && IsMode(Mode::Campaign)) || (kind == Kind::Drone && IsMode(Mode::EndLess));
  return isItsMode && SornCacheGame::IsInRotateEvent() &&
         SornCacheGame::GetRotateEventMissionRemainProgress(RotateEventMissionType::Campaign) > 0;
}

// Whole numbers from 0 to 999, the upper bound being excluded. DrawRow divides the draw by ten to
// get percentages with one decimal.
int DrawPerMille() {
  return Random::Range(0, 1000);
}

// Null where the draw falls beyond the table.
template <class Row>
const Row* DrawRow(const std::vector<Row>& table) {
  // The rows share one draw by adding up their rates. With rates 20 and 30, a draw of 15.0 gives
  // the first row, 35.0 the second and 70.0 none. The test for 0 keeps a switched-off row from
  // winning when the draw is 0 too.
  const float draw = static_cast<float>(DrawPerMille()) / 10;
  float sum = 0;
  for (const Row& row : table) {
    sum += row.rateDropItem;
    if (row.rateDropItem != 0 && sum >= draw) return &row;
  }
  return nullptr;
}

std::string_view KeyOf(const Template& pickup) {
  return pickup.GetComponent<ItemController>()->typeItem;
}

// -1 near the left side, 1 near the right, otherwise 0.
int EdgeAt(float x) {
  const Rect screen = view::Area();
  if (x <= screen.min.x + kEdgeMargin) return -1;
  return x >= screen.max.x - kEdgeMargin ? 1 : 0;
}

}  // namespace

// Changes this component's own rates in place, so it must run once, and after the engines have
// filled in EnemyDropItemBonus.
void EnemyDropItem::OnStarted() {
  if (rateDropCoin > 0)
    rateDropCoin = TruncateToInt((1 + VipBonusValue::goldDropChangeRate()) * rateDropCoin);
  for (RateItemDrop& row : listRateItemDrop) {
    // Rounded up, so even a small bonus counts: a rate of 15 with a bonus of 0.1 becomes 17.
    row.rateDropItem = std::ceil((1 + EnemyDropItemBonus::percentBonusDropItemPower) * row.rateDropItem);
  }
  if (!listRateEngineDrop.empty()) {
    // The whole bonus goes to one random row, in full points: 2.7 adds 2. Picking needs a list
    // that is not empty.
    Random::Pick(listRateEngineDrop).rateDropItem += std::trunc(EnemyDropItemBonus::percentBonusDropEngine);
  }
  if (const Ref<MainScene> scene = MainScene::Instance()) {
    scene->numberEngineToday = CacheGame::GetNumberEngineToDay();
    // Applied after the VIP bonus, and both steps cut off the fraction. A rate of 30 with a bonus
    // of 0.25 becomes 37, and a factor of 0.5 then leaves 18.
    if (scene->isLimitPlayLevel) rateDropCoin = TruncateToInt(scene->rateDropByTimePlayLevel * rateDropCoin);
  }
}

void EnemyDropItem::Drop() {
  const Allowed allowed = AllowedInThisMode();
  if (allowed.coins && Random::Range(0, 100) <= rateDropCoin) GetCoinDrop();
  // Must come before the prizes, because an engine is tried only when no item has dropped.
  const bool hasDroppedItem = allowed.items && GetItemDrop();
  if (allowed.prizes) {
    DropGem();
    GetCardDrop();
    if (!hasDroppedItem) GetEngineDrop();
  }
  if (allowed.timers) GetItemTimer();
  if (IsRotateEventCollecting()) DropItemEventRotate();
  if (allowed.eventItems) DropItemEvents();
  if (allowed.weapons) GetItemBullet();
  if (allowed.energy) DropItemEnergy();
}

void EnemyDropItem::GetCoinDrop() {
  for (const Coin coin : DrawCoins(valueDropMin, valueDropMax)) {
    Scatter(CoinPrefab(coin));
  }
}

const Template& EnemyDropItem::CoinPrefab(Coin coin) const {
  if (coin == Coin::Diamond) return coinDiamondPrefab;
  if (coin == Coin::Gold) return coinGoldPrefab;
  return coin == Coin::Silver ? coinSilverPrefab : coinCopperPrefab;
}

bool EnemyDropItem::GetItemDrop() {
  const RateItemDrop* row = DrawRow(listRateItemDrop);
  // The edge is tested here as well as in DropUnlessAtEdge, so that a power-up refused for its
  // place is never counted against the level's limit.
  if (!row || PosNotDropItem()) return false;
  const std::string_view key = KeyOf(row->itemObj);
  // Nothing drops for this row, and the false result leaves the engine its chance.
  if (key == "SpeedShot") return false;
  if (key == "PowerUp") {
    TellPowerUpLimit();
    if (!IsPowerUpAllowed()) return false;
    ++GameContext::numItemPowerDrop;
  }
  return bool(DropUnlessAtEdge(row));
}

// What a report of a level short of power-ups needs: its losses, which raise the limit, and the count so far.
void EnemyDropItem::TellPowerUpLimit() const {
  const Ref<DataChangeUI> limits = DataChangeUI::Instance();
  const std::string difficulty = CacheGame::GetDifficultCampaign();
  Log::Debug("NumLose-{}{} numPowerDrop {}  MaxDrop {}", difficulty,
             CacheGame::GetNumLoseInOneLevel(CacheGame::GetCurrentLevel(), difficulty),
             GameContext::numItemPowerDrop, limits ? limits->GetNumItemPowerMax() : 0);
}

// A level thus drops one more than its maximum.
bool EnemyDropItem::IsPowerUpAllowed() const {
  // With a maximum of 3, the counts 0 to 3 pass. Where the limit does not apply, GetItemDrop still
  // raises the count, so a special enemy's power-ups use up the allowance of the others.
  const Ref<DataChangeUI> limits = DataChangeUI::Instance();
  if (isSpecial || !limits || !IsMode(Mode::Campaign) || GameContext::inSceneTutorial()) return true;
  return GameContext::numItemPowerDrop <= limits->GetNumItemPowerMax();
}

bool MayDropGems() {
  return AllowedInThisMode().prizes && CacheGame::GetNumGemGetToday() < kGemsPerDay;
}

void CountDroppedGems(int gems) {
  CacheGame::SetNumGemGetToday(BoundedSum(CacheGame::GetNumGemGetToday(), gems));
}

// The day's bound is asked once, before the draw: with 29 gems counted today and 3 drawn, all
// three drop. They count when they drop, whether or not they are picked up.
void EnemyDropItem::DropGem() {
  if (!gemPrefab || !MayDropGems()) return;
  const int gems = Random::Range(valueDropGemMin, valueDropGemMax + 1);
  if (gems < 1) return;
  for (int i = 0; i < gems; ++i)
    Scatter(gemPrefab);
  CountDroppedGems(gems);
}

void EnemyDropItem::GetCardDrop() {
  const int droppedToday = CacheGame::GetNumCardGetToday();
  if (droppedToday >= Constant::MAX_CARD_DROP_1DAY) return;
  // A missed draw passes null, which DropUnlessAtEdge accepts. The day's count rises only if a
  // card was really spawned.
  if (DropUnlessAtEdge(DrawRow(listRateCardDrop))) CacheGame::SetNumCardGetToday(droppedToday + 1);
}

// Engines count against the day's limit only once they are picked up.
void EnemyDropItem::GetEngineDrop() {
  if (CacheGame::GetNumberEngineToDay() >= GameContext::MAX_ENGINE_DROP_ONEDAY_DF) return;
  const RateEngineDrop* row = DrawRow(listRateEngineDrop);
  if (!row) return;
  // Spawned where the enemy is, without the edge test. Rarity comes from the row drawn and stars
  // from a draw of their own, so both are set on the new pickup.
  const Ref<ItemController> engine = ItemController::Spawn(row->itemObj, object->Position());
  engine->engineRarity = row->typeEngineRarity;
  engine->starLevel = std::max(1, SetStarEngineDrop());
}

// Sorting by rate tries the rarest level first, and a multimap keeps levels that share a rate.
// With 1, 2 and 3 stars at 100, 30 and 10, a draw of 95 gives 3 stars, 75 gives 2 and 40 gives 1.
// The last entry wins if no other does, and empty lists give 1. The two arrays pair up by index;
// at() throws if the rates run short.
int EnemyDropItem::SetStarEngineDrop() const {
  std::multimap<int, int> starsRarestFirst;
  for (size_t i = 0; i < arrNumberStar.size(); ++i) {
    starsRarestFirst.emplace(arrRateForNumberStar.at(i), arrNumberStar[i]);
  }
  const int draw = Random::Range(0, 100);
  int drawn = 1;
  for (const auto& [rate, stars] : starsRarestFirst) {
    drawn = stars;
    if (rate != 100 && draw > 100 - rate) break;
  }
  return drawn;
}

void EnemyDropItem::GetItemTimer() {
  DropUnlessAtEdge(DrawRow(listDataDropTimers));
}

void EnemyDropItem::DropItemEventRotate() {
  const Ref<EffectList> effects = EffectList::Instance();
  // One draw decides for the whole batch of tokens, not for each.
  if (!effects || DrawPerMille() > rateDropItemEvents) return;
  for (int i = 0; i < numItemEventDrop; ++i) {
    const Ref<ItemController> token = Scatter(effects->itemEventRotatePrefab);
    if (token) token->SetDataItemEventRotate(GameContext::RotateEventType());
  }
}

// Checks the event but not the mode, which Drop does beforehand. A direct call therefore drops
// tokens in any mode.
void EnemyDropItem::DropItemEvents() {
  if (!SornCacheGame::IsInEvent(EnumName(EventItemType::Accumulated_2_2020))) return;
  if (DrawPerMille() > rateDropItemEvents) return;
  for (int i = 0; i < numItemEventDrop; ++i)
    Scatter(itemEventsPrefab);
}

void EnemyDropItem::GetItemBullet() {
  const Ref<DataChangeUI> limits = DataChangeUI::Instance();
  if (!limits || limits->isDropItemBullet) return;
  const RateItemDrop* row = DrawRow(listRateItemBulletDrop);
  // The reset follows only a real spawn, so a missed draw or an enemy at the edge does not set it
  // off.
  if (DropUnlessAtEdge(row, kWeaponScatter)) limits->ResetTimeDropitembullet();
}

void EnemyDropItem::DropItemEnergy() {
  if (DrawPerMille() <= rateDropItemEnergy) ItemController::Spawn(itemEnergyPrefab, object->Position());
}

bool EnemyDropItem::PosNotDropItem() const {
  return EdgeAt(object->Position().x) != 0;
}

Ref<ItemController> EnemyDropItem::DropUnlessAtEdge(const RateItemDrop* row, float sideways) const {
  if (!row || PosNotDropItem()) return {};
  const Rect screen = view::Area();
  Vec3 place = object->Position();
  place.x += Random::Range(-sideways, sideways);
  // The sideways shift can carry a pickup past the margin even though the enemy stood inside it.
  // With the screen's left side at -5, an enemy at -4 and a shift of -1.5 give -5.5, which is
  // brought back to -4.2.
  place.x = std::clamp(place.x, screen.min.x + kEdgeMargin, screen.max.x - kEdgeMargin);
  return ItemController::Spawn(row->itemObj, place);
}

// In tenths of a unit, and inwards from a side of the screen.
Ref<ItemController> EnemyDropItem::Scatter(const Template& pickup) const {
  // At the left side the edge is -1, so the minus sign turns the draw of 3 to 14 into a shift of
  // 0.3 to 1.4 to the right; at the right side it goes left. Elsewhere the pickup lands up to 0.8
  // away on either axis.
  const int edge = EdgeAt(object->Position().x);
  const int across = edge == 0 ? Random::Range(-8, 8) : -edge * Random::Range(3, 15);
  const int along = Random::Range(-8, 9);
  return ItemController::Spawn(pickup, object->Position() + Vec3(across, along, 0) / 10.f);
}

void EnemyDropItem::RateItemDrop::Describe(Schema<RateItemDrop>& s) {
  s.Fields(FIELD(itemObj).Required(), FIELD(rateDropItem));
}

void EnemyDropItem::RateEngineDrop::Describe(Schema<RateEngineDrop>& s) {
  s.Base<RateItemDrop>().Fields(FIELD(typeEngineRarity));
}

void EnemyDropItem::Describe(Schema<EnemyDropItem>& s) {
  s.Base<Component>();
  s.Fields(FIELD(rateDropCoin), FIELD(valueDropMin), FIELD(valueDropMax), FIELD(coinCopperPrefab),
           FIELD(coinSilverPrefab), FIELD(coinGoldPrefab), FIELD(coinDiamondPrefab));
  s.Fields(FIELD(valueDropGemMin), FIELD(valueDropGemMax), FIELD(gemPrefab));
  s.Fields(FIELD(isSpecial), FIELD(listRateItemDrop), FIELD(listRateCardDrop), FIELD(listRateItemBulletDrop),
           FIELD(listDataDropTimers), FIELD(listRateEngineDrop), FIELD(arrNumberStar),
           FIELD(arrRateForNumberStar));
  s.Fields(FIELD(rateDropItemEvents), FIELD(numItemEventDrop), FIELD(itemEventsPrefab),
           FIELD(rateDropItemEnergy), FIELD(itemEnergyPrefab));
  s.Operations(OP(Drop), OP(DropItemEvents));
}
REGISTER_COMPONENT(EnemyDropItem);

}  // namespace korvane
