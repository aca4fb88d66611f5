/*
 * Picks the bullet sprites of the ship being flown when the object is created.
 */
#include "game/player/older_rig/sprite_bullet_hell_player.h"

#include "engine/content/schema.h"
#include "game/fight/older_rig/get_data_shop_to_main.h"

namespace korvane {

void SpriteBulletHellPlayer::OnCreated() {
  Singleton::OnCreated();
  // Types count from 1 and the list from 0, so type 3 takes entry 2. A type outside the list keeps
  // the sprites set in the content.
  const int type = OlderRigShipType();
  if (type >= 1 && type <= std::ssize(listSpriteBulletPlane))
    listSpriteBulletUse = listSpriteBulletPlane[type - 1];
}

void SpriteBulletHellPlayer::Describe(Schema<SpriteBulletHellPlayer>& s) {
  s.Base<Component>().Fields(FIELD(listSpriteBulletUse), FIELD(listSpriteBulletPlane),
                             FIELD(listSpriteBulletWingman1), FIELD(listSpriteBulletWingman2),
                             FIELD(listSpriteBulletWingman4));
}
REGISTER_COMPONENT(SpriteBulletHellPlayer);

}  // namespace korvane
