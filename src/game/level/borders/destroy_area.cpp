/*
 * Takes projectiles back once they are off the screen, in one of two ways chosen by
 * m_useCenterCollider. Either a centre box covers the area and whatever leaves it is taken back,
 * or four boxes around it take back whatever enters them. OnStarted enables the colliders of the
 * chosen way only, and both trigger handlers check the same flag before they call TakeBack.
 */
#include "game/level/borders/destroy_area.h"

#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/render/camera.h"
#include "engine/shot/bullet.h"
#include "game/fight/bullets/bullet_player_value.h"

namespace korvane {
namespace {

constexpr std::string_view kTagsBelowABullet[] = {"EnemyBullet", "PlayerBulletWindSlash",
                                                  "PlayerBulletBurstShot", "PlayerBulletStarbomb",
                                                  "PlayerBulletChainsaw"};

void TakeBack(Object& touched) {
  const Ref<Object> parent = touched.Parent();
  const auto isNamed = [&](std::string_view part) { return touched.name.find(part) != std::string::npos; };
  // The name is tested before the tag, and the first branch that matches decides. An object with
  // PlayerBullet in its name goes to the nearest Bullet above it, and its tag is not looked at
  // even when there is none.
  if (isNamed("EnemyBullet") || isNamed("PlayerBullet")) {
    if (const Ref<Bullet> bullet = parent ? parent->GetComponentInParent<Bullet>() : nullptr)
      bullet->Release();
  } else if (touched.tag == "PlayerBullet" || touched.tag == "PlayerBulletHoming") {
    if (const Ref<HitValue> value = touched.GetComponent<HitValue>()) value->Despawn();
  } else if (std::ranges::find(kTagsBelowABullet, touched.tag) != std::end(kTagsBelowABullet)) {
    Bullet::ReleaseOn(parent);
  }
}

}  // namespace

void DestroyArea::OnStarted() {
  if (fitToScreen) FitToScreen();
  m_colCenter->SetEnabled(m_useCenterCollider);
  for (const Ref<BoxCollider>& border : {m_colTop, m_colBottom, m_colRight, m_colLeft})
    border->SetEnabled(!m_useCenterCollider);
}

void DestroyArea::OnTriggerEnter(Collider& other) {
  if (!m_useCenterCollider) TakeBack(*other.object);
}

void DestroyArea::OnTriggerExit(Collider& other) {
  if (m_useCenterCollider) TakeBack(*other.object);
}

void DestroyArea::FitToScreen() {
  const Vec2 area = Camera::MainArea().Size() + margin;
  m_colCenter->size = m_colTop->size = m_colBottom->size = area;
  // Moved by a full height, the box borders on the area: with a height of 20 it runs from 10 to 30
  // above the centre.
  m_colTop->offset.y = area.y;
  m_colBottom->offset.y = -area.y;
  m_colRight->size = m_colLeft->size = {area.y, area.x};
  // Half the area's width plus half the box's own, which is area.y. For an area of 10 by 20 that
  // is 15, so the box begins at 5, the right edge of the area.
  m_colRight->offset.x = (area.x + area.y) / 2;
  m_colLeft->offset.x = -m_colRight->offset.x;
}

void DestroyArea::Describe(Schema<DestroyArea>& s) {
  s.Base<Component>().Fields(FIELD(m_useCenterCollider), FIELD(m_colCenter).Required(),
                             FIELD(m_colTop).Required(), FIELD(m_colBottom).Required(),
                             FIELD(m_colRight).Required(), FIELD(m_colLeft).Required(), FIELD(fitToScreen),
                             FIELD(margin));
}
REGISTER_COMPONENT(DestroyArea);

}  // namespace korvane
