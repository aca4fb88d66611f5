// Turns what the older rig touches into pickups and deaths.
#include "core/sound/sound_manager.h"
#include "engine/base/log.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/shot/bullet.h"
#include "game/fight/battle.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/items/item_controller.h"
#include "game/fight/main_scene.h"
#include "game/fight/older_rig/get_data_shop_to_main.h"
#include "game/fight/quest_progress.h"
#include "game/player/older_rig/player_controller_old.h"
#include "game/player/older_rig/player_shoot.h"

namespace korvane {
namespace {

constexpr float kSpeedShotSeconds = 6;

// clang-format off
constexpr std::string_view kHostileTags[] = {
    "EnemyBullet", "Enemy", "Hazzard", "Boss1", "Boss2", "Boss3", "Boss4", "Boss5", "Boss2MissileExplosion",
    "Boss4SpiderSilk", "FXEnemy305_Bonangluong", "LazeNhen", "Boss12", "Boss17", "Boss16", "BossThienSu", "BossNhenCua",
    "BossDomDom", "BossBoLanCut", "BossBuomChua", "BossHalloween", "BossSummer"};
// clang-format on

float LentSeconds() {
  // Read at the moment of each pickup, so the lent weapons follow the loadout's current value,
  // while SpeedShot has its own fixed time.
  return GetDataShopToMain::Instance()->superWeaponDuration;
}

void PowerUp(PlayerShoot& guns) {
  ++GameContext::numItemPowerGet;
  guns.SetDataWeaponSystem();
}

struct Pickup {
  std::string_view key;
  Template EffectList::* effect;
  // It counts towards the collector's achievement, as money does not.
  bool isItem = false;
  // Null when the pickup does nothing beyond its effect and, for an item, its sound and progress,
  // as with TimeSphere and the coins.
  void (*grant)(PlayerShoot& guns) = nullptr;
};

constexpr Template EffectList::* kItemEffect = &EffectList::playerTriggerItem;
// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr. Keys must equal an item's typeItem exactly.
constexpr Pickup kPickups[] = {
    {"HomingMissile", kItemEffect, true, [](PlayerShoot& guns) { guns.SetMissleGun(LentSeconds()); }},
    {"Lazer", kItemEffect, true, [](PlayerShoot& guns) { guns.SetLazerGun(LentSeconds()); }},
    {"WindSlash", kItemEffect, true, [](PlayerShoot& guns) { guns.SetWindSlash(LentSeconds()); }},
    {"SpeedShot", kItemEffect, true, [](PlayerShoot& guns) { guns.SetChangeSpeedShot(kSpeedShotSeconds); }},
    {"PowerUp", &EffectList::playerTriggerPowerUp, true, PowerUp},
    {"Life", kItemEffect, true, [](PlayerShoot&) { PlayerControllerOld::ChangeLives(1); }},
    {"TimeSphere", kItemEffect, true},
    {"CoinCopper", &EffectList::playerTriggerCoin},
    {"CoinSilver", &EffectList::playerTriggerCoin},
    {"CoinGold", &EffectList::playerTriggerCoin},
    {"CoinDiamond", &EffectList::playerTriggerDiamond},
    {"Gem", &EffectList::playerTriggerGem, false, [](PlayerShoot&) { SoundManager::SoundGetCoinSmall(); }},
};

}  // namespace

// Sorts each touch by the other collider's tag: an item goes to Take, a hostile tag costs a life,
// and the rest is ignored. It needs a PlayerControllerOld and a PlayerShoot on the same object.
class PlayerCollision : public Component {
 public:
  void OnTriggerEnter(Collider& other) override {
    // Comes before the checks on the state of play, so items are still collected while the player
    // reloads or after the boss is dead.
    if (other.HasTag("Item")) return Take(*other.GetComponent<ItemController>());

    const MainScene& scene = *MainScene::Instance();
    if (!IsLevelPlaying() || scene.playerReloading || scene.bossDead) return;
    if (std::ranges::count(kHostileTags, other.Tag()) == 0) return;
    Log::Debug("Player Trigger {}", other.Tag());
    const bool isShot = other.HasTag(Tags::kEnemyBullet);
    // A shot bursts where it struck, besides the explosion of the life that it costs.
    if (isShot) EffectList::Play(&EffectList::playerDie, object->Position());
    GetComponent<PlayerControllerOld>()->PlayerDie();
    // Only a shot is used up by the hit; an enemy, boss or hazard stays. The release goes to the
    // parent of the object that holds the collider.
    if (isShot) Bullet::ReleaseOn(other.object->Parent());
  }

 private:
  void Take(ItemController& item) {
    // Done before the lookup, so an item of a kind that the table lacks disappears as well,
    // without effect or reward.
    item.Despawn();
    const Pickup* pickup = std::ranges::find(kPickups, item.typeItem, &Pickup::key);
    if (pickup == std::end(kPickups)) return;
    // The effect may be empty, and the grant below still happens. Making it a child of the player
    // lets it move along with the ship.
    if (const Ref<Object> effect = EffectList::Play(pickup->effect, object->Position()))
      effect->SetParent(object);
    if (pickup->grant) pickup->grant(*GetComponent<PlayerShoot>());
    // Coins and gems stop here. A Gem has by now played its own sound through its grant, whereas a
    // Life goes on to the item sound and one step of progress.
    if (!pickup->isItem) return;
    SoundManager::SoundPlayer_Item();
    AddProgress(GameContext::TypeItemAchievements::CollectItem, 1);
  }
};
REGISTER_COMPONENT(PlayerCollision);

}  // namespace korvane
