/*
 * Once OnStartFollowPlayer has set the flag, each frame turns the object by the shorter way round
 * to the direction from its target to itself, which leaves its underside towards the target. With
 * no target it keeps its angle.
 */
#include "game/enemies/aiming_rotator.h"

#include "engine/content/schema.h"
#include "engine/shot/shot_pattern.h"

namespace korvane {

void Enemy_MuiTenXanh_Rotate::OnFrame() {
  if (!isStartFollow) return;
  if (!player || !player->IsActiveInScene()) player = FindTargetByTag("player");
  const Ref<Object> target = isFollowCrazy ? pointLookAt : player;
  if (!target) return;
  const float turn = DeltaAngle(object->Angle(), AngleOf(object->Position2D() - target->Position2D()));
  // At a turnSpeed of 90 and a frame of 0.02 s, the turn is at most 1.8 degrees.
  object->SetAngle(object->Angle() +
                   (turnSpeed > 0 ? MoveTowards(0, turn, turnSpeed * Time::Delta()) : turn));
}

void Enemy_MuiTenXanh_Rotate::OnDisabled() {
  isStartFollow = isFollowCrazy = false;
  object->SetLocalAngle(0);
}

void Enemy_MuiTenXanh_Rotate::Describe(Schema<Enemy_MuiTenXanh_Rotate>& s) {
  s.Base<Component>().Fields(FIELD(pointLookAt), FIELD(turnSpeed));
}
REGISTER_COMPONENT(Enemy_MuiTenXanh_Rotate);

}  // namespace korvane
