/*
 * Builds a panel's cells once and reuses them: Begin hides them all, and Cell then shows them one
 * by one as the caller fills them.
 */
#include "meta/rewards/rewards_info_grid.h"

#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "meta/rewards/element_item_info.h"

namespace korvane {

void RewardsInfoGrid::Describe(Schema<RewardsInfoGrid>& s) {
  s.Base<Component>().Fields(FIELD(elementPrefab).Required(), FIELD(listElementsTrans).Required(),
                             FIELD(offsetX), FIELD(offsetY));
}

void RewardsInfoGrid::Begin(int count) {
  object->SetActive(true);
  // Only the call that makes the cells uses the count; later calls add none.
  if (listRewards.empty()) {
    for (int i = 0; i < count; ++i) {
      // With the default offsets, cell 7 is in column 1 of row 1, at x 104 * -1.5 = -156 and y 110
      // * 0.5 = 55.
      const Vec3 at{offsetX * (-2.5f + static_cast<float>(i % kColumns)),
                    offsetY * (1.5f - static_cast<float>(i / kColumns)), 0};
      const Ref<Object> cell = Instantiate(elementPrefab, listElementsTrans);
      cell->SetLocalPosition(at);
      listRewards.push_back(cell->GetComponent<ElementItemInfo>());
    }
  }
  for (const Ref<ElementItemInfo>& cell : listRewards)
    cell->object->SetActive(false);
}

Ref<ElementItemInfo> RewardsInfoGrid::Cell(int at) {
  if (at >= std::ssize(listRewards)) return {};
  listRewards[at]->object->SetActive(true);
  return listRewards[at];
}

}  // namespace korvane
