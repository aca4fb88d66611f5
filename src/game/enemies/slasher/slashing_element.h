// One blade of the slashing eye, with the lines that announce it and the edge that hurts.
#pragma once

#include "core/prelude.h"
#include "engine/tween/tween.h"

namespace engine {
class EdgeCollider;
}

namespace korvane {

class WarningLine;

// On the screen.
struct SlashLine {
  Vec2 startPoint{0};
  Vec2 endPoint{0};
};

class EnemySlashingElement : public Component {
 public:
  // A bright flash.
  void ShowSign(const SlashLine& line);
  // A faint line that stays until the blade comes.
  void ShowNext(const SlashLine& line);
  void SlashingBlade(const SlashLine& line);

  void OnDisabled() override;
  static void Describe(Schema<EnemySlashingElement>& s);

 private:
  Routine Sweep(SlashLine line);
  void Sheathe();

  Ref<WarningLine> sign;
  Ref<WarningLine> next;
  // Carries the trail.
  Ref<Object> blade;
  Ref<EdgeCollider> edgeCollider;

  Tween flight;
  RoutineHandle sweep;
};

}  // namespace korvane
