// The parts that one animator moves, and the pose that they rest in. Keyed positions and angles are offsets
// from that pose and keyed scales multiply it, so one clip fits any layout.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/state_machine.h"
#include "engine/scene/object.h"

namespace engine {

class Rig {
 public:
  // Throws ContentError where the object lacks a part that the controller names.
  Rig(const StateMachine& machine, Object& root);

  // The next poses blend from the one shown now.
  void BeginBlend();
  // What the state does not key goes back to rest and is then left to other code.
  void Show(const AnimatorState& state, float time, float blended);
  void Rest();
  void Dress(const Skin& skin);

 private:
  struct Joint {
    const Channel* channel;
    Ref<Object> part;
    // The part's own value, and the sample that shows it.
    float base = 0;
    Channel::Sample rest{0};
    std::string restSprite;
    Channel::Sample shown{0};
    Channel::Sample blendFrom{0};
    bool isDriven = false;
  };

  static void ReadRest(Joint& joint);
  void Write(Joint& joint, Channel::Sample sample) const;

  const StateMachine& machine;
  Ref<Object> root;
  std::vector<Joint> joints;
};

}  // namespace engine
