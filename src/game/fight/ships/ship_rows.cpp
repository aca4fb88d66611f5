/*
 * Holds one constant row for each ship and answers which bonus a rank brings. Of finds the row by
 * its type; BonusAt first settles the ranks at which all ships gain the same, then looks the
 * others up in the row. The table is built at compile time, so the rows that Of hands out by
 * reference last as long as the program.
 */
#include "game/fight/ships/ship_rows.h"

#include <algorithm>
#include <stdexcept>

namespace korvane {
namespace {

using Kind = RankBonus::Kind;
using enum AircraftTypeEnum;
using enum SkillDefence;

constexpr RankBonus kLife{Kind::Life, 1};
constexpr RankBonus kUse{Kind::SkillUse, 1};
constexpr RankBonus kTime{Kind::SkillTime, 1};
constexpr RankBonus kPower{Kind::SkillPower, 0.5f};

constexpr RankBonus Main(float fraction) {
  return {Kind::MainPower, fraction};
}

constexpr RankBonus Second(float fraction) {
  return {Kind::SecondPower, fraction};
}

// Negative in the table, where a bonus takes seconds off.
constexpr RankBonus Cooldown(float seconds) {
  return {Kind::Cooldown, seconds};
}

// clang-format off
constexpr ShipRow kShips[] = {
  //                                 B            A             SS            X1           X2            X3             X4
  {BataFD,        SlowDown,      8, {kTime,       Main(0.15f),  kLife,        kTime,       Main(0.1f),   Second(0.05f), Main(0.05f)}},
  {SkyWraith,     Shield,        3, {kTime,       Main(0.15f),  Cooldown(-3), kTime,       Main(0.1f),   Second(0.05f), Cooldown(-3)}},
  {FuryOfAres,    SlowDown,      0, {kTime,       kLife,        Main(0.2f),   kTime,       Main(0.05f),  Second(0.05f), Main(0.05f)}},
  {MacBird,       SlowDown,      1, {kTime,       kLife,        Cooldown(-4), kTime,       Main(0.05f),  Second(0.05f), Cooldown(-2)}},
  {TwilightX,     Shield,        0, {kTime,       kLife,        Main(0.3f),   kTime,       Main(0.05f),  Second(0.05f), Second(0.05f)}},
  {StarBomb,      Shield,        1, {kLife,       Cooldown(-3), Main(0.25f),  Main(0.05f), Cooldown(-2), Second(0.05f), Second(0.05f)}},
  {IceShard,      SlowDown,      0, {Main(0.15f), kLife,        Cooldown(-4), Main(0.05f), Main(0.05f),  Second(0.05f), Cooldown(-2)}},
  {ThunderBolt,   Shield,        0, {kLife,       Main(0.2f),   Second(0.2f), Main(0.05f), Main(0.05f),  Second(0.05f), Second(0.1f)}},
  {AtomicBlaster, FixedSlowDown, 0, {kLife,       kUse,         Main(0.2f),   Main(0.05f), kPower,       Second(0.05f), Second(0.05f)}, true},
  {SawBlade,      None,          0, {kLife,       Cooldown(-4), Second(0.2f), Main(0.05f), Cooldown(-2), Second(0.05f), Second(0.1f)}},
};
// clang-format on

constexpr std::array kOwnRanks = {Rank::B, Rank::A, Rank::SS, Rank::X1, Rank::X2, Rank::X3, Rank::X4};

}  // namespace

const ShipRow& ShipRow::Of(AircraftTypeEnum type) {
  const ShipRow* row = std::ranges::find(kShips, type, &ShipRow::type);
  // A missing type yields the end pointer, which must not be read, hence the throw before the
  // return.
  if (row == std::end(kShips)) throw std::out_of_range("There is no ship " + Device(type).Name());
  return *row;
}

RankBonus ShipRow::BonusAt(Rank rank) const {
  switch (rank) {
    case Rank::SSS:
      return kUse;
    case Rank::X:
      return {Kind::UltimateShield};
    case Rank::X5:
      return kPower;
    case Rank::X6:
      return {Kind::UltimateShieldTime, -20};
    default:
      break;
  }
  // The position in kOwnRanks is also the position in ownBonuses, so the two orders must change
  // together. X1 stands at 3, which for StarBomb is Main(0.05f). A rank in neither place, such as
  // C, gets Kind::None with an amount of 0.
  const auto own = std::ranges::find(kOwnRanks, rank);
  return own == kOwnRanks.end() ? RankBonus{} : ownBonuses[own - kOwnRanks.begin()];
}

}  // namespace korvane
