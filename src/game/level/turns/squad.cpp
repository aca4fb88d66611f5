/*
 * Expands a short description into the one-enemy groups that the base turn works from. OnCreated
 * first makes the mirrored twin, then fills listMiniTurn from Groups, and only then lets the base
 * class set up. SetDataToEnemy adds to each member what a group cannot hold, and OnFrame sways
 * those that have come to rest. CheckContent builds the same groups beforehand, so that bad
 * content shows up as a ContentError.
 */
#include "game/level/turns/squad.h"

#include <charconv>
#include <glm/gtc/constants.hpp>

#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/wave_manager.h"

namespace korvane {
namespace {

using Trigger = PointAndAction::Trigger;

constexpr int kPastEveryWaypoint = 1000;
constexpr int kMillisecondsPerSecond = 1000;
constexpr float kSwaySeconds = 5;
constexpr std::string_view kDropAction = "DropItem";
constexpr std::string_view kRageAction = "Rage";

// How a moment is written; "#" stands for a number, which is multiplied by x.
struct Moment {
  std::string_view form;
  Trigger trigger;
  int x = 0;
};

constexpr Moment kMoments[] = {
    {"start", Trigger::Started},
    {"death", Trigger::DeadByPlayer},
    {"timeout", Trigger::TimeOut},
    {"end", Trigger::Point, kPastEveryWaypoint},
    {"queue", Trigger::PointFromEnd},
    {"#", Trigger::Point, 1},
    {"every #", Trigger::EveryPoint, 1},
    {"index + #", Trigger::PointFromIndex, 1},
    {"#s", Trigger::AfterMilliseconds, kMillisecondsPerSecond},
};

// Replaces the first run of digits by "#" and looks the result up, so the spelling must match
// exactly. "every 3" becomes "every #" with 3, and "2s" becomes "#s" with 2 * 1000 = 2000. Without
// digits the number stays 1, which leaves "end" its 1000. "1.5s" becomes "#.5s", which is no known
// form, and throws.
PointAndAction ParseBinding(std::string_view written, std::string_view action) {
  std::string form(written);
  int number = 1;
  if (const size_t digits = written.find_first_of("0123456789"); digits != written.npos) {
    const char* end = std::from_chars(&written[digits], written.data() + written.size(), number).ptr;
    form.replace(digits, end - &written[digits], "#");
  }
  const Moment* moment = std::ranges::find(kMoments, form, &Moment::form);
  if (moment == std::end(kMoments)) throw ContentError("unknown moment \"" + std::string(written) + "\"");
  return {std::string(PointAndAction::listType[ToInt(moment->trigger)]), moment->x * number,
          std::string(action)};
}

bool Shoots(std::string_view action) {
  return action.find("Shoot") != action.npos;
}

}  // namespace

std::vector<MiniTurnLevelInGame> Squad::Groups() const {
  const std::vector<Vec2> places = formation.Places();
  std::vector<MiniTurnLevelInGame> groups(Size());
  for (int i = 0; i < Size(); ++i) {
    MiniTurnLevelInGame& group = groups[i];
    // Two templates and five members give the first, second, first, second, first. The list must
    // not be empty, as its size is the divisor.
    group.enemyPrefab = enemy.at(i % enemy.size());
    group.properties = properties;
    group.pointAndAction = Bindings(group.enemyPrefab, i);
    group.newSpeed = newSpeed;
    group.timePauseAction = pause;
    group.newPath = then;
    group.posStartPathNew = {Mirrored(thenAt), 0};
    group.enemyStartByNumber = false;
    group.enemyStartByPosition = true;
    // The sum is mirrored as a whole, about x = 0: a path start of (2, 6), an offset of (1, 0) and
    // a place of (0.5, 0) give (3.5, 6), or (-3.5, 6) when mirrored.
    group.startPosition = {Mirrored(PathStart() + offset + (places.empty() ? Vec2(0) : places.at(i)))};
  }
  return groups;
}

void Squad::OnCreated() {
  // The flag is cleared before the copy is made, so the copy does not make a twin of its own, and
  // so on without end.
  if (std::exchange(twin, false)) AddTwin();
  listMiniTurn = Groups();
  TurnDesignOrlenda1::OnCreated();
}

void Squad::OnFrame() {
  if (sway == Vec2(0)) return;
  const float phase = glm::two_pi<float>() * Time::Now() / kSwaySeconds;
  // The vertical swing runs at twice the pace of the sideways one, which draws a figure of eight
  // every 5 seconds. One swing serves all members, so they keep their formation.
  const Vec2 swing = sway * Vec2(std::sin(phase), std::sin(2 * phase));
  // Moving the members leaves the tree as it is.
  for (int i = 0; i < object->ChildCount(); ++i) {
    const Ref<Object> member = object->Child(i);
    const Ref<PathMover> mover = member->GetComponent<PathMover>();
    // Members still flying or paused belong to their mover, and moving them here would pull them
    // off their path.
    if (!mover || !mover->path || mover->IsMoving() || mover->IsPaused()) continue;
    const Vec3 place{mover->path->Waypoint(mover->path->WaypointCount() - 1) + swing, 0};
    // Steps no faster than the member flies, so one that has just arrived eases into the swing
    // instead of jumping to it.
    member->SetPosition(MoveTowards(member->Position(), place, mover->speed * Time::Delta()));
  }
}

void Squad::SetDataToEnemy(EnemyData& member, const MiniTurnLevelInGame& group, int spawnIndex) {
  TurnDesignOrlenda1::SetDataToEnemy(member, group, spawnIndex);
  member.mirrorPaths = mirror;
  // Content holds as many resting places as members.
  if (rest.count > 0) member.restingPlace = Mirrored(rest.Place(spawnIndex));
  const Ref<PathMover> mover = member.M_SplineMove();
  if (!mover) return;
  if (speed) mover->speed = *speed;
  // Written in both cases, since an enemy that is used again could still have the Fixed facing of
  // an upright squad.
  mover->facing = upright ? PathMover::Facing::Fixed : group.enemyPrefab.GetComponent<PathMover>()->facing;
}

int Squad::Size() const {
  // A formation outranks a rest, and a rest outranks count: no formation, a rest of 6 and a count
  // of 1 make 6 members.
  return formation.count > 0 ? formation.count : rest.count > 0 ? rest.count : count;
}

Vec2 Squad::PathStart() const {
  return path ? path.GetComponent<Path>()->Waypoint(0) : Vec2(0);
}

std::vector<PointAndAction> Squad::Bindings(const Template& member, int spawnIndex) const {
  std::vector<PointAndAction> bindings;
  for (const auto& [moment, actions] : on) {
    for (const std::string& action : actions) {
      // With shooters 3, members 0, 3 and 6 get the shooting actions, while the other actions go
      // to all.
      if (!Shoots(action) || spawnIndex % shooters == 0) bindings.push_back(ParseBinding(moment, action));
    }
  }
  const Ref<BaseEnemy> kind = member.GetComponent<BaseEnemy>();
  if (drops && kind && kind->GetActionByName(kDropAction))
    bindings.push_back(ParseBinding("death", kDropAction));
  // One that outstays its turn fires faster, so that a ship too weak to clear a wave is worn down.
  if (kind && kind->GetActionByName(kRageAction)) bindings.push_back(ParseBinding("timeout", kRageAction));
  return bindings;
}

void Squad::AddTwin() {
  // The copy stays inactive until mirror is set, because its OnCreated already works out mirrored
  // positions. The parent must carry the WaveManager, which has to be told of the added turn.
  const Ref<Object> copy = InstantiateInactive(object, object->Parent());
  const Ref<Squad> other = copy->GetComponent<Squad>();
  other->mirror = !mirror;
  copy->SetActive(true);
  object->Parent()->GetComponent<WaveManager>()->AddTurn(other);
}

void Squad::CheckContent() const {
  // Groups divides by the number of enemies and by shooters, so both are dealt with before it is
  // called below.
  if (enemy.empty()) return;
  if (Size() < 1 || shooters < 1) throw ContentError("count and shooters must be 1 or more");
  if (rest.count > 0 && rest.count != Size())
    throw ContentError("formation and rest must have the same count");
  if (then && !then.GetComponent<Path>()) throw ContentError(then.Name() + " is no path");
  // Building the groups also parses the moments. Member 0 passes the test for shooters whatever
  // their number, so a misspelt moment that has an action is found here.
  for (const MiniTurnLevelInGame& group : Groups())
    group.Check();
  for (const auto& [moment, actions] : on) {
    const auto changesPath = [](const std::string& action) {
      return action == "SetNextPath" || action == "ChangeToPathLoop";
    };
    const auto isStandard = [](const Template& member) {
      return bool(member.GetComponent<EnemyAction2017>());
    };
    if (!then && std::ranges::any_of(actions, changesPath) && std::ranges::any_of(enemy, isStandard)) {
      throw ContentError("a change of path needs `then`");
    }
  }
}

void Squad::Describe(Schema<Squad>& s) {
  s.Base<TurnDesignOrlenda1>();
  // The timings live in the base class; content writes them under these shorter names.
  s.Fields(FIELD(timeToBegin).Named("after"), FIELD(timeToNextEnemy).Named("every"),
           FIELD(timeToEnd).Named("timeout"));
  s.Fields(FIELD(enemy).Required(), FIELD(count), FIELD(formation), FIELD(rest), FIELD(offset), FIELD(speed),
           FIELD(mirror), FIELD(twin), FIELD(upright), FIELD(sway), FIELD(on), FIELD(shooters), FIELD(drops),
           FIELD(then), FIELD(thenAt), FIELD(newSpeed), FIELD(pause), FIELD(properties));
  s.Check([](Squad& squad) { squad.CheckContent(); });
}
REGISTER_COMPONENT(Squad);

}  // namespace korvane
