/*
 * Draws one level of the map together with the friends who stand at it. SetLevel sets the markers
 * from the level's number and the chosen difficulty, then ReloadData picks the level's friends out
 * of the online list and the first one's picture is drawn. An item may be given another number at
 * any time, so each marker is set both ways, on or off, and the friends are collected from
 * scratch.
 */
#include "meta/map/level_item_obj.h"

#include "app/popups/popup_manager.h"
#include "core/event_name.h"
#include "core/save/cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/level_start/difficulty_look.h"
#include "meta/level_start/popup_select_lv_campaign.h"
#include "meta/map/level_pos_manager.h"
#include "meta/map/map_friends_panel.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "online/state/player.h"

namespace korvane {
namespace {

int UnlockedLevel() {
  return CacheGame::GetMaxLevel(CacheGame::GetDifficultCampaign());
}

int HighestLevelPassed(const Pvp::Player& player) {
  const auto& difficulties = CacheGame::kDifficulties;
  // The difficulty's index finds its pair of numbers: index 1 has its next level at position 2 and
  // its stars at 3.
  const auto difficulty = std::ranges::find(difficulties, DifficultyLook::Current().name) - difficulties;
  // Each difficulty has two numbers: its next level and its stars.
  const int nextLevel = PvpUtil::LevelValueDecode(player.levelValue).at(2 * difficulty);
  // The stored number is the level to play next, so a friend with 5 has passed 4 and stands there.
  // A friend with 1 gives 0, which no numbered item matches.
  return std::clamp(nextLevel - 1, 0, GameContext::TOTAL_LEVEL);
}

}  // namespace

void LevelItemObj::Describe(Schema<LevelItemObj>& s) {
  s.Base<Component>().Fields(FIELD(numLevel), FIELD(lNumLevel).Required(), FIELD(sBossObj).Required(),
                             FIELD(sLock).Required(), FIELD(parentStar).Required(), FIELD(sStars).Required(),
                             FIELD(fxLevelWaiting).Required(), FIELD(gameObjectAvatar1).Required(),
                             FIELD(gameObjectAvatar2).Required(), FIELD(sAvatar).Required());
  s.Operations(OP(OnClickLevelItem), OP(OnClickAvatar));
}
REGISTER_COMPONENT(LevelItemObj);

void LevelItemObj::OnCreated() {
  Messages::Subscribe(this, EventName::LoadProfile::RefreshAvatar, [this] { OnRefreshAvatar(); });
}

bool LevelItemObj::IsLocked() const {
  // The highest unlocked level is itself open to play.
  return numLevel > UnlockedLevel();
}

void LevelItemObj::SetLevel(int level) {
  numLevel = level;
  object->name = fmt::format("Level{}", level);
  const bool isLocked = IsLocked();
  const bool isBoss = level % CacheGame::kLevelsPerWorld == 0;
  GetComponent<Button>()->SetEnabled(!isLocked);
  sBossObj->SetActive(isBoss);
  // The boss marker takes the place of both lock and number, so a locked boss level shows only by
  // its disabled button and missing stars.
  sLock->SetActive(isLocked && !isBoss);
  lNumLevel->object->SetActive(!isLocked && !isBoss);
  lNumLevel->SetNumber(level);
  fxLevelWaiting->SetActive(level == UnlockedLevel());
  parentStar->SetActive(!isLocked);
  for (int i = 0; i < std::ssize(sStars); ++i)
    sStars[i]->SetSprite(DifficultyLook::StarSprite(level, i + 1, GameContext::LevelCampaignMode::Normal));
  ReloadData();
}

void LevelItemObj::ReloadData() {
  listPlayer.clear();
  for (const std::shared_ptr<Pvp::Player>& player : Online().tournament.friendsOnMap) {
    if (player && HighestLevelPassed(*player) == numLevel) listPlayer.push_back(player);
  }
  gameObjectAvatar1->SetActive(!listPlayer.empty());
  gameObjectAvatar2->SetActive(listPlayer.size() > 1);
  OnRefreshAvatar();
}

void LevelItemObj::OnRefreshAvatar() {
  // Runs again on each avatar message, so a picture that arrives late replaces the default one.
  if (!listPlayer.empty()) MapFriendsPanel::ShowPicture(*sAvatar, *listPlayer.front());
}

void LevelItemObj::OnClickLevelItem() {
  SoundManager::PlayClickButton();
  PopupSelectLvCampaign::OpenFor(numLevel, GameContext::LevelCampaignMode::Normal);
}

void LevelItemObj::OnClickAvatar() {
  if (listPlayer.size() == 1) return PopupManager::ShowProfilePopup(listPlayer.front());
  // An item with no LevelPosManager above it has no panel to open, and the tap does nothing.
  if (const Ref<LevelPosManager> map = object->GetComponentInParent<LevelPosManager>())
    map->backgroundFriends->ShowFriends(listPlayer, numLevel);
}

}  // namespace korvane
