// The things that the player flies and fits: aircraft, wingmen (drones, on screen), wings and engines. The
// members' names are parts of stored keys, so none may be respelt.
#pragma once

#include <string>
#include <vector>

#include "engine/base/enum_names.h"

namespace korvane {

NAMED_ENUM(AircraftTypeEnum, BataFD = 1, SkyWraith, FuryOfAres, CandyPine, RadiantStar, MacBird, TwilightX,
           StarBomb, IceShard, ThunderBolt, AtomicBlaster, SawBlade);
NAMED_ENUM(WingmanTypeEnum, None, GatlingGun, AutoGatlingGun, Lazer, DoubleGalting, HomingMissile, Splasher,
           LightningBlade, Calamity, Salvation);
NAMED_ENUM(WingTypeEnum, None, WingOfJustice, WingOfRedemption, WingOfResolution, WingOfDestruction,
           WingOfGrace);
NAMED_ENUM(Rank, C = 1, B, A, S, SS, SSS, X, X1, X2, X3, X4, X5, X6);

NAMED_ENUM(EngineTypeEnum, MainGunDamage = 1, SecondGunDamage, ActiveSkillDamage, EquipmentDropChance,
           ItemDropChance, GoldDropChance);
NAMED_ENUM(EngineRarity, Common = 1, Uncommon, Rare, Epic, Legendary);

// Two aircraft have numbers and table rows, but are never offered to the player.
constexpr bool IsFlyable(AircraftTypeEnum type) {
  return type != AircraftTypeEnum::CandyPine && type != AircraftTypeEnum::RadiantStar;
}

// Numbered as the server numbers them.
NAMED_ENUM(DeviceKind, Aircraft = 1, Wingman, Wing);

// One aircraft, wingman or wing type, for code that treats the three kinds alike.
struct Device {
  constexpr Device(DeviceKind kind, int type) : kind(kind), type(type) {}
  constexpr Device(AircraftTypeEnum type) : Device(DeviceKind::Aircraft, engine::ToInt(type)) {}
  constexpr Device(WingmanTypeEnum type) : Device(DeviceKind::Wingman, engine::ToInt(type)) {}
  constexpr Device(WingTypeEnum type) : Device(DeviceKind::Wing, engine::ToInt(type)) {}

  // Types run from 1 to Count.
  static int Count(DeviceKind kind);
  static std::vector<Device> All(DeviceKind kind);

  // The enumeration member's name, or the number where there is no such member.
  std::string Name() const;

  bool operator==(const Device&) const = default;

  DeviceKind kind;
  int type;
};

// A parameter that takes a device of one kind, as its enumeration member or as its number.
template <DeviceKind kKind, class Type>
struct DeviceOfKind : Device {
  constexpr DeviceOfKind(Type type) : Device(type) {}
  constexpr DeviceOfKind(int type) : Device(kKind, type) {}
};

using AircraftId = DeviceOfKind<DeviceKind::Aircraft, AircraftTypeEnum>;
using WingmanId = DeviceOfKind<DeviceKind::Wingman, WingmanTypeEnum>;
using WingId = DeviceOfKind<DeviceKind::Wing, WingTypeEnum>;

}  // namespace korvane
