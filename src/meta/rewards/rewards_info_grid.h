// The cells of a contents panel, which lists everything that a chest or a box can give: made on first use,
// as many as the largest of its tables needs, six to a row from the top left and downwards.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace korvane {

class ElementItemInfo;

class RewardsInfoGrid : public Component {
 public:
  static void Describe(Schema<RewardsInfoGrid>& s);

 protected:
  // Shows the panel with every cell hidden; the first `count` cells exist afterwards.
  void Begin(int count);
  // Shown, or empty past the last cell.
  Ref<ElementItemInfo> Cell(int at);

 private:
  static constexpr int kColumns = 6;

  Template elementPrefab;
  Ref<Object> listElementsTrans;
  float offsetX = 104;
  float offsetY = 110;
  std::vector<Ref<ElementItemInfo>> listRewards;
};

}  // namespace korvane
