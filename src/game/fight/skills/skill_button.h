// One round skill button: an icon, the uses left, a cover that clears as the skill cools down while a ring
// fills, and a glow when it is ready.
#pragma once

#include <string_view>

#include "core/prelude.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

class SkillButton : public Component {
 public:
  void SetIcon(std::string_view sprite);
  void SetUses(int count);

  // Covers it until the next sweep.
  void Cover();
  bool IsCovered() const;
  // The sweep at the start of a level, in real time.
  void WarmUp(float delay);
  void CoolDown(float seconds);
  bool IsCoolingDown() const { return sweep.IsActive(); }

  static void Describe(Schema<SkillButton>& s);

 private:
  Tween Sweep(float seconds, float delay);
  void ShowCover(float share);
  void Glow();

  Ref<Image> icon;
  Ref<Image> cover;
  Ref<Image> ring;
  Ref<Label> uses;
  Ref<Object> glow;
  Tween sweep;
};

}  // namespace korvane
