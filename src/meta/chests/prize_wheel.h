// A wheel of prize slots. Each spin chooses its slot from the slots' weights the moment it starts, then turns
// a few times and eases to rest with that slot under the pointer, and reports it once. Stopped early, it
// jumps to the chosen slot and reports it all the same, so a spin that has been paid for always ends in its
// prize.
#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/event.h"

namespace korvane {

class PrizeWheel : public Component {
 public:
  static void Describe(Schema<PrizeWheel>& s);

  int SlotCount() const { return static_cast<int>(slots.size()); }
  Ref<Object> Slot(int index) const { return slots.at(index); }
  void SetProbability(int index, float weight) { weights.at(index) = weight; }

  // Chooses the slot now; false while a spin is under way or when no slot can be won.
  bool StartSpin();
  // Resumes a spin whose slot was chosen before, as when a game ended during it.
  void SpinTo(int index);
  // Ends the spin under way on its slot, and reports it.
  void Stop();
  bool IsSpinning() const { return chosen >= 0; }
  // The slot of the spin under way, or -1.
  int ChosenSlot() const { return chosen; }

  void OnCreated() override;
  void OnEnabled() override;
  void OnFrame() override;

  // When the wheel becomes active, before any spin: the time to fill and weigh the slots.
  Event<> onStartPlaying;
  // The slot, counted from 0, on which a spin ended.
  Event<int> onSpinEnd;

 private:
  float RestingAngle(int index) const;
  void Finish();

  std::vector<Ref<Object>> slots;
  float radius = 200;
  int turns = 5;
  float duration = 4.2f;

  std::vector<float> weights;
  int chosen = -1;
  float elapsed = 0;
  float fromAngle = 0;
  float toAngle = 0;
};

}  // namespace korvane
