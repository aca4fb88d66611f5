// What a boss that fights from a phase table does in each phase: the entries that its table raised and the
// guns that fired. `watch attacks` starts watching the boss in the scene, and `check attacks` lists what
// each phase did and fails where a phase was never reached, an entry of a phase never attacked, or a gun
// that the table hands to other phases went on firing well after the last of them ended.
#include <fmt/core.h>

#include <map>
#include <memory>
#include <set>

#include "drive/script.h"
#include "drive/selector.h"
#include "engine/base/strings.h"
#include "engine/content/schema.h"
#include "engine/scene/timers.h"
#include "engine/shot/shot_pattern.h"
#include "game/bosses/phases/phase_engine.h"
#include "game/fight/shots/ubh_shot_ctrl.h"

namespace drive {
namespace {

using namespace korvane;

// An attack that began just before its phase ended may still finish its volley.
constexpr float kWindDownSeconds = 6;

class AttackWatch {
 public:
  explicit AttackWatch(Ref<PhaseEngine> watched);
  ~AttackWatch();

  // Prints what each phase did; gives what went wrong.
  std::vector<std::string> Report() const;

 private:
  struct Phase {
    // The entries in the table's order, with how often each was raised.
    std::vector<std::pair<std::string, int>> entries;
    // The guns that the entries' bullet data name.
    std::set<std::string> tableGuns;
    // Each gun that fired in the phase, with the last scaled second that it did.
    std::map<std::string, float> lastFired;
    // Scaled seconds, the first phase's from the start of the watch; below 0 while the phase has not begun.
    float start = -1;
  };

  template <class Row>
  void ReadTable(std::vector<Row>& table);
  void ListenToEntry(PhaseEntry& entry, int phase);
  void ListenToGuns();
  // Follows the phase, and notes the guns whose shot routines run.
  void Look();
  void Fired(const std::string& gun);
  std::string GunName(const Object& gun) const;
  float Now() const { return Time::Now(TimeKind::Scaled); }
  std::vector<std::string> GunsOutlivingTheirPhases() const;

  Ref<PhaseEngine> boss;
  std::vector<Phase> phases;
  std::vector<Subscription> subscriptions;
  int phaseNow = -1;
};

// The watch of the script's current boss.
std::unique_ptr<AttackWatch> watch;

AttackWatch::AttackWatch(Ref<PhaseEngine> watched) : boss(watched) {
  const ClassInfo& type = boss->Class();
  const FieldInfo* field = type.FindField("phaseData");
  void* table = field ? field->In(dynamic_cast<void*>(boss.Get())) : nullptr;
  if (field && field->type == &schema::kTypeOf<std::vector<PhaseDataChangeTime>>) {
    ReadTable(*static_cast<std::vector<PhaseDataChangeTime>*>(table));
  } else if (field && field->type == &schema::kTypeOf<std::vector<PhaseData>>) {
    ReadTable(*static_cast<std::vector<PhaseData>*>(table));
  } else {
    throw Failure(fmt::format("{} has no phase table", boss->object->Path()));
  }
  ListenToGuns();
  Look();
  subscriptions.push_back(EveryFrame(boss, [this] { Look(); }));
}

AttackWatch::~AttackWatch() {
  for (Subscription& subscription : subscriptions)
    subscription.Cancel();
}

template <class Row>
void AttackWatch::ReadTable(std::vector<Row>& table) {
  phases.resize(table.size());
  for (size_t index = 0; index < table.size(); ++index) {
    for (PhaseEntry& entry : table[index].listActionInPhase)
      ListenToEntry(entry, static_cast<int>(index));
    for (PhaseEntry& entry : table[index].listActionOverride.actionInOverride)
      ListenToEntry(entry, static_cast<int>(index));
  }
}

void AttackWatch::ListenToEntry(PhaseEntry& entry, int phase) {
  Phase& row = phases.at(phase);
  const size_t slot = row.entries.size();
  row.entries.emplace_back(entry.name, 0);
  subscriptions.push_back(
      entry.action.Add(boss, [this, phase, slot] { ++phases.at(phase).entries.at(slot).second; }));
  for (const BulletData& data : entry.bulletData) {
    if (!data.bulletInfo) continue;
    row.tableGuns.insert(GunName(*data.bulletInfo->object));
    for (const UbhShotCtrl::ShotInfo& shot : data.bulletInfo->m_shotList)
      if (shot.m_shotObj) row.tableGuns.insert(GunName(*shot.m_shotObj->object));
  }
}

// A gun is a controller, which fires while its shot routine runs and at the end of each run, or a pattern
// that fires by itself.
void AttackWatch::ListenToGuns() {
  const Object& body = *boss->object;
  for (const Ref<ShotPattern>& pattern : body.GetComponentsInChildren<ShotPattern>(Inactive::Include)) {
    subscriptions.push_back(
        pattern->fired.Add(boss, [this, gun = GunName(*pattern->object)] { Fired(gun); }));
  }
  for (const Ref<UbhShotCtrl>& gun : body.GetComponentsInChildren<UbhShotCtrl>(Inactive::Include)) {
    subscriptions.push_back(gun->m_shotRoutineFinishedCallbackEvents.Add(
        boss, [this, name = GunName(*gun->object)] { Fired(name); }));
  }
}

void AttackWatch::Look() {
  if (boss->phase != phaseNow && boss->phase >= 0 && boss->phase < std::ssize(phases)) {
    phaseNow = boss->phase;
    phases.at(phaseNow).start = Now();
  }
  for (const Ref<UbhShotCtrl>& gun : boss->object->GetComponentsInChildren<UbhShotCtrl>())
    if (gun->shooting()) Fired(GunName(*gun->object));
}

void AttackWatch::Fired(const std::string& gun) {
  if (phaseNow >= 0) phases.at(phaseNow).lastFired[gun] = Now();
}

std::string AttackWatch::GunName(const Object& gun) const {
  const std::string path = gun.Path();
  const std::string root = boss->object->Path() + "/";
  return path.starts_with(root) ? path.substr(root.size()) : path;
}

std::vector<std::string> AttackWatch::GunsOutlivingTheirPhases() const {
  std::set<std::string> tableGuns;
  for (const Phase& phase : phases)
    tableGuns.insert(phase.tableGuns.begin(), phase.tableGuns.end());
  std::vector<std::string> faults;
  for (size_t index = 0; index < phases.size(); ++index) {
    const Phase& phase = phases[index];
    for (const auto& [gun, last] : phase.lastFired) {
      if (!tableGuns.contains(gun) || phase.tableGuns.contains(gun)) continue;
      if (last < phase.start + kWindDownSeconds) continue;
      faults.push_back(fmt::format("{} still fired {:.1f} s into phase {}, which does not use it", gun,
                                   last - phase.start, index));
    }
  }
  return faults;
}

std::vector<std::string> AttackWatch::Report() const {
  std::vector<std::string> faults;
  for (size_t index = 0; index < phases.size(); ++index) {
    const Phase& phase = phases[index];
    if (phase.start < 0) {
      faults.push_back(fmt::format("phase {} was never reached", index));
      continue;
    }
    std::vector<std::string> raised;
    for (const auto& [name, times] : phase.entries) {
      raised.push_back(fmt::format("{} x{}", name, times));
      if (times == 0) faults.push_back(fmt::format("phase {} never attacked with {}", index, name));
    }
    std::vector<std::string> guns;
    for (const auto& [gun, last] : phase.lastFired)
      guns.push_back(fmt::format("{} (last at {:.1f} s)", gun, last - phase.start));
    fmt::print("phase {} from {:.1f} s: {}\n", index, phase.start, Join(raised, ", "));
    fmt::print("  guns that fired: {}\n", Join(guns, ", "));
  }
  std::ranges::move(GunsOutlivingTheirPhases(), std::back_inserter(faults));
  return faults;
}

// "watch attacks", once the boss is in the scene.
COMMAND("watch", [](Script&, Words& words) {
  if (words.Next() != "attacks") throw Failure("expected watch attacks");
  watch.reset();
  watch = std::make_unique<AttackWatch>(SelectOne("@PhaseEngine")->GetComponent<PhaseEngine>());
});

// "check attacks": lists what each phase did, and fails on what went wrong.
COMMAND("check", [](Script&, Words& words) {
  if (words.Next() != "attacks") throw Failure("expected check attacks");
  if (!watch) throw Failure("check attacks needs a watch attacks first");
  const std::vector<std::string> faults = watch->Report();
  if (!faults.empty()) throw Failure(Join(faults, "; "));
});

}  // namespace
}  // namespace drive
