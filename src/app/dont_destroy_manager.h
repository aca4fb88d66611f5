// Plays the sounds of the top currency counters, and works out how long they take to count a change.
#pragma once

#include "core/singleton.h"

namespace korvane {

class DontDestroyManager : public Singleton<DontDestroyManager> {
 public:
  static void Describe(Schema<DontDestroyManager>& s);

  void AddCoinTop(int numCoinAdd);
  void AddGemTop(int numGemAdd);
  void Btn_IapCoinTop();

  // Of the last change, in seconds.
  float timeDurationAddCoin = 0;
  float timeDurationAddGem = 0;
};

}  // namespace korvane
