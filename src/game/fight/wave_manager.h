// A wave starts the turns below it together and ends when all of them have. One without turns never ends
// by itself: it holds the level until something else calls NextWave.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace korvane {

class TurnManager;

class WaveManager : public Component {
 public:
  void StartWave();
  // For a turn that joins after the wave's creation.
  void AddTurn(Ref<TurnManager> turn);
  void OnTurnEnded();

  bool IsRunning() const { return isRunning; }
  bool IsDelayWave() const { return mTM.empty(); }
  int TurnRemain() const { return static_cast<int>(mTM.size()) - turnsEnded; }
  const std::vector<Ref<TurnManager>>& Turns() const { return mTM; }

  void OnCreated() override;
  static void Describe(Schema<WaveManager>& s);

  Event<> OnStartWave;
  Event<> OnEndWave;
  int uid = 0;

 private:
  Routine StartAllTurn();
  void EndWave();
  void CountCollectionWave();

  // One turn a frame.
  bool StartTurnAsync = false;
  std::vector<Ref<TurnManager>> mTM;
  int turnsEnded = 0;
  bool isRunning = false;
};

}  // namespace korvane
