/*
 * Each pattern turns its settings into bullet angles and hands FireLines a callback that fires one
 * bullet for a given way and line. The placeholder fires none and only ends its volley after a
 * delay.
 */
#include "game/enemies/shots/basic_shots.h"

#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kPlaceholderEndDelay = 3.5f;

}  // namespace

void UbhNwayShot::Shot() {
  if (!CanFireLines(m_wayNum)) return;
  // The line's number is ignored, so every line of the fan repeats the same angles.
  const auto fan = [this](int way, int) {
    return Fire(m_bulletSpeed, FanAngle(way, m_wayNum, m_centerAngle, m_betweenAngle));
  };
  FireLines(m_wayNum, m_nextLineDelay, fan, LinePause::OnLocalClock);
}

void UbhSpiralShot_Boss::Shot() {
  if (!CanFireLine()) return;
  // One way a line, so the line's number alone turns the shot: by default 180, 185, 190 degrees.
  FireLines(1, m_betweenDelay,
            [this](int, int line) { return Fire(m_bulletSpeed, m_startAngle + m_shiftAngle * line); });
}

void DeActiveBulletSlyte4::DeActive() {
  // Shot does nothing here, so the volley's end has to come from this call.
  Delay(this, kPlaceholderEndDelay, [this] { FinishVolley(); });
}

void UbhNwayShot::Describe(Schema<UbhNwayShot>& s) {
  s.Base<ShotPattern>().Fields(FIELD(m_wayNum), FIELD(m_centerAngle), FIELD(m_betweenAngle),
                               FIELD(m_nextLineDelay));
}

void UbhSpiralShot_Boss::Describe(Schema<UbhSpiralShot_Boss>& s) {
  s.Base<ShotPattern>().Fields(FIELD(m_startAngle), FIELD(m_shiftAngle), FIELD(m_betweenDelay));
}

void DeActiveBulletSlyte4::Describe(Schema<DeActiveBulletSlyte4>& s) {
  s.Base<ShotPattern>().Operations(OP(DeActive));
}

REGISTER_COMPONENT(UbhNwayShot);
REGISTER_COMPONENT(UbhSpiralShot_Boss);
REGISTER_COMPONENT(DeActiveBulletSlyte4);

}  // namespace korvane
