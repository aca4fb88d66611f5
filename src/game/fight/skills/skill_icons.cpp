/*
 * Looks up a skill's sprite name in two tables indexed by the number of the ship or wing type, so
 * a table's order must follow its enum.
 */
#include "game/fight/skills/skill_icons.h"

#include <array>

#include "engine/content/assets.h"

namespace korvane {
namespace {

// By the type's number.
constexpr std::array kShipIcons = {"",        "Skill9",  "Skill10", "Skill11", "",        "",       "Skill12",
                                   "Skill13", "Skill19", "Skill21", "Skill32", "Skill46", "Skill71"};
constexpr std::array kWingIcons = {"", "Skill23", "Skill24", "Skill29", "Skill43", "Skill48"};

}  // namespace

// Lists the sprites of both tables, so a new icon goes here too.
USES_ASSETS("sprite", "Skill{9,10,11,12,13,19,21,32,46,71,23,24,29,43,48}", kExtraModeSkillSprite);

std::string_view NameSpriteSkillButton(AircraftTypeEnum type) {
  return kShipIcons.at(engine::ToInt(type));
}

std::string_view NameSpriteWingSkill(WingTypeEnum type) {
  return kWingIcons.at(engine::ToInt(type));
}

}  // namespace korvane
