// A meteor's burst: fragments in random directions at random speeds. Each can be shot down; the part that
// takes the hits is its second child.
#include "engine/shot/random_shot.h"
#include "game/enemies/damageable_part.h"

namespace korvane {
namespace {

Ref<DamageablePart> FragmentOf(const Object& bullet) {
  return bullet.ChildCount() > 1 ? bullet.Child(1)->GetComponent<DamageablePart>() : nullptr;
}

}  // namespace

class RandomShootMeteor : public RandomShot<ShotPattern> {
 public:
  static void Describe(Schema<RandomShootMeteor>& s) {
    s.Base<RandomShot>().Fields(FIELD(Hp));
    s.Check([](RandomShootMeteor& shot) {
      if (shot.m_bulletPrefab && !FragmentOf(*shot.m_bulletPrefab.Root()))
        throw ContentError("a fragment's second child must be a DamageablePart");
    });
  }

 private:
  bool FireOne(float speed, float angle) override {
    const Ref<Bullet> bullet = TakeBullet();
    if (!bullet) return false;
    const Ref<DamageablePart> fragment = FragmentOf(*bullet->object);
    fragment->maxHP = Hp;
    fragment->ResetData();
    Launch(*bullet, speed, angle);
    return true;
  }

  // Of each fragment.
  int Hp = 1;
};
REGISTER_COMPONENT(RandomShootMeteor);

}  // namespace korvane
