/*
 * Shows the bar on each change of hit points, then hides it again after a delay that every new
 * change restarts.
 */
#include "game/fight/enemy/enemy_hp_bar.h"

#include "engine/content/schema.h"
#include "engine/render/sprite_renderer.h"

namespace korvane {

void EnemyHPbar::ChangeHPBar(int currentHP, int maxHP) {
  if (!useHpBar) return;
  Show(true);
  // The cast comes before the division, so 30 of 120 fills 0.25 where whole numbers would give 0.
  clippedHp->fillAmount = maxHP > 0 ? Clamp01(float(currentHP) / maxHP) : 0;
  // The hide left from the last hit would cut this showing short.
  hideHpBar.Dispose();
  hideHpBar = Delay(this, timeDelayHide, [this] { Show(false); });
}

void EnemyHPbar::Hide() {
  hideHpBar.Dispose();
  Show(false);
}

void EnemyHPbar::OnEnabled() {
  Show(false);
}

void EnemyHPbar::OnLateFrame() {
  if (rotateHpBar && clippedHp->IsEnabled()) (parentHpBar ? parentHpBar : object)->SetRotation(kNoRotation);
}

void EnemyHPbar::Show(bool shown) {
  sBgBar->SetEnabled(shown);
  clippedHp->SetEnabled(shown);
}

void EnemyHPbar::Describe(Schema<EnemyHPbar>& s) {
  s.Base<Component>().Fields(FIELD(useHpBar), FIELD(rotateHpBar), FIELD(timeDelayHide), FIELD(parentHpBar),
                             FIELD(sBgBar).Required(), FIELD(clippedHp).Required());
}
REGISTER_COMPONENT(EnemyHPbar);

}  // namespace korvane
