// On a control in the flying area, such as a skill button: it fades while the player's ship is under it, so
// that it never hides the ship. It stays where it is and still takes taps.
#include "engine/content/schema.h"
#include "engine/ui/panel.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/ships/aircraft.h"

namespace korvane {

class MakeWayForShip : public Component {
 public:
  void OnLateFrame() override {
    const Ref<Aircraft> ship = AllPlayerManager::LocalShip();
    const Vec2 apart = ship ? glm::abs(ship->object->Position2D() - object->Position2D()) : Vec2(reach + 1);
    const bool isOverShip = apart.x < reach && apart.y < reach;
    const float wanted = isOverShip ? fadedAlpha : 1;
    const float step = Time::kRealDelta / fadeSeconds;
    panel->alpha =
        wanted > panel->alpha ? std::min(panel->alpha + step, wanted) : std::max(panel->alpha - step, wanted);
  }

  void OnCreated() override {
    panel = GetComponent<Panel>();
    if (!panel) panel = object->AddComponent<Panel>();
  }

  static void Describe(Schema<MakeWayForShip>& s) {
    s.Base<Component>().Fields(FIELD(reach), FIELD(fadedAlpha), FIELD(fadeSeconds));
  }

 private:
  // World units from its middle to the ship's, on either axis.
  float reach = 1.2f;
  float fadedAlpha = 0.3f;
  float fadeSeconds = 0.15f;

  Ref<Panel> panel;
};
REGISTER_COMPONENT(MakeWayForShip);

}  // namespace korvane
