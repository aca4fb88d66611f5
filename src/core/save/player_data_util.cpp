#include "core/save/player_data_util.h"

#include <algorithm>
#include <array>

#include "core/save/profile/profile_fields.h"
#include "core/save/server_clock.h"
#include "engine/base/run_wide.h"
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

// A list of what only grows as the player plays: the highest level of each difficulty, the stars and passes
// of each level, and the progress of each achievement and of each of the day's quests. Those two lists hold
// three values to an entry, of which only the last is progress: the tier claimed, or the quest chosen and its
// completion, stay the copy's.
struct WonRecord {
  std::vector<int> PlayerProfileData::* list;
  size_t first = 0;
  size_t step = 1;
  bool isOfTheDay = false;
};

constexpr size_t kValuesPerEntry = 3;
constexpr size_t kProgressInEntry = 2;

constexpr std::array kWonRecords = {
    WonRecord{&PlayerProfileData::currentLevel3Mode},
    WonRecord{&PlayerProfileData::starsNormal},
    WonRecord{&PlayerProfileData::starsHard},
    WonRecord{&PlayerProfileData::starsHell},
    WonRecord{&PlayerProfileData::starsNormalExtra},
    WonRecord{&PlayerProfileData::starsHardExtra},
    WonRecord{&PlayerProfileData::starsHellExtra},
    WonRecord{&PlayerProfileData::passedLevelExtraNormal},
    WonRecord{&PlayerProfileData::passedLevelExtraHard},
    WonRecord{&PlayerProfileData::passedLevelExtraHell},
    WonRecord{&PlayerProfileData::listAchievements, kProgressInEntry, kValuesPerEntry},
    WonRecord{&PlayerProfileData::listDailyQuest, kProgressInEntry, kValuesPerEntry, true},
};

// A best that only grows as the player plays: the endless mode's highest wave.
constexpr std::array kBests = {&PlayerProfileData::highestWaveEndless};

// A list of levels is as long as its difficulty's highest level makes it, so the longer of two holds the
// other's levels. A list of entries keeps the copy's length: the entries that only `own` has bring values
// that are not progress.
bool KeepHigher(const WonRecord& record, PlayerProfileData& copy, const PlayerProfileData& own) {
  std::vector<int>& kept = copy.*record.list;
  const std::vector<int>& won = own.*record.list;
  bool isTaken = false;
  if (record.step == 1 && won.size() > kept.size()) {
    kept.resize(won.size());
    isTaken = true;
  }
  const size_t end = std::min(kept.size(), won.size());
  for (size_t i = record.first; i < end; i += record.step) {
    if (won[i] <= kept[i]) continue;
    kept[i] = won[i];
    isTaken = true;
  }
  return isTaken;
}

// The days on which two copies' quests were chosen, by their dates where both know them, else by their days
// of the month.
bool IsSameQuestDay(const PlayerProfileData& copy, const PlayerProfileData& own) {
  const int copyDay = ServerClock::DayKept(copy.dateOpenDailyQuest, copy.fullDateOpenDailyQuest);
  const int ownDay = ServerClock::DayKept(own.dateOpenDailyQuest, own.fullDateOpenDailyQuest);
  if (copyDay == copy.dateOpenDailyQuest || ownDay == own.dateOpenDailyQuest)
    return copy.dateOpenDailyQuest == own.dateOpenDailyQuest;
  return copyDay == ownDay;
}

}  // namespace

bool PlayerDataUtil::KeepProgress(PlayerProfileData& copy, const PlayerProfileData& own) {
  const bool isSameDay = IsSameQuestDay(copy, own);
  bool isTaken = false;
  for (const WonRecord& record : kWonRecords) {
    if (record.isOfTheDay && !isSameDay) continue;
    if (KeepHigher(record, copy, own)) isTaken = true;
  }
  for (int PlayerProfileData::* best : kBests) {
    if (own.*best <= copy.*best) continue;
    copy.*best = own.*best;
    isTaken = true;
  }
  return isTaken;
}

namespace {
int restores = 0;
RUN_WIDE(restores);
}  // namespace

int PlayerDataUtil::Restores() {
  return restores;
}

void PlayerDataUtil::Restore(const PlayerProfileData& profile) {
  ++restores;
  const PlayerProfileData here = save::WithWaitsInThisZone(profile);
  for (const save::ProfileField& field : save::ProfileFields()) {
    if (field.isRestored(here)) field.restore(here);
  }
}

}  // namespace korvane
