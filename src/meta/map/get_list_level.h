// A plain list of levels, for a map that is short enough to do without recycling: one item in each slot.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class ScrollView;
}

namespace korvane {

class LevelItemObj;

class GetListLevel : public Component {
 public:
  static void Describe(Schema<GetListLevel>& s);

  void ChangeDataFollowDifficult();
  // Back from a level the list shows that level; otherwise the highest one unlocked.
  void SetScrollBarBySceneFrom();
  void ChangeScrollBarByLevel(int level);

  void OnCreated() override;

 private:
  Ref<Object> listLevel;
  Template levelItem;
  Ref<ScrollView> scrollView;
  std::vector<Ref<LevelItemObj>> listLevelItemObj;
};

}  // namespace korvane
