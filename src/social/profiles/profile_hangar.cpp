/*
 * Fills the hangar part of a profile from one player's saved game: slots of ships, drones and
 * wings with owned counts, the flown ship with its drones, and the engine slots. Devices and
 * engines are drawn in two separate passes that share nothing but the profile they read. In the
 * device pass the owned, rank and level lists are read by the same index into a Held, and that
 * alone decides how a slot looks. The save may hold short lists or odd numbers, so list reads are
 * bounded and ranks are replaced or capped before they become part of a sprite name.
 */
#include "core/device_types.h"
#include "core/save/cache_game.h"
#include "core/save/player_data_util.h"
#include "core/tables/device_sheets.h"
#include "core/tables/engine_sheets.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "game/player/ships/aircraft_animations.h"
#include "meta/catalog/hangar_value.h"
#include "online/cache_pvp.h"
#include "social/profiles/profile_parts.h"

namespace korvane {
namespace {

constexpr int kShipOrder = 1501;
constexpr int kShipOrderOnTop = 1707;
constexpr int kTopShipRank = 13;
// Also caps the picture number for ships, since the device pictures declared below run from e1 to
// e7.
constexpr int kTopSupportRank = 7;
constexpr int kEngineTypes = 6;
// Ships 4 and 5 have no slot.
constexpr int kShips[] = {1, 2, 3, 6, 7, 8, 9, 10, 11, 12};
constexpr float kEmptySlotAlpha = 0.35f;

// What is read of a list, with anything outside it absent.
std::optional<int> At(const std::vector<int>& list, int index) {
  // The index is compared as a signed number, so -1 is caught here rather than turning into a huge
  // unsigned index.
  if (index < 0 || index >= static_cast<int>(list.size())) return std::nullopt;
  return list[index];
}

// Wings are the default case, so a kind that is neither aircraft nor wingman reads the wing sheet.
int BeginRank(Device device) {
  switch (device.kind) {
    case DeviceKind::Aircraft:
      return AircraftSheet::Get(device.type).begin_rank;
    case DeviceKind::Wingman:
      return WingmanSheet::Get(device.type).begin_rank;
    default:
      return WingSheet::Get(device.type).begin_rank;
  }
}

std::string_view PrefixOf(DeviceKind kind) {
  return kind == DeviceKind::Aircraft ? "aircraft" : kind == DeviceKind::Wingman ? "wingman" : "wing";
}

// A device as a profile holds it: owned or not, with its rank and level.
struct Held {
  bool owned = false;
  int rank = 0;
  int level = 0;
};

// The three lists run in parallel and are read at type - 1, but may differ in length. Ship 6 reads
// index 5; with only four ranks saved, its rank falls back to the sheet's first rank and a missing
// level to 0. A saved rank below 1 counts as missing too. The rank is not capped here, so callers
// do that themselves.
Held HeldOf(Device device, const std::vector<int>& owned, const std::vector<int>& ranks,
            const std::vector<int>& levels) {
  const int at = device.type - 1;
  const std::optional<int> rank = At(ranks, at);
  return {.owned = At(owned, at).value_or(0) != 0,
          .rank = rank && *rank >= 1 ? *rank : BeginRank(device),
          .level = At(levels, at).value_or(0)};
}

// A slot with fewer than four children is left as it is. A device not owned is drawn at its first
// rank whatever the save says. An owned ship at rank 10 gets the badge of rank 10 but the picture
// e7, because badge and picture have different caps.
void ShowSlot(const Ref<Object>& slot, Device device, const Held& held) {
  if (!slot || slot->ChildCount() < 4) return;
  const int topRank = device.kind == DeviceKind::Aircraft ? kTopShipRank : kTopSupportRank;
  const int rank = held.owned ? std::min(held.rank, topRank) : BeginRank(device);
  const Ref<Image> picture = slot->Child(0)->GetComponent<Image>();
  picture->SetSprite(
      fmt::format("{}{}_e{}_idle_0", PrefixOf(device.kind), device.type, std::min(rank, kTopSupportRank)));
  slot->Child(1)->SetActive(held.owned);
  slot->Child(2)->SetActive(held.owned);
  slot->Child(3)->SetActive(!held.owned);
  // The badge and level are hidden by now, so their old contents do not matter.
  if (!held.owned) return;
  slot->Child(1)->GetComponent<Image>()->SetSprite(HangarValue::RankSpriteName(static_cast<Rank>(rank)));
  slot->Child(2)->GetComponent<Label>()->SetNumber(held.level);
}

// The slots of one kind of device, and how many of them the profile owns.
int ShowSlots(const std::vector<Ref<Object>>& slots, DeviceKind kind, const std::vector<int>& owned,
              const std::vector<int>& ranks, const std::vector<int>& levels) {
  int count = 0;
  for (size_t slot = 0; slot < slots.size(); ++slot) {
    // Slots of ships skip two types: slot 3 is ship 6 and slot 9 is ship 12. A slot past the table
    // gives 0, which ends the loop. Drones and wings are numbered without a gap, so slot 0 is type
    // 1.
    const int type = kind == DeviceKind::Aircraft ? (slot < std::size(kShips) ? kShips[slot] : 0)
                                                  : static_cast<int>(slot) + 1;
    if (type == 0) break;
    const Device device(kind, type);
    const Held held = HeldOf(device, owned, ranks, levels);
    // Adds 1 for an owned device. Ships without a slot never reach this line, so owning ship 4
    // does not raise the count.
    count += held.owned;
    ShowSlot(slots[slot], device, held);
  }
  return count;
}

// The type must be 1 to 6, as the table is indexed without a check; ShowEngines skips slots beyond
// that first. The result refers into the profile and lives no longer than it does.
const std::vector<std::string>& EnginesOfType(const PlayerProfileData& profile, int type) {
  const std::vector<std::string>* lists[] = {&profile.listEnginesType1, &profile.listEnginesType2,
                                             &profile.listEnginesType3, &profile.listEnginesType4,
                                             &profile.listEnginesType5, &profile.listEnginesType6};
  return *lists[type - 1];
}

// Another player's engine is his upload's text: it is shown only where the game has its picture and rarity.
std::optional<BaseEngine> ShownEngine(std::string_view text) {
  std::optional<BaseEngine> engine = ToEngine(text);
  if (!engine) return std::nullopt;
  const int rarity = ToInt(engine->Rarity);
  // Both the ID and the rarity become part of sprite names, so each has to be one the game knows
  // before the engine is let through.
  const bool known = EnginesSheet::GetDictionary().contains(engine->ID) &&
                     rarity >= ToInt(EngineRarity::Common) && rarity <= ToInt(EngineRarity::Legendary);
  return known ? engine : std::nullopt;
}

}  // namespace

// The names are put together at run time, so these ranges have to cover what the code can build. A
// higher picture cap or a new ship type needs a wider range here.
USES_ASSETS("sprite", "engine_{1..18}", "BG_slot_R{1..5}", "engine_star_R{1..5}", "Engine_slot{1..6}",
            "aircraft{1..3}_e{1..7}_idle_0", "aircraft{6..12}_e{1..7}_idle_0", "wingman{1..9}_e{1..7}_idle_0",
            "wing{1..5}_e{1..7}_idle_0");

void ProfileHangar::Describe(Schema<ProfileHangar>& s) {
  s.Base<Component>().Fields(FIELD(lPlaneValue).Required(), FIELD(lDroneValue).Required(),
                             FIELD(lWingValue).Required(), FIELD(groupPlane).Required(),
                             FIELD(groupDrone).Required(), FIELD(groupWing).Required(), FIELD(aa).Required(),
                             FIELD(listDroneLeft), FIELD(listDroneRight), FIELD(listEngine).Required(),
                             FIELD(lNoEngines), FIELD(devices));
}
REGISTER_COMPONENT(ProfileHangar);

void ProfileHangar::OnEnabled() {
  if (devices) devices->ResetPosition();
}

void ProfileHangar::Show(const ProfileShown& shown) {
  ShowDevices(shown);
  ShowEngines(shown);
}

void ProfileHangar::ShowDevices(const ProfileShown& shown) {
  const PlayerProfileData& profile = shown.profile;
  const int planes = ShowSlots(groupPlane, DeviceKind::Aircraft, profile.listAirCraft, profile.listRankPlane,
                               profile.listLevelPlane);
  const int drones = ShowSlots(groupDrone, DeviceKind::Wingman, profile.listWingman, profile.listRankWingman,
                               profile.listLevelWingmanNew);
  const int wings =
      ShowSlots(groupWing, DeviceKind::Wing, profile.listWing, profile.listRankWing, profile.listLevelWing);
  // The second number is the count of slots in the layout: four owned ships over ten slots read
  // 4/10.
  lPlaneValue->SetText(fmt::format("{}/{}", planes, groupPlane.size()));
  lDroneValue->SetText(fmt::format("{}/{}", drones, groupDrone.size()));
  lWingValue->SetText(fmt::format("{}/{}", wings, groupWing.size()));

  // The ship he flies, at its rank: ship 1 at its first rank where the profile has no ranks.
  int ship = 1;
  int rank = BeginRank(Device(DeviceKind::Aircraft, 1));
  // HighestShip is asked only when there are ranks to compare.
  if (!profile.listRankPlane.empty()) {
    ship = CachePvp::HighestShip(profile);
    // Only the rank is used, so no levels are passed. Unlike in a slot, the saved rank counts here
    // even if the ship is not marked as owned.
    rank = HeldOf(Device(DeviceKind::Aircraft, ship), profile.listAirCraft, profile.listRankPlane, {}).rank;
  }
  aa->PlayAnimations(ship, std::min(rank, kTopShipRank), shown.isOnTop ? kShipOrderOnTop : kShipOrder);
  // Exactly the entry matching the choice is shown; a choice outside the list hides them all.
  for (size_t kind = 0; kind < listDroneLeft.size(); ++kind)
    listDroneLeft[kind]->SetActive(static_cast<int>(kind) == profile.selectedLeftWingman);
  for (size_t kind = 0; kind < listDroneRight.size(); ++kind)
    listDroneRight[kind]->SetActive(static_cast<int>(kind) == profile.selectedRightWingman);
}

// Another player's slot with nothing in it is drawn empty; the own one is hidden.
void ProfileHangar::ShowEngines(const ProfileShown& shown) {
  const PlayerProfileData& profile = shown.profile;
  bool isAnyShown = false;
  for (size_t slot = 0; slot < listEngine.size(); ++slot) {
    const Ref<Object> shownSlot = listEngine[slot];
    const int type = static_cast<int>(slot) + 1;
    const std::optional<int> chosen = At(profile.chosenEngines, static_cast<int>(slot));
    const bool hasEngines = !profile.chosenEngines.empty();
    // With chosen engines {3, 0}, the own profile shows slot 1 and hides slot 2, while another
    // player's shows both, the second as an outline. An empty list hides every slot, and so does a
    // type above six for its own slot.
    shownSlot->SetActive(hasEngines && type <= kEngineTypes && (!shown.isOwn || chosen.value_or(0) != 0));
    if (!shownSlot->IsActiveSelf()) continue;
    isAnyShown = true;

    std::optional<BaseEngine> engine;
    // The choice counts from 1, so 3 reads kept[2]. A negative choice, one past the end of the
    // list or an engine that ShownEngine turns down leaves the slot without an engine, and it is
    // drawn as an outline.
    if (chosen && *chosen >= 1) {
      const std::vector<std::string>& kept = EnginesOfType(profile, type);
      if (*chosen <= static_cast<int>(kept.size())) engine = ShownEngine(kept[*chosen - 1]);
    }
    const Ref<Image> icon = shownSlot->Find("Icon")->GetComponent<Image>();
    const Ref<Image> stars = shownSlot->Find("Stars")->GetComponent<Image>();
    const Ref<Label> starsValue = shownSlot->Find("StarsValue")->GetComponent<Label>();
    const Ref<Image> background = shownSlot->Find("Background")->GetComponent<Image>();
    // Set both ways on each fill, so an engine of the profile shown before does not stay in a slot
    // that is now empty.
    icon->object->SetActive(engine.has_value());
    stars->object->SetActive(engine.has_value());
    // The empty slot is the type's faint outline.
    background->SetAlpha(engine ? 1 : kEmptySlotAlpha);
    if (!engine) {
      background->SetSprite(fmt::format("{}{}", BACKGROUND_ENGINE_NULL, type));
      starsValue->SetText("");
      continue;
    }
    icon->SetSprite(fmt::format("{}{}", ICON_ENGINE, engine->ID));
    background->SetSprite(fmt::format("{}{}", BACKGROUND_ENGINE, ToInt(engine->Rarity)));
    stars->SetSprite(fmt::format("{}{}", BACKGROUND_STAR_ENGINE, ToInt(engine->Rarity)));
    starsValue->SetNumber(engine->StarLevel);
  }
  // Outlined slots count as shown, so for another player this appears when his list of chosen
  // engines is empty, not when each choice is 0.
  if (lNoEngines) lNoEngines->SetActive(!isAnyShown);
}

}  // namespace korvane
