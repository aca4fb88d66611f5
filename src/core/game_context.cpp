/*
 * Lists the run's shared fields that are to be restored when the run ends, and answers small
 * questions about text, icons and the current scene. The answers depend on their arguments or the
 * scene's name, not on those fields. The one table kept between calls is constant.
 */
#include "core/game_context.h"

#include <algorithm>
#include <array>
#include <map>

#include "core/prelude.h"
#include "engine/content/assets.h"
#include "engine/content/scenes.h"
#include "engine/text/localization.h"

namespace korvane {

// Being a static member, this initialiser may name the private rotateEventType. The fields have
// constant initial values, so they already hold their header defaults when it runs at load. It
// lists every mutable field but itself, so a new one belongs here too.
const bool GameContext::isRestoredAtRunEnd = RestoreAtRunEnd(
    modeGamePlay, levelCampaignMode, isInGameCampaign, numItemPowerGet, numItemPowerDrop,
    typeItemPopupItemReward, numItemPopupItemReward, numChangeSpeedPlayer, CALLING_BACKUP_TIMES,
    serverSaleVipPack, showPopupDailyLogin, readyClickShowPopup, typeShowBarFromScene, typeTryWingman,
    typeOpenPopupFromTry, typeOpenSceneFromTry, typeLoadPopupSelectCampaign, typeLoadPopupSelectEndless,
    typeLoadPopupSelectEvent, rotateEventType);

std::string GameContext::FormatNumber(std::int64_t value) {
  return CountText(value);
}

USES_ASSETS("term", "amount_of_item");

std::string GameContext::AmountOf(std::int64_t amount, std::string_view itemTerm) {
  // The amount goes in twice: once as the number to show, once with the noun so that its form can
  // agree, as in "1 power-up" and "2 power-ups".
  return Localize("amount_of_item", {{"amount", amount}, TermArgument::Noun("item", itemTerm, amount)});
}

std::string GameContext::getNameSpriteGift(std::string_view typeGift) {
  // Built on the first call and kept; the keys view literals, which outlive it. Aircraft 4 and 5
  // have no row, being the two that IsFlyable rules out.
  static const std::map<std::string_view, const char*> kSprites = {{"Gold", "icon_coin"},
                                                                   {"Gem", "icon_daily_quest_gem"},
                                                                   {"Life", "icon_dailyquest_life"},
                                                                   {"PowerUp", "icon_dailyquest_powerup"},
                                                                   {"ActiveSkill", "icon_dailyquest_time"},
                                                                   {"AircraftGeneralCard", "card_A0"},
                                                                   {"Aircraft1Card", "card_A1"},
                                                                   {"Aircraft2Card", "card_A2"},
                                                                   {"Aircraft3Card", "card_A3"},
                                                                   {"Aircraft6Card", "card_A6"},
                                                                   {"Aircraft7Card", "card_A7"},
                                                                   {"Aircraft8Card", "card_A8"},
                                                                   {"Aircraft9Card", "card_A9"},
                                                                   {"Aircraft10Card", "card_A10"},
                                                                   {"WingmanGeneralCard", "card_D0"},
                                                                   {"Wingman1Card", "card_D1"},
                                                                   {"Wingman2Card", "card_D2"},
                                                                   {"Wingman3Card", "card_D3"},
                                                                   {"Wingman4Card", "card_D4"},
                                                                   {"Wingman5Card", "card_D5"}};
  const auto found = kSprites.find(typeGift);
  // The fallback is one space, not an empty string, so testing the result with empty() does not
  // reveal an unknown gift.
  return found == kSprites.end() ? " " : found->second;
}

bool GameContext::inSceneTutorial() {
  // Whole names are compared, not prefixes, so another tutorial scene needs its own entry and a
  // larger array size.
  constexpr std::array<std::string_view, 7> kTutorials = {
      "LevelTutorial",  "LevelTutorial1", "LevelTutorial1b", "LevelTutorial2",
      "LevelTutorial3", "LevelTutorial4", "LevelTutorial5"};
  return std::ranges::find(kTutorials, Scenes::Current()) != kTutorials.end();
}

}  // namespace korvane
