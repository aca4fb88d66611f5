// The names, descriptions and icons of devices, skills, engines and gifts, for every screen that shows one.
// Texts are in the current language. A type that does not exist gives a fixed English text, not an error.
#pragma once

#include <string>
#include <string_view>

#include "core/base_engine.h"
#include "core/device_looks.h"
#include "core/device_types.h"
#include "core/save/event_types.h"
#include "core/save/wallet.h"

namespace korvane {

struct HangarValue {
  // The backgrounds of a row in the selection popups.
  static constexpr std::string_view HangarNormalBGName = DeviceLooks::kNormalBG;
  static constexpr std::string_view HangarSelectedBGName = DeviceLooks::kSelectedBG;
  static constexpr std::string_view HangarDisableBGName = DeviceLooks::kDisableBG;

  static std::string DeviceName(Device device);
  static std::string AircraftNames(AircraftId type) { return DeviceName(type); }
  static std::string WingmanNames(WingmanId type) { return DeviceName(type); }
  static std::string WingNames(WingId type) { return DeviceName(type); }

  static std::string DeviceDescription(Device device);
  static std::string AircraftDescriptions(AircraftId type) { return DeviceDescription(type); }
  static std::string WingmanDescriptions(WingmanId type) { return DeviceDescription(type); }
  static std::string WingDescriptions(WingId type) { return DeviceDescription(type); }

  // A ship keeps the look of rank X at the ranks above it.
  static std::string DeviceIconSpriteName(Device device, int rank);
  static std::string AircraftIconSpriteName(AircraftId type, int rank) {
    return DeviceIconSpriteName(type, rank);
  }
  static std::string WingmanIconSpriteName(WingmanId type, int rank) {
    return DeviceIconSpriteName(type, rank);
  }
  static std::string WingIconSpriteName(WingId type, int rank) { return DeviceIconSpriteName(type, rank); }

  // Three times the icon's size.
  static std::string DevicePortraitSpriteName(Device device, Rank rank);

  // Type 0 stands for the kind's general cards.
  static std::string CardName(Device device);
  // "30 Sky Wraith Cards", "1 Universal Ship Card".
  static std::string AmountOfCards(std::int64_t amount, Device device);
  static std::string CardSpriteName(Device device);

  static std::string WingmanIconWithBorderSpriteName(WingmanId type);
  static std::string RankSpriteName(Rank rank);
  // These two throw for what has no icon: a price in money, an engine, a name that is no gift type.
  static std::string BuyResourceSpriteName(BuyType currency);
  static std::string ItemSpriteName(std::string_view giftType);

  static std::string SkillNames(int index);
  static std::string SkillSpriteName(int index);
  static std::string EventItemName(EventItemType type);
  // The term of that name, which counted texts take as a noun; empty for another type.
  static std::string_view EventItemTerm(EventItemType type);
  static std::string GetUnlockDeviceNotify(std::string_view deviceName);

  static std::string EngineName(std::string_view id);
  static std::string EngineStatName(EngineTypeEnum type);
  static std::string EngineStatSpriteName(EngineTypeEnum type);
  static std::string EnginePassiveDes(const BaseEngine& engine);
  static std::string GetEnginePassiveValue(const BaseEngine& engine);
  static int GetEngineStarStatPercent(const BaseEngine& engine);
};

}  // namespace korvane
