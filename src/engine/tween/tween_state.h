// What lies behind a Tween handle. Only for the files that make tweens.
#pragma once

#include <optional>

#include "engine/scene/event.h"
#include "engine/tween/tween.h"

namespace engine {

struct TweenState {
  // Takes eased progress, which overshoots with some eases and keeps growing in incremental loops.
  using Apply = std::function<void(float)>;
  // Runs once, when the delay is over, to read the start value.
  using Begin = std::function<Apply(TweenState&)>;

  struct Step {
    double start;
    std::shared_ptr<TweenState> tween;
  };

  static Tween Start(Owner target, float seconds, Begin begin);

  bool IsOver() const { return ended || target.IsGone(); }
  double TotalLength() const { return delay + static_cast<double>(duration) * std::max(loops, 1); }
  // Shows the tween as it is that long after its creation.
  void Seek(double time);

  Owner target;
  Begin begin;
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  std::optional<Curve> curve;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  TimeKind timeKind = TimeKind::Scaled;
  bool relative = false;
  bool snapped = false;
  bool paused = false;
  bool ended = false;
  // Played by a sequence and not by the frame.
  bool isStep = false;
  double elapsed = 0;
  std::vector<Step> steps;

  Event<> started, updated, completed;
  Event<int> reachedWaypoint;

 private:
  void Show(int loop, float progress);
  void RewindSteps();

  Apply apply;
  bool hasBegun = false;
  int loopsDone = 0;
};

}  // namespace engine
