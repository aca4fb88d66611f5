#include "engine/tween/tween.h"

#include <stdexcept>

#include "engine/scene/run.h"
#include "engine/tween/tween_state.h"

namespace engine {
namespace {

std::vector<std::shared_ptr<TweenState>> running;
RUN_WIDE(running);

template <class Change>
Tween Changed(const std::weak_ptr<TweenState>& handle, Change change) {
  if (const auto state = handle.lock()) change(*state);
  return Tween(handle);
}

void AddStep(TweenState& sequence, double start, const std::shared_ptr<TweenState>& step) {
  if (!step) return;
  step->isStep = true;
  sequence.steps.push_back({start, step});
  sequence.duration = std::max<float>(sequence.duration, start + step->TotalLength());
}

// A tween that a callback starts waits for the next frame.
ON_PHASE(Tweens) {
  for (size_t i = 0, count = running.size(); i < count; ++i) {
    TweenState& tween = *running[i];
    const float delta = Time::Delta(tween.timeKind);
    if (tween.IsOver() || tween.isStep || tween.paused || delta <= 0) continue;
    tween.elapsed += delta;
    try {
      tween.Seek(tween.elapsed);
    } catch (...) {
      tween.ended = true;
      ReportException(tween.target.Get());
    }
  }
  std::erase_if(running, [](const auto& tween) { return tween->IsOver() || tween->isStep; });
}

}  // namespace

Tween TweenState::Start(Owner target, float seconds, Begin begin) {
  const auto& state = running.emplace_back(std::make_shared<TweenState>());
  state->target = target;
  state->duration = std::max(seconds, 0.f);
  state->begin = std::move(begin);
  return Tween(state);
}

void TweenState::Seek(double time) {
  const double played = time - delay;
  if (IsOver() || played < -Time::kTolerance) return;
  if (!hasBegun) {
    hasBegun = true;
    started.Raise();
    if (begin) apply = begin(*this);
  }

  const int lastLoop = duration > 0 ? loops : 1;
  const int loopsDue = duration > 0 ? TruncateToInt((played + Time::kTolerance) / duration) : 1;
  while (!ended && loopsDone < loopsDue && loopsDone != lastLoop) {
    Show(loopsDone++, 1);
    if (loopsDone != lastLoop) RewindSteps();
  }
  if (!ended && loopsDone != lastLoop) Show(loopsDone, played / duration - loopsDone);
  if (!ended) updated.Raise();
  if (!ended && loopsDone == lastLoop) {
    ended = true;
    completed.Raise();
  }
}

void TweenState::Show(int loop, float progress) {
  if (loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1 - progress;
  const float eased = curve ? curve->Evaluate(progress) : Eased(ease, progress);
  if (apply) apply(loopType == LoopType::Incremental ? loop + eased : eased);
  for (size_t i = 0; i < steps.size() && !ended; ++i)
    steps[i].tween->Seek(eased * duration - steps[i].start);
}

void TweenState::RewindSteps() {
  for (const Step& step : steps) {
    step.tween->ended = false;
    step.tween->loopsDone = 0;
    step.tween->RewindSteps();
  }
}

Tween Tween::SetEase(Ease ease) const {
  return Changed(state, [&](TweenState& tween) { tween.ease = ease; });
}

Tween Tween::SetEase(const Curve& curve) const {
  return Changed(state, [&](TweenState& tween) { tween.curve = curve; });
}

Tween Tween::SetDelay(float seconds) const {
  return Changed(state, [&](TweenState& tween) { tween.delay = std::max(seconds, 0.f); });
}

Tween Tween::SetLoops(int count, LoopType type) const {
  return Changed(state, [&](TweenState& tween) {
    if (!tween.begin && type != LoopType::Restart) throw std::logic_error("a sequence can only restart");
    tween.loops = count < 0 ? kForever : std::max(count, 1);
    tween.loopType = type;
  });
}

Tween Tween::InRealTime() const {
  return Changed(state, [](TweenState& tween) { tween.timeKind = TimeKind::Real; });
}

Tween Tween::SetRelative(bool relative) const {
  return Changed(state, [&](TweenState& tween) { tween.relative = relative; });
}

Tween Tween::Snapped() const {
  return Changed(state, [](TweenState& tween) { tween.snapped = true; });
}

Tween Tween::OnStart(Owner owner, std::function<void()> callback) const {
  return Changed(state, [&](TweenState& tween) { tween.started.Add(owner, std::move(callback)); });
}

Tween Tween::OnUpdate(Owner owner, std::function<void()> callback) const {
  return Changed(state, [&](TweenState& tween) { tween.updated.Add(owner, std::move(callback)); });
}

Tween Tween::OnWaypoint(Owner owner, std::function<void(int)> callback) const {
  return Changed(state, [&](TweenState& tween) { tween.reachedWaypoint.Add(owner, std::move(callback)); });
}

Tween Tween::OnComplete(Owner owner, std::function<void()> callback) const {
  return Changed(state, [&](TweenState& tween) { tween.completed.Add(owner, std::move(callback)); });
}

void Tween::Pause() const {
  Changed(state, [](TweenState& tween) { tween.paused = true; });
}

void Tween::Play() const {
  Changed(state, [](TweenState& tween) { tween.paused = false; });
}

void Tween::Kill() const {
  Changed(state, [](TweenState& tween) { tween.ended = true; });
}

void Tween::Complete() const {
  Changed(state, [](TweenState& tween) {
    if (tween.loops != kForever) tween.Seek(tween.TotalLength());
  });
}

bool Tween::IsActive() const {
  const auto tween = state.lock();
  return tween && !tween->IsOver();
}

Sequence::Sequence(Owner target) : Tween(TweenState::Start(target, 0, nullptr).SetEase(Ease::Linear)) {}

Sequence Sequence::Append(const Tween& step) const {
  Changed(state, [&](TweenState& self) { AddStep(self, self.duration, step.state.lock()); });
  return *this;
}

Sequence Sequence::Join(const Tween& step) const {
  Changed(state, [&](TweenState& self) {
    AddStep(self, self.steps.empty() ? 0 : self.steps.back().start, step.state.lock());
  });
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  return Append(TweenState::Start(kNoOwner, seconds, nullptr));
}

Wait Finished(Tween tween) {
  return Until([tween] { return !tween.IsActive(); });
}

void Tweens::Kill(Owner target) {
  for (const auto& tween : running) {
    if (tween->target == target) tween->ended = true;
  }
}

void Tweens::KillAll() {
  for (const auto& tween : running)
    tween->ended = true;
}

}  // namespace engine
