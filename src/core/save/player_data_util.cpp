#include "core/save/player_data_util.h"

#include <algorithm>
#include <array>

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

namespace {

// The highest level of each difficulty, and the stars and passes of each level: each entry only grows as the
// player wins, and a list is as long as its difficulty's highest level makes it, so the longer of two holds
// the other's levels.
constexpr std::array kWonRecords = {
    &PlayerProfileData::currentLevel3Mode,
    &PlayerProfileData::starsNormal,
    &PlayerProfileData::starsHard,
    &PlayerProfileData::starsHell,
    &PlayerProfileData::starsNormalExtra,
    &PlayerProfileData::starsHardExtra,
    &PlayerProfileData::starsHellExtra,
    &PlayerProfileData::passedLevelExtraNormal,
    &PlayerProfileData::passedLevelExtraHard,
    &PlayerProfileData::passedLevelExtraHell,
};

bool KeepHigher(std::vector<int>& copy, const std::vector<int>& own) {
  bool isTaken = false;
  if (own.size() > copy.size()) {
    copy.resize(own.size());
    isTaken = true;
  }
  for (size_t i = 0; i < own.size(); ++i) {
    if (own[i] <= copy[i]) continue;
    copy[i] = own[i];
    isTaken = true;
  }
  return isTaken;
}

}  // namespace

bool PlayerDataUtil::KeepProgress(PlayerProfileData& copy, const PlayerProfileData& own) {
  bool isTaken = false;
  for (const auto record : kWonRecords) {
    if (KeepHigher(copy.*record, own.*record)) isTaken = true;
  }
  return isTaken;
}

void PlayerDataUtil::Restore(const PlayerProfileData& profile) {
  for (const save::ProfileField& field : save::ProfileFields()) {
    if (field.isRestored(profile)) field.restore(profile);
  }
}

}  // namespace korvane
