// The six clan-war bosses: each one's weapons and the attacks that its phase table calls. An attack gives a
// weapon the bullet data of the phase's entry of its own name, then starts it.
#include "engine/content/schema.h"
#include "game/bosses/clanwar/clan_war_boss.h"
#include "kit/delay.h"

namespace korvane {

#define CLAN_WAR_GUN(Name, ...)                        \
  struct Name : ClanWarBossGun {                       \
    Name() : ClanWarBossGun(GunTiming{__VA_ARGS__}) {} \
  };                                                   \
  REGISTER_COMPONENT(Name)

// ThienSu.
CLAN_WAR_GUN(BossThienSuLaserGun, .windUp = 1.2f, .burst = 2.5f);
CLAN_WAR_GUN(BossThienSuMissileGun, .windUp = 0.8f, .burst = 2);
CLAN_WAR_GUN(BossThienSuBoomerangGun, .windUp = 0.8f, .burst = 2.5f);
CLAN_WAR_GUN(BossThienSuAmingGun, .windUp = 0.6f, .burst = 2);
CLAN_WAR_GUN(BossThienSuArrowGun, .windUp = 0.8f, .burst = 2.5f);
CLAN_WAR_GUN(BossThienSuBoomerangRandom, .windUp = 0.8f, .burst = 2.5f);

class BossThienSuClanWarAction : public ClanWarBossAction {
 public:
  void ShootLaser() { Attack("ShootLaser", bossThienSuLaserGun); }
  void ShootMissilleGun() { Attack("ShootMissilleGun", bossThienSuMissileGun); }
  void ShootBoomerangGun() { Attack("ShootBoomerangGun", bossThienSuBoomerangGun); }
  void ShootArrow() { Attack("ShootArrow", bossThienSuArrowGun); }
  void ShootBoomerangRandom() { Attack("ShootBoomerangRandom", bossThienSuBoomerangRandom); }
  void ShootAmingBullet() { Attack("ShootAmingBullet", bossThienSuAmingGun); }

  static void Describe(Schema<BossThienSuClanWarAction>& s) {
    s.Base<ClanWarBossAction>().Fields(FIELD(bossThienSuLaserGun), FIELD(bossThienSuMissileGun),
                                       FIELD(bossThienSuBoomerangGun), FIELD(bossThienSuAmingGun),
                                       FIELD(bossThienSuArrowGun), FIELD(bossThienSuBoomerangRandom));
    s.Operations(OP(ShootLaser), OP(ShootMissilleGun), OP(ShootBoomerangGun), OP(ShootArrow),
                 OP(ShootBoomerangRandom), OP(ShootAmingBullet));
  }

 private:
  Ref<ClanWarBossGun> bossThienSuLaserGun, bossThienSuMissileGun, bossThienSuBoomerangGun,
      bossThienSuAmingGun, bossThienSuArrowGun, bossThienSuBoomerangRandom;
};
REGISTER_COMPONENT(BossThienSuClanWarAction);

// The collisions differ only in the behaviour they sit beside.
#define CLAN_WAR_COLLISION(Name)         \
  struct Name : ClanWarBossCollision {}; \
  REGISTER_COMPONENT(Name)

CLAN_WAR_COLLISION(BossThienSuClanWarCollision);

}  // namespace korvane
