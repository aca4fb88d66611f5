// The store of the saved game that holds the endless mode's quests, the day's extra modes and the welcome
// gift.
#pragma once

#include "core/save/vell/endless_quests.h"
#include "core/save/vell/extra_mode_day.h"

namespace korvane {

struct VellCacheGame : save::EndlessQuests, save::ExtraModeDay {
  static constexpr std::string_view FORMAT_TIME = engine::DateTime::kDefaultPattern;

  static bool IsClaimWelcomeGift() { return WelcomeGift().Get() != 0; }
  static void SetClaimWelcomeGift() { WelcomeGift().Set(1); }
  static void ClearClaimWelcomeGift() { WelcomeGift().Set(0); }

 private:
  static save::StoredInt WelcomeGift() { return save::Guarded("CLAIM_WELCOME_GIFT"); }
};

}  // namespace korvane
