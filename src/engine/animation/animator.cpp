/*
 * Runs a shared, read-only state machine on one object. Bind builds the rig on first use, and the
 * playing position, parameters and visit count live here, not in the machine. Each Advance takes a
 * due transition, then tells the state behaviours, then moves the clip, shows the pose and raises
 * events. Hooks, events and part activation can call back into this class, so code that goes on
 * after them compares `visit` or tests `rig` again.
 */
#include "engine/animation/animator.h"

#include "engine/animation/rig.h"
#include "engine/base/log.h"
#include "engine/content/event_list.h"
#include "engine/content/schema.h"

namespace engine {
namespace {

// Bound afresh for each use: the machine is shared between animators, so it can't keep calls tied
// to one object.
EventList BindCalls(const Value& calls, Object& object) {
  EventList list;
  Reader reader{.self = &object};
  ReadValue(list, calls, reader);
  return list;
}

}  // namespace

void Animator::Describe(Schema<Animator>& s) {
  s.Base<Motion>().Fields(FIELD(controller), FIELD(speed));
  s.Operations(OP(SetTrigger), OP(ResetTrigger), OP(Play), OP(Rebind), OP(SetSkin));
  s.Check([](Animator& animator) { animator.CheckAgainstObject(); });
}
REGISTER_COMPONENT(Animator);

// Resolves up front what playing would look up only later: the rig, each state's behaviour and
// each event's calls.
void Animator::CheckAgainstObject() {
  if (!controller) return;
  const Rig findsEveryPart(*controller.machine, *object);
  for (const AnimatorState& checked : controller.machine->states) {
    BehaviourOf(checked);
    for (const AnimatorState::Event& event : checked.events)
      BindCalls(event.calls, *object);
  }
}

void Animator::SetTrigger(std::string_view name) {
  Parameter* trigger = FindParameter(name);
  // Stamps start at 1, so 0 means not set by a trigger. Setting a trigger again gives it a newer
  // stamp and so a later turn.
  if (trigger && object->IsActiveInScene()) *trigger = {1, ++triggersSet};
}

void Animator::ResetTrigger(std::string_view name) {
  if (Parameter* trigger = FindParameter(name)) *trigger = {};
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Parameter* parameter = FindParameter(name)) parameter->value = value;
}

float Animator::GetFloat(std::string_view name) {
  const Parameter* parameter = FindParameter(name);
  return parameter ? parameter->value : 0;
}

void Animator::Play(std::string_view stateName) {
  if (!Bind()) return;
  const std::optional<int> index = controller.machine->FindState(stateName);
  if (!index) return Log::Fault("{}: the animator has no state '{}'", object->Path(), stateName);
  Enter(*index, 0);
  ShowPose();
}

void Animator::Rebind() {
  if (!Bind()) return;
  Rewind();
  ShowPose();
}

std::string Animator::CurrentState() const {
  return controller ? State().name : "";
}

void Animator::SetSkin(std::string_view skinName) {
  if (!Bind()) return;
  const std::vector<Skin>& skins = controller.machine->skins;
  const auto skin = std::ranges::find(skins, skinName, &Skin::name);
  if (skin == skins.end()) return Log::Fault("{}: the animator has no skin '{}'", object->Path(), skinName);
  rig->Dress(*skin);
}

std::vector<std::string> Animator::StateNames() const {
  std::vector<std::string> names;
  if (controller)
    for (const AnimatorState& each : controller.machine->states)
      names.push_back(each.name);
  return names;
}

std::vector<std::string> Animator::SkinNames() const {
  std::vector<std::string> names;
  if (controller)
    for (const Skin& each : controller.machine->skins)
      names.push_back(each.name);
  return names;
}

void Animator::SetController(const AnimatorController& replacement) {
  if (replacement == controller) return;
  // The old rig rests its parts before Bind builds the next, which reads the rest pose from them.
  if (const auto old = std::exchange(rig, nullptr)) old->Rest();
  controller = replacement;
  // Needed even if the new controller is empty and Bind does nothing: the raised `visit` stops a
  // PlayClip or event loop that is still running on the old one.
  Enter(0, 0);
  if (Bind()) ShowPose();
}

void Animator::OnEnabled() {
  Motion::OnEnabled();
  if (Bind()) ShowPose();
}

void Animator::OnDisabled() {
  Motion::OnDisabled();
  // Only an inactive object rewinds. If just the component was disabled, state and time stay for
  // it to resume.
  if (rig && !object->IsActiveInScene()) Rewind();
}

void Animator::Advance(float seconds) {
  if (!rig) return;
  if (const Transition* transition = DueTransition()) {
    for (const Transition::Condition& condition : transition->conditions) {
      // Triggers are used up by the transition; plain parameters keep their values.
      if (controller.machine->parameters[condition.parameter].isTrigger) parameters[condition.parameter] = {};
    }
    Enter(transition->target, controller.machine->states[transition->target].blend);
  }
  // Behaviours hear of changes here and not in Enter, so several changes between two frames make
  // one exit and one enter. A restart of the same state counts too, and the initial -1 makes the
  // first frame enter.
  if (behaviourVisit != visit) {
    behaviourVisit = visit;
    const Ref<StateBehaviour> left = std::exchange(behaviour, BehaviourOf(State()));
    if (left) left->OnStateExit(*this);
    if (behaviour) behaviour->OnStateEnter(*this);
  }
  if (behaviour) behaviour->OnStateUpdate(*this);
  // The hooks above may have swapped the controller for an empty one.
  if (rig) PlayClip(seconds * speed);
}

// The rest pose is read on first use, which may come before this component's own first hook.
bool Animator::Bind() {
  if (controller && !rig) {
    rig = std::make_shared<Rig>(*controller.machine, *object);
    // Fills `parameters` to match the machine, so a rig implies valid parameter indices.
    Rewind();
  }
  return rig != nullptr;
}

void Animator::Rewind() {
  parameters.clear();
  for (const AnimatorParameter& declared : controller.machine->parameters) {
    parameters.push_back({declared.initial});
  }
  Enter(0, 0);
}

// The pointer lasts only until the next Rewind, which refills the vector.
Animator::Parameter* Animator::FindParameter(std::string_view name) {
  if (!Bind()) return nullptr;
  if (const std::optional<int> index = controller.machine->FindParameter(name)) return &parameters[*index];
  Log::Fault("{}: the animator neither uses nor ignores '{}'", object->Path(), name);
  return nullptr;
}

const AnimatorState& Animator::State() const {
  return controller.machine->states[state];
}

Ref<StateBehaviour> Animator::BehaviourOf(const AnimatorState& owner) const {
  if (owner.behaviour.IsNull()) return {};
  for (const Ref<StateBehaviour>& candidate : object->GetComponents<StateBehaviour>()) {
    if (candidate->Class().IsA(owner.behaviour.AsText())) return candidate;
  }
  throw ContentError(owner.behaviour, object->Path() + " has no state behaviour " + owner.behaviour.AsText());
}

// A transition is as old as its newest trigger, and the oldest wins: stamp 3 beats stamp 5
// wherever they are listed. One that rests on plain parameters counts as 0 and goes before both.
// On a tie the first found stays, so the state's own transitions beat those from any state.
const Transition* Animator::DueTransition() const {
  const Transition* due = nullptr;
  int64_t dueSince = 0;
  for (const std::vector<Transition>* list : {&State().transitions, &controller.machine->fromAnyState}) {
    for (const Transition& transition : *list) {
      bool holds = true;
      int64_t since = 0;
      for (const Transition::Condition& condition : transition.conditions) {
        holds = holds && condition.Holds(parameters[condition.parameter].value);
        since = std::max(since, parameters[condition.parameter].setAt);
      }
      // Only a trigger restarts a state: a parameter would do so in every frame.
      const bool changesNothing = since == 0 && transition.target == state;
      if (!holds || changesNothing || (due && since >= dueSince)) continue;
      due = &transition;
      dueSince = since;
    }
  }
  return due;
}

// The one place that changes the state. It shows nothing itself; raising `visit` even for the same
// index is what makes a restart noticeable.
void Animator::Enter(int index, float blendSeconds) {
  if (rig) rig->BeginBlend();
  state = index;
  time = 0;
  nextEvent = 0;
  blendLength = blendSeconds;
  blendTime = 0;
  ++visit;
}

void Animator::PlayClip(float seconds) {
  const int thisVisit = visit;
  time += seconds;
  blendTime += seconds;
  ShowPose();
  // Showing the pose can activate parts whose code changes the state; the events due would then be
  // another state's.
  if (visit == thisVisit) RaiseDueEvents();
  if (visit != thisVisit || time < State().length - Time::kTolerance) return;

  if (const std::optional<int> next = State().next) {
    // A trigger that the clip's last event has set comes first.
    if (!DueTransition()) Enter(*next, controller.machine->states[*next].blend);
  } else if (State().loop) {
    // Keeps the overshoot: length 1 and time 2.3 give 0.3. A time just short of the length, let
    // through by the tolerance, becomes 0 and not almost a full clip, which would raise the events
    // again.
    time = std::fmod(std::max(time - State().length, 0.f), State().length);
    nextEvent = 0;
  }
}

// An event may change the state or the controller, or deactivate the object.
void Animator::RaiseDueEvents() {
  const int thisVisit = visit;
  while (visit == thisVisit && nextEvent < State().events.size() &&
         State().events[nextEvent].time <= time + Time::kTolerance) {
    // The index moves on before the calls run, since a state change inside them sets it to 0 and
    // that must stand.
    BindCalls(State().events[nextEvent++].calls, *object).Raise();
  }
}

void Animator::ShowPose() {
  // Held here, since activating a part runs code that may swap the controller.
  const auto machine = controller.machine;
  const auto shownRig = rig;
  const AnimatorState& shown = State();
  float clipTime = time;
  if (const auto& scrub = shown.scrub) {
    // The parameter picks the moment: range 0 to 10, value 5 and length 2 show second 1. `time`
    // runs on regardless and still drives events and the clip's end.
    clipTime = shown.length * InverseLerp(scrub->range.x, scrub->range.y, parameters[scrub->parameter].value);
  }
  // The blend's progress, 0.1 s of 0.4 s being 0.25; without a blend the new pose counts in full
  // at once.
  shownRig->Show(shown, clipTime, blendLength > 0 ? blendTime / blendLength : 1);
}

}  // namespace engine
