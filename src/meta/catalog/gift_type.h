// The kinds of gift that tables and the server's event records name. Tables spell a gift by its member name;
// the server sends its number, so new members go at the end. The number in a card's name is a device type.
#pragma once

#include <string_view>

#include "engine/base/enum_names.h"

namespace korvane {

// The order is part of the data, not a matter of taste: Aircraft10Card stands after Energy, away
// from the other aircraft. Sorting the list by kind, or adding a card beside its relatives, would
// change the number of each member after it, and the server's numbers would then mean other gifts.
NAMED_ENUM(ItemInfoEnumType, Gold, Gold1, Gold2, Gold3, Gem, Life, ActiveSkill, PowerUp, AircraftGeneralCard,
           Aircraft1Card, Aircraft2Card, Aircraft3Card, Aircraft6Card, Aircraft7Card, Aircraft8Card,
           Aircraft9Card, DroneGeneralCard, Drone1Card, Drone2Card, Drone3Card, Drone4Card, Drone5Card,
           Drone6Card, BoxCard, BoxCard1, BoxCard2, BoxCard3, BoxCard4, HalloweenCandy, XMasBell,
           WingGeneralCard, Wing1Card, Wing2Card, Wing3Card, Energy, Aircraft10Card, Drone7Card, Wing4Card,
           Aircraft11Card, Wing5Card, Drone8Card, Drone9Card, EngineItem, Aircraft12Card);

// The same names as text, for code that compares or looks up a gift by its spelling. Each
// constant's text equals its own name and that of an enum member, and nothing here checks this, so
// a new gift needs an entry in both lists. The views point at string literals, which last as long
// as the program.
struct ItemInfoStringType {
  static constexpr std::string_view Gold = "Gold";
  static constexpr std::string_view Gold1 = "Gold1";
  static constexpr std::string_view Gold2 = "Gold2";
  static constexpr std::string_view Gold3 = "Gold3";
  static constexpr std::string_view Gem = "Gem";
  static constexpr std::string_view Life = "Life";
  static constexpr std::string_view ActiveSkill = "ActiveSkill";
  static constexpr std::string_view PowerUp = "PowerUp";
  // A general card belongs to a kind and not to one device, so its name has no number. The
  // hangar's names and sprites treat it as device type 0.
  static constexpr std::string_view AircraftGeneralCard = "AircraftGeneralCard";
  static constexpr std::string_view Aircraft1Card = "Aircraft1Card";
  static constexpr std::string_view Aircraft2Card = "Aircraft2Card";
  static constexpr std::string_view Aircraft3Card = "Aircraft3Card";
  // The numbers go from 3 to 6, as there is no gift for an aircraft 4 or 5. Code that loops over
  // aircraft types can't assume that each has a card here.
  static constexpr std::string_view Aircraft6Card = "Aircraft6Card";
  static constexpr std::string_view Aircraft7Card = "Aircraft7Card";
  static constexpr std::string_view Aircraft8Card = "Aircraft8Card";
  static constexpr std::string_view Aircraft9Card = "Aircraft9Card";
  static constexpr std::string_view DroneGeneralCard = "DroneGeneralCard";
  static constexpr std::string_view Drone1Card = "Drone1Card";
  static constexpr std::string_view Drone2Card = "Drone2Card";
  static constexpr std::string_view Drone3Card = "Drone3Card";
  static constexpr std::string_view Drone4Card = "Drone4Card";
  static constexpr std::string_view Drone5Card = "Drone5Card";
  static constexpr std::string_view Drone6Card = "Drone6Card";
  // The hangar shows the same sprite for all five box cards.
  static constexpr std::string_view BoxCard = "BoxCard";
  static constexpr std::string_view BoxCard1 = "BoxCard1";
  static constexpr std::string_view BoxCard2 = "BoxCard2";
  static constexpr std::string_view BoxCard3 = "BoxCard3";
  static constexpr std::string_view BoxCard4 = "BoxCard4";
  static constexpr std::string_view HalloweenCandy = "HalloweenCandy";
  static constexpr std::string_view XMasBell = "XMasBell";
  static constexpr std::string_view WingGeneralCard = "WingGeneralCard";
  static constexpr std::string_view Wing1Card = "Wing1Card";
  static constexpr std::string_view Wing2Card = "Wing2Card";
  static constexpr std::string_view Wing3Card = "Wing3Card";
  static constexpr std::string_view Energy = "Energy";
  // From here on the kinds are mixed, in the same order as the enum.
  static constexpr std::string_view Aircraft10Card = "Aircraft10Card";
  static constexpr std::string_view Drone7Card = "Drone7Card";
  static constexpr std::string_view Wing4Card = "Wing4Card";
  static constexpr std::string_view Aircraft11Card = "Aircraft11Card";
  static constexpr std::string_view Wing5Card = "Wing5Card";
  static constexpr std::string_view Drone8Card = "Drone8Card";
  static constexpr std::string_view Drone9Card = "Drone9Card";
  static constexpr std::string_view EngineItem = "EngineItem";
  static constexpr std::string_view Aircraft12Card = "Aircraft12Card";
};

}  // namespace korvane
