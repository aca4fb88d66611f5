/*
 * Builds the list of talents once, as data with small functions in it, and counts how often a run
 * has taken each. A talent's index in that list is its identity: Draw returns indices, Take
 * expects one, and the counts are kept by them. MayOffer decides what Draw may pick from, by the
 * counts, the limits, the level before and the local player's present state. The list outlives any
 * one level, so its functions look up the scene and are handed the player when they are called,
 * and hold on to neither.
 */
#include "meta/endless/talents.h"

#include "engine/base/random.h"
#include "engine/text/localization.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/main_scene.h"
#include "game/fight/player_init.h"
#include "game/fight/ships/aircraft.h"
#include "game/fight/wingmen/wingman.h"
#include "game/fight/wings/wing.h"

namespace korvane {
namespace {

constexpr int kPowerLevels = 15;
constexpr int kBoostPercent = 10;
// The ship's methods take the fraction, 0.1, while the text of Talent16 names the per cent, 10.
// Deriving one from the other keeps them in step.
constexpr float kBoost = kBoostPercent / 100.f;
// Each entry makes one level of every drop, in this order: a fourth number would add a fourth
// talent to each.
constexpr float kDropSeconds[] = {120, 90, 60};

bool HasWingman(const PlayerInit& player) {
  return !player.Wingmen().empty();
}

bool HasWing(const PlayerInit& player) {
  return bool(player.wing);
}

// The trades below take a life, so one must be left over: with 2 lives the player keeps 1, and
// with 1 no trade is offered.
bool HasLifeToSpare(const PlayerInit& player) {
  return player.Life() > 1;
}

void BoostWingmen(PlayerInit& player) {
  for (const Ref<Wingman>& wingman : player.Wingmen())
    wingman->AddPowerLevel(kPowerLevels);
}

void BoostFirepower(PlayerInit& player) {
  player.aircraft->ChangeMainWeaponPowerPercent(kBoost);
  player.aircraft->ChangeSecondWeaponPowerPercent(kBoost);
}

void TradeLifeForShipSkill(PlayerInit& player) {
  player.aircraft->ChangeUsingSkillNumber(2);
  player.ChangeNumberLife(-1);
}

// Tests neither the wing nor the lives itself; the talent's suits asks for both before it is
// offered.
void TradeLifeForWingSkill(PlayerInit& player) {
  player.wing->ChangeUsingSkillNumber(2);
  player.ChangeNumberLife(-1);
}

struct Drop {
  const char* icon;
  const char* term;
  // Pointers to members let the constant table name a field and a method of the scene while no
  // scene exists.
  float MainScene::* period;
  void (MainScene::*start)();
};

constexpr Drop kDrops[] = {
    {"Talent11", "endless_hommingmissile", &MainScene::timeHommingMissile,
     &MainScene::DropItemHommingMissile},
    {"Talent12", "endless_laser", &MainScene::timeLaser, &MainScene::DropItemLaser},
    {"Talent13", "endless_wavecutter", &MainScene::timeWaveCutter, &MainScene::DropItemWaveCutter},
    {"Talent14", "endless_bomb", &MainScene::timeBomb, &MainScene::DropItemBomb},
};

// Three levels, each of which drops the item more often.
void AddDropLevels(std::vector<Talent>& talents, const Drop& drop) {
  for (int level = 0; level < std::ssize(kDropSeconds); ++level) {
    // Copies drop and level, because the stored function is called long after the loop and the
    // reference are gone.
    const auto apply = [drop, level](PlayerInit&) {
      MainScene& scene = *MainScene::Instance();
      // The period goes in before the start, so that the start finds this level's seconds.
      scene.*drop.period = kDropSeconds[level];
      (scene.*drop.start)();
    };
    Talent talent{
        .icon = drop.icon, .term = drop.term, .apply = apply, .limit = 1, .amount = kDropSeconds[level]};
    if (level > 0) {
      // Before the push, the last place is that of the level just added. The first drop's levels
      // stand at 8, 9 and 10, so 9 follows 8 and 10 follows 9. These are places in the whole list:
      // a talent inserted ahead of them afterwards would make them point at the wrong one.
      talent.follows = std::ssize(talents) - 1;
      talent.titleSuffix = " + " + std::to_string(level);
    }
    talents.push_back(talent);
  }
}

Talent Ammunition(const char* icon, const char* term, bool MainScene::* isOn, float MainScene::* chance,
                  float percent) {
  const auto apply = [=](PlayerInit&) {
    MainScene& scene = *MainScene::Instance();
    scene.*isOn = true;
    scene.*chance += percent;
  };
  // Read from the scene when asked, not stored. Each taking adds to the chance: from 0, freeze
  // ammo goes to 5 and then 10, critical ammo to 2.5 and then 5.
  const auto total = [chance] { return *MainScene::Instance().*chance; };
  return {.icon = icon, .term = term, .apply = apply, .limit = 2, .amount = percent, .total = total};
}

// A talent without a limit can come back as long as it suits: the trades of a life do so until
// only one life is left.
std::vector<Talent> ListTalents() {
  std::vector<Talent> talents = {
      {.icon = "Talent1",
       .term = "endless_aircraft_boost",
       .apply = [](PlayerInit& player) { player.aircraft->AddMainWeaponPowerLevel(kPowerLevels, false); },
       .limit = 2},
      {.icon = "Talent2",
       .term = "endless_drone_boost",
       .apply = BoostWingmen,
       .limit = 2,
       .suits = HasWingman},
      {.icon = "Talent3",
       .term = "endless_wing_boost",
       .apply = [](PlayerInit& player) { player.wing->AddPowerLevel(kPowerLevels); },
       .limit = 2,
       .suits = HasWing},
      {.icon = "Talent4",
       .term = "endless_health_boost",
       .apply = [](PlayerInit& player) { player.ChangeNumberLife(1); }},
      {.icon = "Talent5",
       .term = "endless_attack_speed_boost",
       .apply = [](PlayerInit& player) { player.aircraft->ChangeMainWeaponSpeedGunPercentForever(kBoost); },
       .limit = 3},
      {.icon = "Talent6",
       .term = "endless_aircraft_skill_boost",
       .apply = [](PlayerInit& player) { player.aircraft->ChangeUsingSkillNumber(1); }},
      {.icon = "Talent7",
       .term = "endless_wing_skill_boost",
       .apply = [](PlayerInit& player) { player.wing->ChangeUsingSkillNumber(1); },
       .suits = HasWing},
      {.icon = "Talent8",
       .term = "endless_aircraft_super_skill_boost",
       .apply = TradeLifeForShipSkill,
       .suits = HasLifeToSpare},
  };
  for (const Drop& drop : kDrops)
    AddDropLevels(talents, drop);
  talents.insert(
      talents.end(),
      {{.icon = "Talent9",
        .term = "endless_wing_super_skill_boost",
        .apply = TradeLifeForWingSkill,
        .suits = [](const PlayerInit& player) { return HasWing(player) && HasLifeToSpare(player); }},
       {.icon = "Talent16",
        .term = "endless_firepower_boost",
        .apply = BoostFirepower,
        .limit = 3,
        .amount = kBoostPercent},
       Ammunition("Talent17", "endless_freeze_ammo_boost", &MainScene::isFreezeAmmo,
                  &MainScene::percentFreezeAmmo, 5),
       Ammunition("Talent18", "endless_flame_ammo_boost", &MainScene::isFlameAmmo,
                  &MainScene::percentFlameAmmo, 5),
       Ammunition("Talent19", "endless_critical_ammo_boost", &MainScene::isCriticalAmmo,
                  &MainScene::percentCriticalAmmo, 2.5f)});
  return talents;
}

std::string WithAmount(const std::string& term, float amount) {
  return Localize(term, {{"time", amount}, {"percent", amount}});
}

}  // namespace

USES_ASSETS("sprite", "Talent{1..9}", "Talent{11..14}", "Talent{16..19}");
USES_ASSETS("term", "endless_{aircraft,drone,wing,health,attack_speed,firepower}_boost{,_descreption,_toast}",
            "endless_{aircraft,wing}_{,super_}skill_boost{,_descreption,_toast}",
            "endless_{freeze,flame,critical}_ammo_boost{,_descreption,_toast}",
            "endless_{hommingmissile,laser,wavecutter,bomb}{,_descreption,_toast}");

const std::vector<Talent>& Talent::All() {
  static const std::vector<Talent> talents = ListTalents();
  return talents;
}

std::string Talent::Title() const {
  return Localize(term) + titleSuffix;
}

std::string Talent::Description() const {
  return WithAmount(term + "_descreption", amount);
}

// To be asked after Take where there is a total, since the sum includes this taking only once it
// has been applied.
std::string Talent::Toast() const {
  return "\n" + WithAmount(term + "_toast", total ? total() : amount);
}

// Of a drop's levels, at most one is open at a time. At first it is the 120 second one; once
// taken, its count of 1 meets its limit of 1, and the 90 second one, which follows it, opens. The
// player is asked anew on each call, as lives change during a run.
bool TalentsTaken::MayOffer(int index) const {
  const Talent& talent = Talent::All().at(index);
  if (talent.limit && times.at(index) >= *talent.limit) return false;
  if (talent.follows && times.at(*talent.follows) == 0) return false;
  return !talent.suits || talent.suits(*AllPlayerManager::LocalPlayer());
}

std::vector<int> TalentsTaken::Draw(int count) const {
  std::vector<int> open;
  for (int talent = 0; talent < std::ssize(times); ++talent) {
    if (MayOffer(talent)) open.push_back(talent);
  }
  std::vector<int> drawn;
  while (std::ssize(drawn) < count && !open.empty()) {
    drawn.push_back(Random::Pick(open));
    // Taking the pick out of the open ones keeps it from coming twice, and ends the loop when they
    // run out: with 2 open and 3 asked for, 2 are returned.
    std::erase(open, drawn.back());
  }
  return drawn;
}

// Doesn't ask MayOffer: the index should come from a fresh Draw, as the wing talents use the wing
// without testing for it. An index outside the list throws before anything has changed.
void TalentsTaken::Take(int talent) {
  ++times.at(talent);
  Talent::All().at(talent).apply(*AllPlayerManager::LocalPlayer());
}

}  // namespace korvane
