// A meteor's burst: fragments in random directions at random speeds. Each can be shot down; the part that
// takes the hits is its second child.
#include <numeric>

#include "core/prelude.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/shot/shot_pattern.h"
#include "game/enemies/damageable_part.h"

namespace korvane {
namespace {

constexpr int kQuarters = 4;

Ref<DamageablePart> FragmentOf(const Object& bullet) {
  return bullet.ChildCount() > 1 ? bullet.Child(1)->GetComponent<DamageablePart>() : nullptr;
}

}  // namespace

class RandomShootMeteor : public ShotPattern {
 public:
  void Shot() override;
  static void Describe(Schema<RandomShootMeteor>& s);

 private:
  Routine Spray();
  void FireFragment(int number);
  float DrawAngle(int number) const;

  float m_randomCenterAngle = 180;
  float m_randomRangeSize = 360;
  float m_randomSpeedMin = 1;
  float m_randomSpeedMax = 3;
  float m_randomDelayMin = 0.01f;
  float m_randomDelayMax = 0.1f;
  // As many in each quarter of the range.
  bool m_evenlyDistribute = true;
  int Hp = 1;
};

void RandomShootMeteor::Shot() {
  if (m_bulletNum < 1 || m_randomSpeedMin <= 0 || m_randomSpeedMax <= 0)
    return Log::Warning("Cannot shot because BulletNum or RandomSpeedMin or RandomSpeedMax is not set.");
  if (BeginVolley()) StartRoutine(Spray());
}

Routine RandomShootMeteor::Spray() {
  std::vector<int> numbersLeft(m_bulletNum);
  std::iota(numbersLeft.begin(), numbersLeft.end(), 0);
  while (!numbersLeft.empty()) {
    const int number = Random::Pick(numbersLeft);
    std::erase(numbersLeft, number);
    FireFragment(number);
    const float delay = Random::Range(m_randomDelayMin, m_randomDelayMax);
    if (delay > 0 && !numbersLeft.empty()) co_await Seconds(delay);
  }
  FinishVolley();
}

void RandomShootMeteor::FireFragment(int number) {
  const Ref<Bullet> bullet = TakeBullet();
  if (!bullet) return;
  const Ref<DamageablePart> fragment = FragmentOf(*bullet->object);
  fragment->maxHP = Hp;
  fragment->ResetData();
  const float speed = Random::Range(m_randomSpeedMin, m_randomSpeedMax);
  Launch(*bullet, speed, DrawAngle(number));
  fired.Raise();
}

float RandomShootMeteor::DrawAngle(int number) const {
  const float first = m_randomCenterAngle - m_randomRangeSize / 2;
  const int inAQuarter = m_bulletNum / kQuarters;
  if (!m_evenlyDistribute || inAQuarter == 0) return first + Random::Value() * m_randomRangeSize;
  const int quarter = number / inAQuarter;
  return first + (quarter + Random::Value()) * m_randomRangeSize / kQuarters;
}

void RandomShootMeteor::Describe(Schema<RandomShootMeteor>& s) {
  s.Base<ShotPattern>().Fields(FIELD(m_randomCenterAngle), FIELD(m_randomRangeSize), FIELD(m_randomSpeedMin),
                               FIELD(m_randomSpeedMax), FIELD(m_randomDelayMin), FIELD(m_randomDelayMax),
                               FIELD(m_evenlyDistribute), FIELD(Hp));
  s.Check([](RandomShootMeteor& shot) {
    if (shot.m_bulletPrefab && !FragmentOf(*shot.m_bulletPrefab.Root()))
      throw ContentError("a fragment's second child must be a DamageablePart");
  });
}
REGISTER_COMPONENT(RandomShootMeteor);

}  // namespace korvane
