// All that is seen of a ship: the hull of its rank, its jets and, from X1 on, an aura. It banks into turns
// and flares its jets as it climbs. Only the picture moves; the hit circle and the guns stay true.
#pragma once

#include <vector>

#include "core/device_types.h"
#include "core/prelude.h"

namespace engine {
class SpriteRenderer;
}

namespace korvane {

class ShipLook : public Component {
 public:
  void Show(AircraftTypeEnum type, Rank rank);
  void ShowUnarmed();
  void SetBlinking(bool isOn);

  void OnEnabled() override;
  void OnLateFrame() override;
  static void Describe(Schema<ShipLook>& s);

 private:
  Routine Blink();

  Ref<SpriteRenderer> hull;
  std::vector<Ref<Object>> jets;
  // For X1 to X6.
  std::vector<Template> listFxRankX;
  SpriteName unarmedSprite;

  Vec2 lastPosition{0};
  // How hard it is turning and climbing, each from -1 to 1.
  Vec2 lean{0};
  std::optional<float> steadyAlpha;
  RoutineHandle blinking;
};

}  // namespace korvane
