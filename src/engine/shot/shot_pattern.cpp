/*
 * Runs a volley as a routine that asks a callback for one bullet at a time. A subclass such as
 * SprayShot checks its settings first, then FireLines claims the busy flag and starts Lines, which
 * paces the lines and raises the events. BeginVolley sets that flag, and FinishVolley or
 * OnDisabled clears it.
 */
#include "engine/shot/shot_pattern.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/time/local_clock.h"

namespace engine {

void ShotPattern::OnCreated() {
  clock = GetComponent<LocalClock>();
}

// A stopped routine never reaches FinishVolley, so without the reset BeginVolley would refuse
// every later volley.
void ShotPattern::OnDisabled() {
  StopAllRoutines();
  m_shooting = false;
}

void ShotPattern::Launch(Bullet& bullet, float speed, float angle, const Flight& ownFlight) {
  bullet.Launch(speed, inheritAngle ? angle + object->Angle() : angle, ownFlight);
}

bool ShotPattern::Fire(float speed, float angle) {
  const Ref<Bullet> bullet = TakeBullet();
  if (bullet) Launch(*bullet, speed, angle);
  return bool(bullet);
}

void ShotPattern::FireLines(int ways, float lineDelay, FireWay fire, LinePause pause) {
  if (BeginVolley()) StartRoutine(Lines(ways, lineDelay, std::move(fire), pause));
}

bool ShotPattern::CanFireLines(int ways) const {
  const bool isSet = m_bulletNum > 0 && m_bulletSpeed > 0 && ways > 0;
  if (!isSet) Log::Warning("Cannot shot because BulletNum or BulletSpeed or WayNum is not set.");
  return isSet;
}

bool ShotPattern::CanFireLine() const {
  const bool isSet = m_bulletNum > 0 && m_bulletSpeed > 0;
  if (!isSet) Log::Warning("Cannot shot because BulletNum or BulletSpeed is not set.");
  return isSet;
}

bool ShotPattern::BeginVolley() {
  // The active check comes first: an inactive object must not set the flag, as no volley would
  // follow to clear it.
  return object->IsActiveInScene() && !std::exchange(m_shooting, true);
}

void ShotPattern::FinishVolley() {
  // Cleared before the event, so that a handler of `finished` can start the next volley.
  m_shooting = false;
  finished.Raise();
}

// Seven bullets in 3 ways make lines of 3, 3 and 1, with pauses before bullets 3 and 6. `ways`
// divides here, so it must not be 0. A refused bullet ends the loop, yet both events still follow.
Routine ShotPattern::Lines(int ways, float lineDelay, FireWay fire, LinePause pause) {
  for (int i = 0; i < m_bulletNum; ++i) {
    if (i > 0 && i % ways == 0 && lineDelay > 0) {
      fired.Raise();
      co_await (pause == LinePause::OnLocalClock ? OnOwnClock(lineDelay) : Seconds(lineDelay));
    }
    if (!fire(i % ways, i / ways)) break;
  }
  fired.Raise();
  FinishVolley();
}

void ShotPattern::Describe(Schema<ShotPattern>& s) {
  s.Base<Component>().Fields(FIELD(m_bulletPrefab), FIELD(m_bulletNum), FIELD(m_bulletSpeed), FIELD(flight),
                             FIELD(fired), FIELD(finished));
  s.Operations(OP(Shot));
}

// Around 180 with 10 between, 3 ways give 180, 190, 170. An even count has no middle bullet, so it
// starts half a step lower: 4 ways give 175, 185, 165, 195.
float FanAngle(int way, int ways, float centre, float between) {
  const float middle = ways % 2 == 0 ? centre - between / 2 : centre;
  const int steps = (way + 1) / 2;
  return middle + between * (way % 2 == 0 ? -steps : steps);
}

Ref<Object> FindTargetByTag(std::string_view tag, bool atRandom) {
  if (tag.empty()) return {};
  if (!atRandom) return Scenes::FindByTag(tag);
  const std::vector<Ref<Object>> tagged = Scenes::FindAllByTag(tag);
  return tagged.empty() ? Ref<Object>() : Random::Pick(tagged);
}

}  // namespace engine
