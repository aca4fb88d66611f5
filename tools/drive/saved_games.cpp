/*
 * Maps dotted names such as "items.life" or "stars.Hard.4" to pairs of functions that read and
 * write one value of the saved game. Find tries the table of fixed names first, then takes the
 * name apart at its dots and lets the first part pick the builder of the pair. ApplySavedGame
 * walks nested maps, joins their keys into such names and writes each leaf at once, while
 * ReadSavedValue reads a single name as text. Some writes depend on values already in the save,
 * such as the selected ship or the highest level, so those have to be applied earlier.
 */
#include "drive/saved_games.h"

#include <functional>
#include <map>

#include "core/prelude.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/vell_cache_game.h"
#include "engine/base/number_text.h"
#include "engine/base/strings.h"
#include "engine/content/codec.h"
#include "engine/storage/storage.h"
#include "online/cache_pvp.h"

namespace drive {
namespace {

using namespace korvane;
using std::bind_front;
using Path = std::vector<std::string>;

// Stars are counted and set under this one mode, so that a read sees what a write left.
constexpr auto kCampaign = GameContext::LevelCampaignMode::Normal;

// Reads come out as text, writes take a content value. An empty read means that the name is
// understood but nothing is stored under it.
struct Access {
  std::function<std::optional<std::string>()> read;
  std::function<void(const Value&)> write;
};

Access Number(std::function<int()> get, std::function<void(int)> set) {
  // A bool is accepted for any number: true writes 1 and false writes 0.
  return {[get] { return std::to_string(get()); },
          [set](const Value& value) { set(value.IsBool() ? value.AsBool() : FromContent<int>(value)); }};
}

Access Number(const save::StoredInt& stored) {
  // bind_front keeps its own copy of `stored`, so the pair stays usable after a temporary argument
  // is gone.
  return Number(bind_front(&save::StoredInt::Get, stored), bind_front(&save::StoredInt::SetLocal, stored));
}

Access Text(std::function<std::string()> get, std::function<void(std::string_view)> set) {
  return {get, [set](const Value& value) { set(value.AsText()); }};
}

// Selecting a device also unlocks it, and does so first: `ship: 3` unlocks aircraft 3, then
// selects it. Type 0 is written with no unlocking.
Access Choice(DeviceKind kind, int (*get)(), void (*set)(int)) {
  return Number(get, [kind, set](int type) {
    if (type != 0) CacheGame::SetDeviceIsUnlockedVellQO({kind, type}, 1);
    set(type);
  });
}

Access HighestLevel(const std::string& difficult) {
  return Number(bind_front(CacheGame::GetMaxLevel, difficult), bind_front(CacheGame::SetMaxLevel, difficult));
}

// The table is built once, on the first call, but holds functions and not values, so each read
// asks the game afresh. Its keys may contain dots, since the whole name is looked up before
// anything is split.
std::optional<Access> Named(std::string_view name) {
  static const std::map<std::string_view, Access> values = {
      {"gold", Number(CacheGame::GetTotalCoin, CacheGame::SetTotalCoinVellQO)},
      {"gems", Number(CacheGame::GetTotalGem, CacheGame::SetTotalGemVellQO)},
      {"energy", Number(CacheGame::GetTotalEnergy, CacheGame::SetTotalEnergyVellQO)},
      {"spinTickets", Number(SornCacheGame::GetSpinTickets, SornCacheGame::SetSpinTickets)},
      {"vipPoints", Number(CachePvp::myVipPoint, CachePvp::SetMyVipPoint)},
      {"items.life", Number(CacheGame::GetTotalItemLife, CacheGame::SetTotalItemLife)},
      {"items.powerUp", Number(CacheGame::GetTotalItemPowerUp, CacheGame::SetTotalItemPowerUp)},
      {"items.skill", Number(CacheGame::GetTotalItemActiveSkill, CacheGame::SetTotalItemActiveSkill)},
      {"welcomed", Number([] { return static_cast<int>(VellCacheGame::IsClaimWelcomeGift()); },
                          [](int isClaimed) {
                            isClaimed ? VellCacheGame::SetClaimWelcomeGift()
                                      : VellCacheGame::ClearClaimWelcomeGift();
                          })},
      {"tutorialDone", Number(CacheGame::GetTutorialGame, CacheGame::SetTutorialGame)},
      {"difficulty", Text(CacheGame::GetDifficultCampaign, CacheGame::SetDifficultCampaign)},
      {"currentLevel", Number(CacheGame::GetCurrentLevel, CacheGame::SetCurrentLevel)},
      {"lastDayOpened", Number(CacheGame::GetLastDayOpenGame, CacheGame::SetLastDayOpenGame)},
      {"level", HighestLevel("Normal")},
      {"level.Normal", HighestLevel("Normal")},
      {"level.Hard", HighestLevel("Hard")},
      {"level.Hell", HighestLevel("Hell")},
      {"ship", Choice(DeviceKind::Aircraft, CacheGame::GetSpaceShipUserSelected,
                      CacheGame::SetSpaceShipUserSelectedVellQO)},
      {"leftWingman", Choice(DeviceKind::Wingman, CacheGame::GetWingManLeftUserSelected,
                             CacheGame::SetWingManLeftUserSelected)},
      {"rightWingman", Choice(DeviceKind::Wingman, CacheGame::GetWingManRightUserSelected,
                              CacheGame::SetWingManRightUserSelected)},
      {"wing", Choice(DeviceKind::Wing, CacheGame::GetWingUserSelected, CacheGame::SetWingUserSelected)},
      {"generalCards.ships", Number(save::GeneralCardsOf(DeviceKind::Aircraft))},
      {"generalCards.wingmen", Number(save::GeneralCardsOf(DeviceKind::Wingman))},
      {"generalCards.wings", Number(save::GeneralCardsOf(DeviceKind::Wing))},
      {"rotateMedals",
       Number(SornCacheGame::GetRotateEventTotalResources, SornCacheGame::SetRotateEventTotalResources)},
      {"eventRunning",
       Number([] { return static_cast<int>(SornCacheGame::IsInEvent("Accumulated_2_2020")); },
              [](int running) { SornCacheGame::SetInEvent("Accumulated_2_2020", running == 1); })},
      {"eventItems",
       Number([] { return SornCacheGame::GetEventResources("Accumulated_2_2020"); },
              [](int amount) { SornCacheGame::SetEventResources("Accumulated_2_2020", amount); })},
      {"eventBells", Number([] { return SornCacheGame::GetEventResources("Mission_12_2019"); },
                            [](int amount) { SornCacheGame::SetEventResources("Mission_12_2019", amount); })},
      // The selected ship's Halloween flights left on the day of the last one.
      {"halloweenFlights", Number(
                               [] {
                                 // The selected ship is looked up when the value is read or
                                 // written, not when the table is built.
                                 return SornCacheGame::GetAircraftUsedTimeHalloween(
                                     AircraftId(CacheGame::GetSpaceShipUserSelected()));
                               },
                               [](int left) {
                                 // The flights go to the ship selected at this moment, so a `ship`
                                 // applied afterwards does not take them along.
                                 SornCacheGame::SetAircraftUsedTimeHalloween(
                                     AircraftId(CacheGame::GetSpaceShipUserSelected()), left);
                               })},
      {"eventItemsCollected",
       Number([] { return SornCacheGame::GetEventAccumulatedResources("Accumulated_2_2020"); },
              [](int amount) { SornCacheGame::SetEventAccumulatedResources("Accumulated_2_2020", amount); })},
  };
  const auto found = values.find(name);
  return found == values.end() ? std::nullopt : std::optional(found->second);
}

int CountStars(const std::string& difficult, int firstLevel, int lastLevel) {
  int count = 0;
  for (int level = firstLevel; level <= lastLevel; ++level) {
    for (int star = 1; star <= CacheGame::kStarsPerLevel; ++star) {
      count += CacheGame::GetNumStarLevel(level, star, difficult, kCampaign);
    }
  }
  return count;
}

// Gives each level from first to last, both included, its first `each` stars and clears the
// others: with 2, stars 1 and 2 are set and star 3 is cleared. A range that ends before it starts
// changes nothing.
void SetStars(const std::string& difficult, int firstLevel, int lastLevel, int each) {
  for (int level = firstLevel; level <= lastLevel; ++level) {
    for (int star = 1; star <= CacheGame::kStarsPerLevel; ++star) {
      CacheGame::SetNumStarLevelVellQO(level, star, star <= each, difficult, kCampaign);
    }
  }
}

std::optional<Access> Stars(const Path& path) {
  const std::string& difficult = path[1];
  if (std::ranges::count(CacheGame::kDifficulties, difficult) == 0) return std::nullopt;
  if (path.size() == 2) {
    // Reading gives a total over all levels, but writing takes the stars for each level below the
    // highest one. With a bounded highest level of 8, writing 3 fills levels 1 to 7, and 21 stars
    // are read back if no later level has any. The bound is taken during the lookup, so the
    // highest level must be set before the stars.
    return Number(bind_front(CountStars, difficult, 1, GameContext::TOTAL_LEVEL),
                  bind_front(SetStars, difficult, 1, CacheGame::GetBoundedMaxLevel(difficult) - 1));
  }
  const std::optional<int> level = ParseInt(path[2]);
  if (!level) return std::nullopt;
  return Number(bind_front(CountStars, difficult, *level, *level),
                bind_front(SetStars, difficult, *level, *level));
}

std::optional<Access> DeviceValue(Device device, std::string_view which) {
  // Wraps a write so that it unlocks the device first. The lambda holds a copy of the old write,
  // because `access.write` itself is replaced by the lambda and would otherwise call itself.
  const auto owning = [device](Access access) {
    access.write = [device, write = access.write](const Value& value) {
      CacheGame::SetDeviceIsUnlockedVellQO(device, 1);
      write(value);
    };
    return access;
  };
  // Ownership and cards skip the wrapper, so a script can give cards for a device without also
  // unlocking it here.
  if (which == "owned") return Number(save::UnlockOf(device));
  if (which == "cards") return Number(save::CardsOf(device));
  if (which == "level") return owning(Number(save::LevelOf(device)));
  if (which != "rank") return std::nullopt;
  return owning(
      {[device] { return EnumName(CacheGame::GetDeviceRank(device)); },
       [device](const Value& rank) { CacheGame::SetDeviceRankVellQO(device, FromContent<Rank>(rank)); }});
}

std::optional<Access> OfDevice(DeviceKind kind, const Path& path) {
  for (const Device device : Device::All(kind)) {
    // A device answers to its name or its type number. Text that is no number parses to an empty
    // optional, which equals no type.
    if (path[1] == device.Name() || ParseInt(path[1]) == device.type) return DeviceValue(device, path[2]);
  }
  return std::nullopt;
}

std::optional<Access> Engines(const Path& path) {
  const std::optional<EngineTypeEnum> type = ParseEnum<EngineTypeEnum>(path[1]);
  if (!type) return std::nullopt;
  if (path[2] == "chosen") {
    return Number(bind_front(SornCacheGame::GetEngineChosen, *type),
                  bind_front(SornCacheGame::SetEngineChosenVellQO, *type));
  }
  const std::optional<int> slot = ParseInt(path[2]);
  if (!slot) return std::nullopt;
  return Text(bind_front(SornCacheGame::GetEngineText, *type, *slot),
              bind_front(SornCacheGame::SetEngineForVellQO, *type, *slot));
}

Access PlainKey(const std::string& key) {
  const auto read = [key]() -> std::optional<std::string> {
    if (!Storage::Values().HasKey(key)) return std::nullopt;
    return std::visit([](const auto& entry) { return fmt::format("{}", entry); },
                      Storage::Values().All().at(key));
  };
  // The kind of the value decides the stored type: 3 is kept as an int, 2.5 as a float and the
  // rest as text. Whole numbers are tested first, so that they do not end up as floats.
  const auto write = [key](const Value& value) {
    if (value.IsInt()) return Storage::Values().SetInt(key, FromContent<int>(value));
    if (value.IsNumber()) return Storage::Values().SetFloat(key, FromContent<float>(value));
    Storage::Values().SetString(key, value.AsText());
  };
  return {read, write};
}

std::optional<Access> Find(std::string_view name) {
  if (std::optional<Access> named = Named(name)) return named;
  const Path path = Split(name, '.');
  if (path.size() < 2) return std::nullopt;
  const std::string& group = path[0];
  // Everything after the first dot, further dots included, so "keys.a.b" reaches the stored key
  // "a.b".
  const std::string_view key = name.substr(group.size() + 1);
  if (group == "keys") return PlainKey(std::string(key));
  if (group == "guarded") return Number(save::Guarded(key));
  if (group == "scaled") return Number(save::ScaledReadGuarded(key));
  if (group == "stars" && path.size() <= 3) return Stars(path);
  // The groups below read path[1] and path[2] unchecked and rely on this test. Stars come before
  // it because they also allow two parts.
  if (path.size() != 3) return std::nullopt;
  if (group == "ships") return OfDevice(DeviceKind::Aircraft, path);
  if (group == "wingmen") return OfDevice(DeviceKind::Wingman, path);
  if (group == "wings") return OfDevice(DeviceKind::Wing, path);
  if (group == "engines") return Engines(path);
  return std::nullopt;
}

void Apply(const Value& values, const std::string& prefix) {
  for (const auto& [key, value] : values.Members()) {
    const std::string name = prefix + key;
    // A map is always a group and never a value: {items: {life: 3}} recurses with the prefix
    // "items." and writes "items.life". An empty map writes nothing.
    if (value.IsMap()) {
      Apply(value, name + ".");
    } else if (const std::optional<Access> access = Find(name)) {
      access->write(value);
    } else {
      // Values written before the unknown name stay written; nothing is rolled back.
      throw ContentError(value, "the saved game has no value named " + name);
    }
  }
}

}  // namespace

void ApplySavedGame(const Value& values) {
  Apply(values, "");
}

// Empty both for an unknown name and for a "keys." entry that is not stored.
std::optional<std::string> ReadSavedValue(std::string_view name) {
  const std::optional<Access> access = Find(name);
  return access ? access->read() : std::nullopt;
}

}  // namespace drive
