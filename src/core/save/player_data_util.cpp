#include "core/save/player_data_util.h"

#include "core/save/profile/profile_fields.h"
#include "engine/content/schema.h"

namespace korvane {

void PlayerProfileData::Describe(engine::Schema<PlayerProfileData>& s) {
  for (const save::ProfileField& field : save::ProfileFields()) {
    s.Fields(field.info);
  }
}

std::string PlayerProfileData::ToString() const {
  return engine::ToJson(*this);
}

PlayerProfileData PlayerDataUtil::GetPlayerProfileData() {
  PlayerProfileData profile;
  for (const save::ProfileField& field : save::ProfileFields()) {
    field.fill(profile);
  }
  return profile;
}

std::optional<PlayerProfileData> PlayerDataUtil::StringToObject(std::string_view data) {
  std::optional<engine::Value> json = engine::ParseJson(data);
  if (!json || !json->IsMap()) return std::nullopt;
  // Unlike a message, a profile may write an absent list as null.
  std::erase_if(json->Members(), [](const engine::Value::Member& member) { return member.value.IsNull(); });
  return engine::FromJsonValue<PlayerProfileData>(*json);
}

std::optional<std::string_view> PlayerDataUtil::FindUnsoundField(const PlayerProfileData& profile) {
  for (const save::ProfileField& field : save::ProfileFields()) {
    if (field.isRestored(profile) && !field.isSound(profile)) return field.info.name;
  }
  return std::nullopt;
}

void PlayerDataUtil::Restore(const PlayerProfileData& profile) {
  for (const save::ProfileField& field : save::ProfileFields()) {
    if (field.isRestored(profile)) field.restore(profile);
  }
}

}  // namespace korvane
