/*
 * Passes a shot's sprite, power, shooter and gun to the BulletPlayerValue on the same object,
 * which keeps them; the bullet itself stores none of them.
 */
#include "game/fight/bullets/ubh_bullet_player.h"

#include "engine/content/schema.h"
#include "game/fight/bullets/bullet_player_value.h"

namespace korvane {

void UbhBulletPlayer::SetPower(std::string_view spriteBullet, int power, Ref<PlayerInit> playerInitScript,
                               TypeGunPlayerShotBulletHell gun) {
  const Ref<BulletPlayerValue> value = GetComponent<BulletPlayerValue>();
  if (value) value->SetValueStart(spriteBullet, power, playerInitScript, gun);
}
REGISTER_COMPONENT(UbhBulletPlayer);

}  // namespace korvane
