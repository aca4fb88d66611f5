// The base of the components that move or colour their object as time passes. They advance together, after
// the routines and tweens of a frame.
#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace engine {

class LocalClock;

class Motion : public Component {
 public:
  static void Describe(Schema<Motion>& s);
  static void AdvanceAll();

  void OnEnabled() override;
  void OnDisabled() override;

  // Unless content says, a motion inside a panel runs in real time, so that popups move in a paused game,
  // and any other in scaled time, slowed by a local clock on or above its object.
  std::optional<bool> realTime;

 protected:
  // Not called while its time stands still.
  virtual void Advance(float seconds) = 0;

 private:
  float Delta() const;

  int slot = -1;
  bool isInPanel = false;
  Ref<LocalClock> clock;
};

}  // namespace engine
