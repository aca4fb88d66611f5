// SornCacheGame: the cards that unlock and evolve devices. General cards serve any device of their kind.
#pragma once

#include "core/save/saved_devices.h"
#include "core/source_sink.h"

namespace korvane::save {

// Each count is read and written through the functions that take a device or a kind; the others
// fix that kind to aircraft, wingmen or wings. The struct has no data of its own: the counts live
// in the stored values that CardsOf and GeneralCardsOf give. An amount is the new total and not a
// change, so to add 5 cards to 30, pass 35.
struct Cards {
  using Why = Why_SourceSink;
  using Where = Where_SourceSink;

  static int GetDeviceCards(Device device) { return CardsOf(device).Get(); }
  static void SetDeviceCards(Device device, int amount, Why why, Where where);
  // Takes no reason because nothing is reported. Outside a campaign level each call flushes the
  // storage, so setting many devices in a row flushes once for each.
  static void SetDeviceCardsVellQO(Device device, int amount);

  static int GetGeneralCards(DeviceKind kind) { return GeneralCardsOf(kind).Get(); }
  static void SetGeneralCards(DeviceKind kind, int amount, Why why, Where where);
  static void SetGeneralCardsVellQO(DeviceKind kind, int amount);

  // An aircraft, wingman or wing id converts to a Device by itself, so these pass it on without a
  // cast.
  static int GetSpaceShipCards(AircraftId type) { return GetDeviceCards(type); }
  static int GetWingmanCards(WingmanId type) { return GetDeviceCards(type); }
  static int GetWingCards(WingId type) { return GetDeviceCards(type); }
  static void SetSpaceShipCards(AircraftId type, int amount, Why why, Where where) {
    SetDeviceCards(type, amount, why, where);
  }
  static void SetWingmanCards(WingmanId type, int amount, Why why, Where where) {
    SetDeviceCards(type, amount, why, where);
  }
  static void SetWingCards(WingId type, int amount, Why why, Where where) {
    SetDeviceCards(type, amount, why, where);
  }
  static void SetSpaceShipCardsVellQO(AircraftId type, int amount) { SetDeviceCardsVellQO(type, amount); }
  static void SetWingmanCardsVellQO(WingmanId type, int amount) { SetDeviceCardsVellQO(type, amount); }
  static void SetWingCardsVellQO(WingId type, int amount) { SetDeviceCardsVellQO(type, amount); }

  // General cards are counted apart from a device's own, and neither getter adds the other's count
  // in.
  static int GetSpaceShipGeneralCards() { return GetGeneralCards(DeviceKind::Aircraft); }
  static int GetWingmanGeneralCards() { return GetGeneralCards(DeviceKind::Wingman); }
  static int GetWingGeneralCards() { return GetGeneralCards(DeviceKind::Wing); }
  static void SetSpaceShipGeneralCards(int amount, Why why, Where where) {
    SetGeneralCards(DeviceKind::Aircraft, amount, why, where);
  }
  static void SetWingmanGeneralCards(int amount, Why why, Where where) {
    SetGeneralCards(DeviceKind::Wingman, amount, why, where);
  }
  static void SetWingGeneralCards(int amount, Why why, Where where) {
    SetGeneralCards(DeviceKind::Wing, amount, why, where);
  }
  static void SetSpaceShipGeneralCardsVellQO(int amount) {
    SetGeneralCardsVellQO(DeviceKind::Aircraft, amount);
  }
  static void SetWingmanGeneralCardsVellQO(int amount) { SetGeneralCardsVellQO(DeviceKind::Wingman, amount); }
  static void SetWingGeneralCardsVellQO(int amount) { SetGeneralCardsVellQO(DeviceKind::Wing, amount); }
};

}  // namespace korvane::save
