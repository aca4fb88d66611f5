// The bosses of a boss-assault run, one for every fifth wave, as the saved game keeps them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/prelude.h"

namespace korvane {

struct MiniDataBossAssault {
  static void Describe(Schema<MiniDataBossAssault>& s);

  // Its place among the waves of its difficulty.
  int indexBoss = 0;
  int currentHp = 0;
  int maxHp = 0;
};

struct DataBossAssault {
  static constexpr int kWavesPerBoss = 5;

  static void Describe(Schema<DataBossAssault>& s);
  // Without bosses where the text is unreadable.
  static DataBossAssault CreateFromData(std::string_view text);
  // Steps past a boss that has just been beaten, and brings the saved list in line with the saved wave.
  static void RefreshSaved();
  // Before an attempt: the same list, where a boss that is due and has no hit points saved starts whole.
  static void ResumeSaved();

  std::string ToString() const;

  std::vector<MiniDataBossAssault> miniDataBossAssaults;
};

}  // namespace korvane
