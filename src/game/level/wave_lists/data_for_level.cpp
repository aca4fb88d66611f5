/*
 * Turns a list of waves into JSON and back, by the fields named in Describe.
 */
#include "game/level/wave_lists/data_for_level.h"

#include "engine/base/log.h"
#include "engine/content/schema.h"

namespace korvane {

void MiniDataForLevel::Describe(Schema<MiniDataForLevel>& s) {
  s.Fields(FIELD(difficulty), FIELD(index));
}

void DataForLevel::Describe(Schema<DataForLevel>& s) {
  s.Fields(FIELD(miniDatas));
}

DataForLevel DataForLevel::CreateFromData(std::string_view text) {
  Log::Debug("DATA: {}", text);
  // The empty list is what makes WaveCacheManager::SetZigZag draw a new one.
  return FromJson<DataForLevel>(text).value_or(DataForLevel{});
}

std::string DataForLevel::ToString() const {
  return ToJson(*this);
}

}  // namespace korvane
