/*
 * Shows the strip of aircraft, follows the equipped one and starts the run with it. Whether a ship
 * may fly is worked out anew each time from two saved facts, its unlocking and the moment its rest
 * ends, so starting and recharging only have to write that moment. The ship in question is kept in
 * Online::Picks().airCraftChoose, which OnChooseAirCraft copies from the equipped ship and which
 * the marks, the buttons, the recharge and the start all read.
 */
#include "meta/endless/popup_select_level_endless.h"

#include <algorithm>

#include "app/loading_scene_manager.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/countdown_label.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/vell_cache_game.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/time/calendar.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "kit/delay.h"
#include "meta/catalog/hangar_value.h"
#include "meta/hangar/select_device_handler.h"
#include "meta/level_start/start_item_toggles.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr int kRestHours = 8;
// Item i stands at -252 + 112 * i, so the first three are at -252, -140 and -28.
constexpr float kFirstItemX = -252;
constexpr float kItemPitch = 112;
// Of the ship's own drawing.
constexpr float kPictureScale = 0.6f;

// In the order of the strip.
enum class Readiness { Ready, Resting, Locked };

// The whole seconds of rest left, rounded up, so that 0 comes only at its end.
CountdownLabel::Left Rest(int aircraft) {
  return CountdownLabel::SecondsTo(VellCacheGame::GetNextTimeAircraft(aircraft), Calendar::Now());
}

TimeSpan RestLeft(int aircraft) {
  return Rest(aircraft).left;
}

// The lock is tested first, so a locked ship counts as Locked even if a rest is saved for it.
Readiness ReadinessOf(int aircraft) {
  if (!CacheGame::GetSpaceShipIsUnlocked(aircraft)) return Readiness::Locked;
  return IsRestingFromEndless(aircraft) ? Readiness::Resting : Readiness::Ready;
}

// Sorts by readiness and then by type number: with 2 and 5 ready, 1 resting and 3 locked, the
// order is 2, 5, 1, 3. This relies on the order of the Readiness values. Two types are left out
// whatever their state, so the number of entries does not depend on readiness.
std::vector<int> AircraftByReadiness() {
  std::vector<int> types;
  for (int type = 1; type <= GameContext::TOTAL_AIRCRAFT; ++type) {
    if (type != ToInt(AircraftTypeEnum::CandyPine) && type != ToInt(AircraftTypeEnum::RadiantStar))
      types.push_back(type);
  }
  std::ranges::sort(types, {}, [](int type) { return std::pair(ReadinessOf(type), type); });
  return types;
}

}  // namespace

// Uses the same rounded-up seconds as the ship's clock, so a ship with 0.2 seconds left still
// rests, and becomes ready just when its clock reaches zero.
bool IsRestingFromEndless(int aircraft) {
  return RestLeft(aircraft) > TimeSpan();
}

USES_ASSETS("term", "msg_you_cant_use_aircraft");

void ItemAircraftEndless::Describe(Schema<ItemAircraftEndless>& s) {
  s.Base<Component>().Fields(FIELD(picture).Required(), FIELD(lock).Required(), FIELD(chosenMark).Required(),
                             FIELD(clock).Required(), FIELD(lTime).Required());
}
REGISTER_COMPONENT(ItemAircraftEndless);

void ItemAircraftEndless::SetData(int aircraftType) {
  type = aircraftType;
  picture->SetSprite(HangarValue::AircraftIconSpriteName(type, ToInt(CacheGame::GetSpaceShipRank(type))));
  // Has to follow the sprite, whose size it takes; the scale then shrinks that, so a picture 200
  // wide is shown 120 wide.
  picture->UseNativeSize();
  picture->object->SetLocalScale(Vec3(kPictureScale, kPictureScale, 1));
}

void ItemAircraftEndless::ShowReadiness() {
  const Readiness readiness = ReadinessOf(type);
  // The lock covers resting ships as well as locked ones; the clock is what tells them apart.
  lock->SetActive(readiness != Readiness::Ready);
  clock->SetActive(readiness == Readiness::Resting);
  chosenMark->SetActive(type == Online::Picks().airCraftChoose);
  lTime->SetText(RestLeft(type).ClockText());
}

void PopupSelectLevelEndless::Describe(Schema<PopupSelectLevelEndless>& s) {
  s.Base<Component>().Fields(FIELD(itemAircraftPrefab).Required(), FIELD(wrapContent).Required(),
                             FIELD(devices).Required(), FIELD(gButtonNext).Required(),
                             FIELD(gButtonReduce).Required(), FIELD(lReduceValue).Required(),
                             FIELD(gLabelWarning).Required());
  s.Operations(OP(ButtonStart), OP(ButtonBack), OP(ButtonReduce));
}
REGISTER_COMPONENT(PopupSelectLevelEndless);

void PopupSelectLevelEndless::OnEnabled() {
  // The strip is filled before OnChooseAirCraft, which updates every item, and the pick is set
  // before the repeating update first reads it.
  FillStrip();
  devices->ShowPanel();
  lReduceValue->SetNumber(VellCacheGame::valueGemReduce);
  Messages::Subscribe(this, EventName::ClanWar::ClanWarChooseAirCraft, [this] { OnChooseAirCraft(); });
  Messages::Subscribe(this, SelectDeviceHandler::kDevicesChangedMessage, [this] { OnChooseAirCraft(); });
  Messages::Subscribe(this, EventName::Endless::RechargeQuest, [this] { OnRechargeQuest(); });
  OnChooseAirCraft();
  StartRoutine(CountdownLabel::EachSecond([this] { return UpdateEverySecond(); }));
  // A copy of the saved game taken meanwhile, another device's, may hold the ships at other ranks.
  Online().account.session.loadedProfile.Add(this, [this] {
    FillStrip();
    OnChooseAirCraft();
  });
}

void PopupSelectLevelEndless::OnDisabled() {
  Messages::UnsubscribeAll(this);
  Online().account.session.loadedProfile.Remove(this);
}

// Items are created only while there are too few, and are reused on later calls, which just hand
// out the types again. The order is settled here alone: a ship whose rest ends while the popup is
// open changes its marks but keeps its place until the next fill.
void PopupSelectLevelEndless::FillStrip() {
  const std::vector<int> types = AircraftByReadiness();
  while (items.size() < types.size()) {
    const Ref<Object> item = Instantiate(itemAircraftPrefab, wrapContent);
    item->SetLocalPosition2D({kFirstItemX + kItemPitch * items.size(), 0});
    items.push_back(item->GetComponent<ItemAircraftEndless>());
  }
  for (size_t i = 0; i < types.size(); ++i)
    items[i]->SetData(types[i]);
}

// The equipped ship is the one that will fly, so it is the one that must rest.
void PopupSelectLevelEndless::OnChooseAirCraft() {
  Online::Picks().airCraftChoose = CacheGame::GetSpaceShipUserSelected();
  UpdateEverySecond();
}

// The message names no ship, so the picked one is recharged. A rest that ends now has no time
// left, which makes an unlocked ship Ready in the update that follows.
void PopupSelectLevelEndless::OnRechargeQuest() {
  VellCacheGame::SetNextTimeAircraft(Online::Picks().airCraftChoose, Calendar::Now());
  UpdateEverySecond();
}

double PopupSelectLevelEndless::UpdateEverySecond() {
  for (const Ref<ItemAircraftEndless>& item : items)
    item->ShowReadiness();
  const Readiness chosen = ReadinessOf(Online::Picks().airCraftChoose);
  // A ready ship gets the start button, a resting one the gem button, and a locked one neither,
  // only the warning.
  gButtonNext->SetActive(chosen == Readiness::Ready);
  gButtonReduce->SetActive(chosen == Readiness::Resting);
  gLabelWarning->SetActive(chosen != Readiness::Ready);
  // The next second that any resting ship's clock shows.
  double untilNext = 1;
  // The earliest change among the resting ships sets the next update, and it is never more than a
  // second away.
  for (const int type : AircraftByReadiness())
    if (ReadinessOf(type) == Readiness::Resting) untilNext = std::min(untilNext, Rest(type).untilNext);
  return untilNext;
}

void PopupSelectLevelEndless::ButtonStart() {
  // The buttons change only on an update, so readiness is tested again at the press itself.
  if (ReadinessOf(Online::Picks().airCraftChoose) != Readiness::Ready)
    return PopupManagerOrlen::ShowTextNotifiToast(Localize("msg_you_cant_use_aircraft"), false);
  GameContext::levelCampaignMode = GameContext::LevelCampaignMode::Normal;
  GameContext::modeGamePlay = GameContext::ModeGamePlay::EndLess;
  GameContext::isInGameCampaign = true;
  // Written before the items are spent and the scene is loaded: a second press then finds the ship
  // resting and is refused. A run started at 10:00 frees the ship at 18:00.
  VellCacheGame::SetNextTimeAircraft(Online::Picks().airCraftChoose, Calendar::Now().AddHours(kRestHours));
  UpdateEverySecond();
  StartItemToggles::SpendChosen();
  LoadingSceneManager::LoadSceneMainUI("Endless");
}

void PopupSelectLevelEndless::ButtonBack() {
  PopupManager::HideSelectLevelEndlessPopup();
}

void PopupSelectLevelEndless::ButtonReduce() {
  PopupManager::ShowRechargeEndlessPopup();
}

}  // namespace korvane
