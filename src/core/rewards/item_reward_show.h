// One slot of a display of gifts: its count and its picture. The gifts just received and the end-game video's
// offer both lay their gifts out in these.
#pragma once

#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

class ItemRewardShow : public Component {
 public:
  static void Describe(Schema<ItemRewardShow>& s);

  Ref<Label> lNumItem;
  Ref<Image> sItem;
};

}  // namespace korvane
