// A shell or a bubble that stops the player's shots and takes no damage. Its object is tagged "Hazzard".
#include "engine/content/schema.h"
#include "game/fight/enemy/enemy_collision_base.h"

namespace korvane {

class Armour : public EnemyCollisionBase {};
REGISTER_COMPONENT(Armour);

}  // namespace korvane
