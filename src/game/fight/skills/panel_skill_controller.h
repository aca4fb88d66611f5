// The two skill buttons of a level, the ship's and the wing's (the template battle/skill_panel). A press
// fires a skill that has uses left and is not cooling down, and locks both buttons for as long as it runs.
// The panel also replays a 2v2 partner's skills, and holds the tutorial until its player has tried one.
#pragma once

#include "core/prelude.h"

namespace engine {
struct Message;
class PositionTween;
}  // namespace engine

namespace korvane {

class Aircraft;
class SkillButton;
class Wing;

class PanelSkillController : public Component {
 public:
  // The player's hub calls these once it has built the ship and the wing.
  void InitButtonSkill();
  void InitButtonSkillModeExtraNotAircraft();
  void InitButtonWingSkill();

  void BtnUseSkill();
  void BtnUseWingSkill();
  void BtnStopShoot();
  void BtnStartShoot();
  void BtnStopSkill();

  void OnEnabled() override;
  void OnStarted() override;
  void OnDisabled() override;
  static void Describe(Schema<PanelSkillController>& s);

 private:
  void TakeSides();
  void BindShip(std::string_view icon, float startDelay);
  void OnShipUsesChanged(int uses, int change);
  void OnWingUsesChanged(int uses);

  bool MayFire(const SkillButton& button, int uses) const;
  // Locks both buttons for that much real time.
  void RunSkill(SkillButton& button, float seconds, std::function<void()> onEnd);

  void OnPartnerSkill(const Message& message);
  void BtnUseSkillCoop();
  void BtnUseWingSkillCoop();

  Routine TeachSkill();
  void EndLesson();

  Ref<SkillButton> shipButton;
  Ref<SkillButton> wingButton;
  Ref<PositionTween> tweenPositionPanel;
  // Frames the screen while a skill runs.
  Ref<Object> timeSpherescreen;
  // The tutorial's hint, its dimming and the arrow over the button.
  Ref<Object> fxTutorial;
  Ref<Object> sFadeUp;
  Ref<Object> lessonArrow;

  Ref<Aircraft> aircraftIns;
  Ref<Wing> wingIns;
  float timeDelayCallFxStart = 0;
};

}  // namespace korvane
