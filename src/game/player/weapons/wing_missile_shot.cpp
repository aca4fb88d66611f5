// The salvo of the Wing of Grace: lines of missiles in a V that points ahead, each slowing what it strikes.
#include "engine/content/schema.h"
#include "game/fight/bullets/ubh_bullet_player.h"
#include "game/fight/player_init.h"
#include "game/fight/shots/tessar_shoot_set_data.h"
#include "game/fight/wings/bullet_wing5_player.h"
#include "game/fight/wings/wing.h"
#include "game/player/weapons/missiles.h"

namespace korvane {

// Fires a volley of homing missiles, with each start point set by its place in the line. Shot
// settles the count and hands FireMissile to FireLines, which passes it the index of the missile
// to launch. OffsetOf turns that index into a V: with 5 missiles the columns run from -2 to 2 and
// the rows are 2, 1, 0, 1, 2, so at paddings of 0.5 the outer ones start 1 aside and 1 behind. An
// even count has two in front.
class CtrMissileWing5OfGrace : public TessarShootSetData {
 public:
  void Shot() override {
    // Stored in the member because OffsetOf centres the V by the same count. Zero or less keeps
    // the count already there.
    if (wayNumFromAircraft > 0) m_wayNum = wayNumFromAircraft;
    if (CanFireLines(m_wayNum))
      FireLines(m_wayNum, m_nextLineDelay, [this](int way, int) { return FireMissile(way); });
  }

  static void Describe(Schema<CtrMissileWing5OfGrace>& s) {
    s.Base<TessarShootSetData>().Fields(FIELD(m_wayNum), FIELD(m_nextLineDelay), FIELD(m_padding_x),
                                        FIELD(m_padding_y), FIELD(m_AngleLeftAndRightOnly));
  }

 private:
  Vec3 OffsetOf(int way) const {
    if (m_AngleLeftAndRightOnly && (way == 0 || way == m_wayNum - 1)) return Vec3{0};
    const float column = static_cast<float>(way) - static_cast<float>(m_wayNum - 1) / 2;
    const float row = std::floor(std::abs(column));
    return {column * m_padding_x, -row * m_padding_y, 0};
  }

  bool FireMissile(int way) {
    const Ref<UbhBulletPlayer> missile = TakeBullet(object->Position() + OffsetOf(way)).As<UbhBulletPlayer>();
    // Tells FireLines that this missile could not be had, before anything is set on it.
    if (!missile) return false;
    missile->object->SetRotation(object->Rotation());
    missile->GetComponent<BulletWing5Player>()->timeSlow = playerInitScript->wing->timeSlow;
    // An empty target leaves the choice to each missile, which picks a random enemy on screen.
    missile->GetComponent<MissileFindAllEnemy>()->FindTarget({});
    ChangePower();
    missile->SetPower(spriteUse, powerUse, playerInitScript, typeGunPlayerShotBulletHell);
    return true;
  }

  int m_wayNum = 5;
  float m_nextLineDelay = 0.1f;
  float m_padding_x = 0.5f;
  float m_padding_y = 0.5f;
  // The two outer missiles start from the gun itself.
  bool m_AngleLeftAndRightOnly = false;
};
REGISTER_COMPONENT(CtrMissileWing5OfGrace);

}  // namespace korvane
