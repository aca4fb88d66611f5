/*
 * Turns the stored difficulty into a row of constant sprites and colours, and a level's star into
 * the sprite that shows it. Nothing is cached: the save is read at each call, so a changed
 * difficulty shows at the next one.
 */
#include "meta/level_start/difficulty_look.h"

#include "core/constant.h"
#include "core/prelude.h"
#include "core/save/cache_game.h"

namespace korvane {
namespace {

constexpr Color kNormalRoute{0.12444445f, 0.5644444f, 0.64f, 1};
constexpr Color kHardRoute{0.89411765f, 0.5647059f, 0, 1};
constexpr Color kHellRoute{1, 0, 0, 1};

// Values follow the order of the struct's members. Normal has to stay first, because Current falls
// back to row 0.
constexpr DifficultyLook kLooks[] = {
    {GameContext::DIFFICULT_NOMAL, SpriteNameConst::NORMAL_STAR_SPRITE, "level_blue", kNormalRoute,
     Constant::NORMAL_COLOR_CLOUD},
    {GameContext::DIFFICULT_HARD, SpriteNameConst::HARD_STAR_SPRITE, "level_yellow", kHardRoute,
     Constant::HARD_COLOR_CLOUD},
    {GameContext::DIFFICULT_HELL, SpriteNameConst::HELL_STAR_SPRITE, "level_red", kHellRoute,
     Constant::HELL_COLOR_CLOUD},
};

}  // namespace

USES_ASSETS("sprite", "icon_{blue,gold,red,vio,black}star_ingame", "level_{blue,yellow,red}");

const DifficultyLook& DifficultyLook::Current() {
  const auto found = std::ranges::find(kLooks, CacheGame::GetDifficultCampaign(), &DifficultyLook::name);
  return found != std::end(kLooks) ? *found : kLooks[0];
}

bool DifficultyLook::HasStar(int level, int star, GameContext::LevelCampaignMode mode) {
  return CacheGame::GetNumStarLevel(level, star, CacheGame::GetDifficultCampaign(), mode) == 1;
}

// The missing star is tested first, so an unearned star of an extra level is black, not violet. An
// earned one takes the difficulty's own sprite only outside the extra levels.
std::string_view DifficultyLook::StarSprite(int level, int star, GameContext::LevelCampaignMode mode) {
  if (!HasStar(level, star, mode)) return kMissingStar;
  return mode == GameContext::LevelCampaignMode::Extra ? kExtraStar : Current().star;
}

}  // namespace korvane
