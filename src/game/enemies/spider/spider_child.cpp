// One of the two young that hold the elite spider's thread at the sides of the screen. It has hit points of
// its own, against which the engines' bonus does not count, and its death is the spider's.
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/render/camera.h"
#include "game/enemies/enemy_limb.h"
#include "game/fight/base_enemy.h"
#include "game/fight/battle.h"

namespace korvane {
namespace {

constexpr float kInset = 0.28f;

}  // namespace

class Enemy_NhenChild : public EnemyLimb {
 public:
  void HandleContact(Collider& other) override {
    EnemyLimb::HandleContact(other);
    if (IsLeft() && other.HasTag(Tags::kDeadZone)) spider->Die(EnemyKilledBy::DeadZone);
  }

  void TakeDamage(int damage, bool fromServer) override {
    EnemyLimb::TakeDamage(damage, fromServer);
    if (IsBroken() && !std::exchange(spider->fxDie, true))
      spider->Die(fromServer ? EnemyKilledBy::Server : EnemyKilledBy::Player);
  }

  void OnCreated() override {
    EnemyLimb::OnCreated();
    spider = object->GetComponentInParent<BaseEnemy>();
    const Rect screen = Camera::MainArea();
    const float x = IsLeft() ? screen.min.x + kInset : screen.max.x - kInset;
    object->SetLocalPosition2D({x, object->LocalPosition().y});
  }

  static void Describe(Schema<Enemy_NhenChild>& s) { s.Base<EnemyLimb>().Fields(FIELD(typeLeftRight)); }

 private:
  int LossFrom(int damage) const override { return IsLevelPlaying() ? damage : 0; }
  bool IsLeft() const { return typeLeftRight == "left"; }

  std::string typeLeftRight;
  Ref<BaseEnemy> spider;
};
REGISTER_COMPONENT(Enemy_NhenChild);

}  // namespace korvane
