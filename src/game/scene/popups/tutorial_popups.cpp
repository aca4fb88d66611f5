// The guide's words before the tutorial level, and the screen that closes it.
#include <string>

#include "core/save/cache_game.h"
#include "core/scene_names.h"
#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"
#include "engine/text/utf8.h"
#include "engine/tween/tween_components.h"
#include "engine/ui/label.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/main_scene.h"
#include "game/fight/ships/aircraft.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kFirstSentenceDelay = 1;
constexpr float kLeavingSeconds = 0.8f;

void LetShipFly() {
  Time::SetScale(1);
  if (const Ref<Aircraft> ship = AllPlayerManager::LocalShip()) ship->aircraftIsStopMove = false;
}

}  // namespace

// Types its sentences over the stopped game. A tap brings the next, and after the last the game begins.
class PopupIntroduceTutorial : public Component {
 public:
  static void Describe(Schema<PopupIntroduceTutorial>& s) {
    s.Base<Component>().Fields(FIELD(txtMessage).Required(), FIELD(tweenPosition).Required(),
                               FIELD(tweenAlpha).Required(), FIELD(dialogue).Required());
    s.Operations(OP(DisplayNextSentence));
  }

  void OnEnabled() override {
    current = 0;
    Delay(this, kFirstSentenceDelay, [this] { StartRoutine(TypeSentence()); }, TimeKind::Real);
  }

  void DisplayNextSentence() {
    if (current == dialogue.size()) return;
    StopAllRoutines();
    // Whole, should the tap have cut its typing short: the last one stays in view as the popup leaves.
    txtMessage->SetText(Localize(dialogue.at(current)));
    if (++current == dialogue.size()) return EndDialogue();
    StartRoutine(TypeSentence());
  }

 private:
  Routine TypeSentence() {
    const std::string sentence = Localize(dialogue.at(current));
    for (int typed = 0; typed <= Utf8Length(sentence); ++typed) {
      txtMessage->SetText(Utf8Prefix(sentence, typed));
      co_await NextFrame();
    }
  }

  void EndDialogue() {
    LetShipFly();
    tweenPosition->Restart();
    tweenAlpha->Restart();
    Delay(this, kLeavingSeconds, [this] { object->SetActive(false); });
  }

  Ref<Label> txtMessage;
  Ref<PositionTween> tweenPosition;
  Ref<AlphaTween> tweenAlpha;
  std::vector<Term> dialogue;
  size_t current = 0;
};
REGISTER_COMPONENT(PopupIntroduceTutorial);

// Marks the tutorial as done as soon as it is seen. Either of its buttons leads to the map.
class PopupFinishTutorial : public Component {
 public:
  static void Describe(Schema<PopupFinishTutorial>& s) {
    s.Base<Component>().Fields(FIELD(panelNPC).Required());
    s.Operations(OP(ConfirmNPC), OP(ConfirmPlane));
  }

  void OnStarted() override { CacheGame::SetTutorialGame(1); }

  // The guide's own button is silent; the ship's clicks.
  void ConfirmNPC() {
    panelNPC->SetActive(false);
    if (const Ref<Aircraft> ship = AllPlayerManager::LocalShip()) ship->StopShootMainWeapon();
    LeaveForMap();
  }

  void ConfirmPlane() {
    SoundManager::PlayClickButton();
    LeaveForMap();
  }

 private:
  static void LeaveForMap() {
    LetShipFly();
    MainScene::Instance()->LoadNewSceneFromMain(SceneNames::kMap);
  }

  Ref<Object> panelNPC;
};
REGISTER_COMPONENT(PopupFinishTutorial);

}  // namespace korvane
