// Opens a card box: one draw from RateCardBoxSheet gives some cards of one ship or wingman, or universal
// ones.
#pragma once

#include <string>
#include <string_view>

#include "core/game_context.h"

namespace korvane {

struct GetCardInBox {
  // The box is "BoxCard1" to "BoxCard4"; any other draws nothing. The bonus multiplies the count.
  static void GetCardInBoxByRate(Why_SourceSink why, Where_SourceSink where, std::string_view box, int bonus,
                                 bool grantNow);

  // What the last draw gave, granted or not.
  static inline std::string textCardShowToast;
  static inline GameContext::TypeItemInPopupItemReward typeItemPopupItemReward{};
  static inline int numItemPopupItemReward = 0;
};

}  // namespace korvane
