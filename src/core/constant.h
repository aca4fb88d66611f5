// Numbers and sprite names that several features share.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/device_types.h"
#include "engine/base/color.h"

namespace korvane {

struct Constant {
  // Seconds for which a purchase button stays deaf after a tap.
  static constexpr float ANDROID_CLICK_PURCHASE_WAITING_TIME = 0.5f;
  static constexpr float IOS_CLICK_PURCHASE_WAITING_TIME = 4.0f;

  static constexpr int UNLOCK_WING_LEVEL = 35;
  static constexpr int UNLOCK_LEFT_WINGMAN_LEVEL = 0;
  static constexpr int UNLOCK_RIGHT_WINGMAN_LEVEL = 5;
  static constexpr int UNLOCK_WEAPON_LEVEL = 5;
  static constexpr int UNLOCK_LEVEL_LUCKY_BOX = 1;

  static constexpr int BETTING_AMOUNT_MIN = 100;
  static constexpr int BETTING_AMOUNT_MIDDLE = 300;
  static constexpr int BETTING_AMOUNT_MAX = 500;

  // The clouds of the campaign map in each difficulty.
  static constexpr engine::Color NORMAL_COLOR_CLOUD{45 / 255.f, 142 / 255.f, 255 / 255.f, 114 / 255.f};
  static constexpr engine::Color HARD_COLOR_CLOUD{143 / 255.f, 144 / 255.f, 41 / 255.f, 152 / 255.f};
  static constexpr engine::Color HELL_COLOR_CLOUD{101 / 255.f, 0, 34 / 255.f, 190 / 255.f};

  static constexpr Rank MAX_RANK_AIRCRAFT_APPLY = Rank::X6;
  static constexpr Rank MAX_RANK_DRONE_APPLY = Rank::X;
  static constexpr Rank MAX_RANK_WING_APPLY = Rank::X;

  // The stars of a world that open its three chests, and the stars of its extra levels that open the fourth.
  static constexpr std::array STAR_UNLOCK_REQUIRE = {7, 14, 21};
  static constexpr int EXTRA_STAR_UNLOCK_REQUIRE = 6;

  static constexpr int MAX_GEM_DROP_1DAY = 30;
  static constexpr int MAX_CARD_DROP_1DAY = 15;
  static constexpr int NUMLEVEL_WHEN_GET_POWERUP = 3;
  static constexpr int USE_RATE_IN_QUEST = 1;
  static constexpr int ROYAL_PERCENT_FOR_DISPLAY = 101;
};

struct SpriteNameConst {
  static constexpr std::string_view NORMAL_STAR_SPRITE = "icon_bluestar_ingame";
  static constexpr std::string_view HARD_STAR_SPRITE = "icon_goldstar_ingame";
  static constexpr std::string_view HELL_STAR_SPRITE = "icon_redstar_ingame";
  static constexpr std::string_view BG_BUTTON_CLAIM_DISABLE_1 = "btn_daily_grey";
  static constexpr std::string_view BG_BUTTON_CLAIM_ENABLE_1 = "btn_daily_green";

  // The code of the flag that stands for a language, given the language's English name.
  static std::string GetLanguageFlagCode(std::string_view language);
};

}  // namespace korvane
