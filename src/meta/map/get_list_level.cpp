/*
 * Builds one level item in each child slot of a list and scrolls the list to a given level. The
 * items are made once, in OnCreated, and numbered by the position of their slot, so the first slot
 * is level 1. A change of difficulty gives the same items their numbers again, which makes them
 * read locks and stars anew. Scroll positions come from a fixed table, not from the items' sizes.
 */
#include "meta/map/get_list_level.h"

#include "core/save/cache_game.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "meta/map/level_item_obj.h"

namespace korvane {
namespace {

struct ScrollStop {
  int lastLevel;
  float amount;
};

// Must stay sorted by lastLevel, because ChangeScrollBarByLevel searches it by halving. An entry
// covers the levels after the previous entry's up to its own: level 10 takes the stop of 12,
// amount 0.8362192.
constexpr ScrollStop kStops[] = {{4, 1},           {8, 0.9239663f},  {12, 0.8362192f}, {16, 0.7462564f},
                                 {20, 0.6681119f}, {23, 0.592087f},  {26, 0.5229135f}, {30, 0.4396975f},
                                 {33, 0.3658711f}, {37, 0.2831288f}, {40, 0.2092554f}, {43, 0.142517f},
                                 {46, 0.07668328f}};

int UnlockedLevel() {
  return CacheGame::GetMaxLevel(CacheGame::GetDifficultCampaign());
}

}  // namespace

void GetListLevel::Describe(Schema<GetListLevel>& s) {
  s.Base<Component>().Fields(FIELD(listLevel).Required(), FIELD(levelItem).Required(),
                             FIELD(scrollView).Required());
  s.Operations(OP(ChangeDataFollowDifficult), OP(SetScrollBarBySceneFrom), OP(ChangeScrollBarByLevel));
}
REGISTER_COMPONENT(GetListLevel);

void GetListLevel::OnCreated() {
  for (const Ref<Object>& slot : listLevel->Children()) {
    listLevelItemObj.push_back(Instantiate(levelItem, slot)->GetComponent<LevelItemObj>());
    if (const Ref<Image> placeholder = slot->GetComponent<Image>()) placeholder->SetSprite("");
  }
  ChangeDataFollowDifficult();
  ChangeScrollBarByLevel(UnlockedLevel());
}

void GetListLevel::ChangeDataFollowDifficult() {
  for (int i = 0; i < std::ssize(listLevelItemObj); ++i)
    listLevelItemObj[i]->SetLevel(i + 1);
}

void GetListLevel::SetScrollBarBySceneFrom() {
  const int played = CacheGame::GetCurrentLevel();
  const bool isBackFromLevel = GameContext::typeShowBarFromScene == GameContext::TypeShowBarFromScene::Main;
  ChangeScrollBarByLevel(isBackFromLevel && played >= 1 ? played : UnlockedLevel());
}

void GetListLevel::ChangeScrollBarByLevel(int level) {
  const auto stop = std::ranges::lower_bound(kStops, level, {}, &ScrollStop::lastLevel);
  // A level above 46 finds no stop and goes to amount 0, the end that the falling amounts lead to.
  scrollView->SetDragAmount(stop != std::end(kStops) ? stop->amount : 0);
}

}  // namespace korvane
