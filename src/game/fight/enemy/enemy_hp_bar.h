// The small bar over an enemy or a boss's part, which shows for a moment after each hit.
#pragma once

#include "kit/delay.h"

namespace engine {
class SpriteRenderer;
}

namespace korvane {

class EnemyHPbar : public Component {
 public:
  void ChangeHPBar(int currentHP, int maxHP);
  // At once, dropping the hide that is pending.
  void Hide();

  void OnEnabled() override;
  void OnLateFrame() override;
  static void Describe(Schema<EnemyHPbar>& s);

  bool useHpBar = false;
  // Stays level while the enemy turns.
  bool rotateHpBar = false;
  float timeDelayHide = 0.28f;

 private:
  void Show(bool shown);

  // Unless it is set, this object.
  Ref<Object> parentHpBar;
  Ref<SpriteRenderer> sBgBar;
  Ref<SpriteRenderer> clippedHp;
  DisposableCoroutine hideHpBar;
};

}  // namespace korvane
