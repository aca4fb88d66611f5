// Sprays bullets one by one, at random angles, speeds and intervals. It can be put on top of any kind of
// ShotPattern, and leaves the firing of a single bullet to its subclass.
#pragma once

#include <numeric>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/shot/shot_pattern.h"

namespace engine {

template <class Pattern>
class RandomShot : public Pattern {
 public:
  void Shot() override {
    if (this->m_bulletNum < 1 || m_randomSpeedMin <= 0 || m_randomSpeedMax <= 0)
      return Log::Warning("Cannot shot because BulletNum or RandomSpeedMin or RandomSpeedMax is not set.");
    if (this->BeginVolley()) this->StartRoutine(Spray());
  }

  static void Describe(Schema<RandomShot>& s) {
    s.template Base<Pattern>().Fields(
        FIELD(m_randomCenterAngle), FIELD(m_randomRangeSize), FIELD(m_randomSpeedMin),
        FIELD(m_randomSpeedMax), FIELD(m_randomDelayMin), FIELD(m_randomDelayMax), FIELD(m_evenlyDistribute));
  }

 private:
  static constexpr int kQuarters = 4;

  // False ends the volley.
  virtual bool FireOne(float speed, float angle) = 0;

  Routine Spray() {
    std::vector<int> unfired(this->m_bulletNum);
    std::iota(unfired.begin(), unfired.end(), 0);
    while (!unfired.empty()) {
      const int number = Random::Pick(unfired);
      std::erase(unfired, number);
      const float speed = Random::Range(m_randomSpeedMin, m_randomSpeedMax);
      if (!FireOne(speed, AngleOfBullet(number))) break;
      if (unfired.empty() || m_randomDelayMin < 0 || m_randomDelayMax <= 0) continue;
      this->fired.Raise();
      co_await this->OnOwnClock(Random::Range(m_randomDelayMin, m_randomDelayMax));
    }
    this->fired.Raise();
    this->FinishVolley();
  }

  float AngleOfBullet(int number) const {
    const float low = m_randomCenterAngle - m_randomRangeSize / 2;
    const int perQuarter = this->m_bulletNum / kQuarters;
    if (!m_evenlyDistribute || perQuarter == 0) return Random::Range(low, low + m_randomRangeSize);
    const float width = std::abs(m_randomRangeSize) / kQuarters;
    const int quarter = number / perQuarter;
    return Random::Range(low + width * quarter, low + width * (quarter + 1));
  }

  float m_randomCenterAngle = 180;
  float m_randomRangeSize = 360;
  float m_randomSpeedMin = 1;
  float m_randomSpeedMax = 3;
  float m_randomDelayMin = 0.01f;
  float m_randomDelayMax = 0.1f;
  // Each quarter of the range gets its share.
  bool m_evenlyDistribute = true;
};

}  // namespace engine
