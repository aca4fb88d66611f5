/*
 * Registers the gift slot as a component whose label and picture must both be set in content.
 */
#include "core/rewards/item_reward_show.h"

#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace korvane {

void ItemRewardShow::Describe(Schema<ItemRewardShow>& s) {
  s.Base<Component>().Fields(FIELD(lNumItem).Required(), FIELD(sItem).Required());
}
REGISTER_COMPONENT(ItemRewardShow);

}  // namespace korvane
