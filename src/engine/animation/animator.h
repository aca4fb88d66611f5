// Plays a controller on its object and the parts below it: one state at a time, changed by triggers and
// parameters. With cut-out parts it is also the game's skeleton: its states are the named animations, and
// its skins swap the parts' sprites. Deactivating the object rewinds it; disabling the component pauses it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/tween/motion.h"

namespace engine {

class Animator;
struct AnimatorState;
class Rig;
struct Transition;

// A component beside an animator that a state names as its `behaviour`.
class StateBehaviour : public Component {
 public:
  virtual void OnStateEnter(Animator& animator) {}
  virtual void OnStateUpdate(Animator& animator) {}
  virtual void OnStateExit(Animator& animator) {}
};

// Naming a state, parameter or skin that the controller lacks is a fault. Without a controller every call
// is harmless.
class Animator : public Motion {
 public:
  static void Describe(Schema<Animator>& s);

  // A trigger stays set until a transition uses it. An inactive object takes none.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1 : 0); }
  bool GetBool(std::string_view name) { return GetFloat(name) != 0; }
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name);

  // From its start, without blending.
  void Play(std::string_view stateName);
  // Back to the first state, with the parameters' first values.
  void Rebind();
  std::string CurrentState() const;

  void SetSkin(std::string_view skinName);
  // The controller's, in its order.
  std::vector<std::string> StateNames() const;
  std::vector<std::string> SkinNames() const;

  // Starts it afresh, unless it is the one that is playing.
  void SetController(const AnimatorController& replacement);

  void OnEnabled() override;
  void OnDisabled() override;

  float speed = 1;

 private:
  struct Parameter {
    float value = 0;
    // Of several triggers that are set, the oldest acts first.
    int64_t setAt = 0;
  };

  void Advance(float seconds) override;
  void CheckAgainstObject();
  bool Bind();
  void Rewind();
  Parameter* FindParameter(std::string_view name);
  const AnimatorState& State() const;
  Ref<StateBehaviour> BehaviourOf(const AnimatorState& owner) const;
  const Transition* DueTransition() const;
  void Enter(int index, float blendSeconds);
  void PlayClip(float seconds);
  void RaiseDueEvents();
  void ShowPose();

  AnimatorController controller;
  std::shared_ptr<Rig> rig;
  std::vector<Parameter> parameters;
  int64_t triggersSet = 0;

  int state = 0;
  float time = 0;
  size_t nextEvent = 0;
  float blendLength = 0;
  float blendTime = 0;
  // Counts every change of state, so that one made from inside an event is noticed.
  int visit = 0;
  int behaviourVisit = -1;
  Ref<StateBehaviour> behaviour;
};

}  // namespace engine
