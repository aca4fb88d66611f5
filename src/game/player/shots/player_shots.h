// The patterns of the player's guns: a line, a line that aims, a fan, a spray and a fan that weaves. Their
// pauses follow the local clock on their object, if there is one.
#pragma once

#include <string>
#include <vector>

#include "engine/shot/random_shot.h"
#include "game/fight/shots/tessar_shoot_set_data.h"

namespace korvane {

class TessarLinearShot : public TessarShootSetData {
 public:
  void Shot() override;
  static void Describe(Schema<TessarLinearShot>& s);

  float m_angle = 180;
  float m_betweenDelay = 0.1f;

 protected:
  bool FireOne();
};

// Holds its fire while there is no target on screen.
class TessarLinearLockOnShot : public TessarLinearShot {
 public:
  void Shot() override;
  static void Describe(Schema<TessarLinearLockOnShot>& s);

 private:
  // False without a target.
  bool AimTarget();
  Ref<Object> FindEnemyInScene() const;

  bool m_setTargetFromTag = true;
  // With none, it takes the nearest enemy of any kind.
  std::vector<std::string> listTargetTagName;
  Ref<Object> m_targetTransform;
  // Aims each bullet, not only the first.
  bool m_aiming = false;
};

// Its ways leave side by side, in a V whose middle leads.
class TessarNwayShot : public TessarShootSetData {
 public:
  void Shot() override;
  static void Describe(Schema<TessarNwayShot>& s);

  int m_wayNum = 5;
  float m_centerAngle = 180;
  float m_betweenAngle = 10;
  float m_nextLineDelay = 0.1f;
  float m_padding_x = 0.5f;
  float m_padding_y = 0.5f;
  // The two outer ways fan out from the gun itself, and those between them fly straight.
  bool m_AngleLeftAndRightOnly = false;

 private:
  bool FireWayOfFan(int way);
};

class TessarRandomShot : public RandomShot<TessarShootSetData> {
  bool FireOne(float speed, float angle) override;
};

class TessarSinWaveBulletNwayShot : public TessarShootSetData {
 public:
  void Shot() override;
  static void Describe(Schema<TessarSinWaveBulletNwayShot>& s);

 private:
  int m_wayNum = 4;
  float m_centerAngle = 180;
  float m_waveRangeSize = 40;
  float m_waveSpeed = 10;
  bool m_waveInverse = false;
  float m_betweenAngle = 10;
  float m_nextLineDelay = 0.1f;
};

}  // namespace korvane
