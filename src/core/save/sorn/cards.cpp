/*
 * Both kinds of setter store the new amount first; those given a reason then report it, and the
 * VellQO ones report nothing but flush the storage unless a campaign level is running.
 */
#include "core/save/sorn/cards.h"

#include "core/game_context.h"
#include "core/save/save_reports.h"
#include "engine/storage/storage.h"

namespace korvane::save {
namespace {

// Waiting for the disk would make a battle stutter.
void FlushOutsideLevels() {
  if (!GameContext::isInGameCampaign) engine::Storage::Values().Flush();
}

}  // namespace

void Cards::SetDeviceCards(Device device, int amount, Why why, Where where) {
  CardsOf(device).Set(amount);
  Report().Cards(device, amount, why, where);
}

void Cards::SetDeviceCardsVellQO(Device device, int amount) {
  CardsOf(device).Set(amount);
  FlushOutsideLevels();
}

void Cards::SetGeneralCards(DeviceKind kind, int amount, Why why, Where where) {
  GeneralCardsOf(kind).Set(amount);
  // General cards belong to no single device, so number 0 stands in for one.
  Report().Cards(Device(kind, 0), amount, why, where);
}

void Cards::SetGeneralCardsVellQO(DeviceKind kind, int amount) {
  GeneralCardsOf(kind).Set(amount);
  FlushOutsideLevels();
}

}  // namespace korvane::save
