/*
 * Lights the stars already held and awards those a win has newly earned. The save is the single
 * source of what is held, read through IsHeld for the current level, difficulty and campaign mode.
 * AwardNew writes to it at once and only the stamping is delayed, so leaving early loses no star.
 * ShowHeld must therefore run before AwardNew, or it would light the new stars ahead of their
 * stamps.
 */
#include "game/scene/popups/result_stars.h"

#include <fmt/core.h>

#include <array>

#include "core/save/cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/fight/main_scene.h"
#include "game/scene/popups/level_result.h"

namespace korvane {
namespace {

// Three new stars start at 0.6, 1.1 and 1.6 seconds and land at 1.2, 1.7 and 2.2, so each starts
// just before the last one lands.
constexpr float kFirstStampDelay = 0.6f;
constexpr float kStampInterval = 0.5f;
constexpr float kStampSeconds = 0.6f;
constexpr float kStampScale = 2;

const char* HeldStarSprite() {
  constexpr std::array kByDifficulty = {"icon_bluestar_ingame", "icon_goldstar_ingame",
                                        "icon_redstar_ingame"};
  // The extra campaign has one colour for all difficulties. Otherwise the difficulty's number is
  // the index, so the table must keep the enum's order.
  if (LevelResult::IsExtraCampaign()) return "icon_viostar_ingame";
  return kByDifficulty.at(ToInt(LevelResult::Difficulty()));
}

}  // namespace

USES_ASSETS("sprite", "icon_{blue,gold,red,vio}star_ingame");

void ResultStars::Describe(Schema<ResultStars>& s) {
  s.Base<Component>().Fields(FIELD(stars).Required(), FIELD(captions).Required(), FIELD(marks).Required());
}
REGISTER_COMPONENT(ResultStars);

bool ResultStars::IsHeld(int star) {
  // The save numbers the stars from 1, hence star + 1.
  return CacheGame::GetNumStarLevel(CacheGame::GetCurrentLevel(), star + 1, CacheGame::GetDifficultCampaign(),
                                    GameContext::levelCampaignMode) == 1;
}

std::string ResultStars::HeldAsText() {
  return fmt::format("{:d},{:d},{:d}", IsHeld(0), IsHeld(1), IsHeld(2));
}

void ResultStars::ShowHeld() {
  for (int star = 0; star < CacheGame::kStarsPerLevel; ++star) {
    if (IsHeld(star)) Light(star);
  }
}

void ResultStars::AwardNew() {
  const Ref<MainScene> scene = MainScene::Instance();
  // In star order: for winning at all, for not dying, and for killing every enemy that can die.
  const std::array earned = {true, scene->completeWithoutDying,
                             scene->numEnemyKilled >= scene->totalEnemyCanDie};
  float delay = kFirstStampDelay;
  for (int star = 0; star < CacheGame::kStarsPerLevel; ++star) {
    // A skipped star takes no time: with the first already held, the second is stamped at 0.6
    // seconds.
    if (IsHeld(star) || !earned.at(star)) continue;
    CacheGame::SetNumStarLevel(CacheGame::GetCurrentLevel(), star + 1, 1, CacheGame::GetDifficultCampaign(),
                               GameContext::levelCampaignMode);
    Stamp(star, delay);
    delay += kStampInterval;
  }
}

// The star takes its colour at once, grows to twice its size, and is lit back at its own.
void ResultStars::Stamp(int star, float delay) {
  const Ref<Image> image = stars.at(star);
  // The image is captured by value, since the tween calls this after Stamp has returned.
  const auto grow = [image](float scale) {
    image->SetSprite(HeldStarSprite());
    image->object->SetLocalScale(Vec3(scale));
  };
  const auto land = [this, star, image] {
    image->object->SetLocalScale(Vec3(1));
    Light(star);
    SoundManager::SoundStarWin();
  };
  stamps.push_back(Tweens::Number(image, 1, kStampScale, kStampSeconds, grow)
                       .SetDelay(delay)
                       .InRealTime()
                       .OnComplete(this, land));
}

// Does nothing if no star was newly awarded.
void ResultStars::SkipAhead() {
  for (const Tween& stamp : stamps)
    stamp.Complete();
}

void ResultStars::Light(int star) {
  stars.at(star)->SetSprite(HeldStarSprite());
  marks.at(star)->SetSprite(HeldStarSprite());
  captions.at(star)->SetColor(kWhite);
}

}  // namespace korvane
