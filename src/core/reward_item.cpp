/*
 * Lets the schema fill a reward's key and value by name.
 */
#include "core/reward_item.h"

#include "core/prelude.h"
#include "engine/content/schema.h"

namespace korvane {

void ItemVolumeKorvaneMail::Describe(Schema<ItemVolumeKorvaneMail>& s) {
  s.Fields(FIELD(key), FIELD(value));
}

}  // namespace korvane
