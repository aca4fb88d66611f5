/*
 * Turns texts such as "Gun/Shooter.Fire(3)" into calls bound to a target, and makes those calls
 * when the event is raised. Reading splits the text, finds the object, then the component and its
 * operation, and last reads the argument. A wrong name therefore throws ContentError at reading,
 * and raising needs no lookup by name.
 */
#include "engine/content/event_list.h"

#include <fmt/core.h>

#include "engine/content/references.h"
#include "engine/content/schema.h"

namespace engine {
namespace {

// "Gun/Shooter.Fire(3)"
struct CallText {
  std::string_view path;
  std::string_view className;
  std::string_view operation;
  std::optional<std::string_view> argument;
};

// The views own no characters, so the text in `value` must outlive the result.
CallText SplitCall(const Value& value) {
  CallText call;
  std::string_view text = value.AsText();
  // The argument is cut off first because it may itself contain a slash or a dot. "Fire()" gives
  // an argument that is present but empty, which ReadCall treats differently from none.
  if (const size_t open = text.find('('); open != text.npos && text.ends_with(')')) {
    call.argument = text.substr(open + 1, text.size() - open - 2);
    text = text.substr(0, open);
  }
  if (const size_t slash = text.rfind('/'); slash != text.npos) {
    call.path = text.substr(0, slash);
    text.remove_prefix(slash + 1);
  }
  const size_t dot = text.find('.');
  if (dot == text.npos) throw ContentError(value, "expected Class.Operation");
  call.className = text.substr(0, dot);
  call.operation = text.substr(dot + 1);
  return call;
}

Component* ComponentOn(const Object& object, std::string_view className) {
  for (const auto& component : object.ComponentList()) {
    if (component->Class().IsA(className)) return component.get();
  }
  return nullptr;
}

// The closest object wins on the way up, starting with `self`. Only then are the children
// searched, inactive ones included.
Component* NearestComponent(Object& self, std::string_view className) {
  for (Ref<Object> above = &self; above; above = above->Parent()) {
    if (Component* component = ComponentOn(*above, className)) return component;
  }
  for (const Ref<Component>& below : self.GetComponentsInChildren<Component>(Inactive::Include)) {
    if (below->Class().IsA(className)) return below.Get();
  }
  return nullptr;
}

// An Object is not one of its own components, so its operations need a table of their own. Being
// static, it outlives the calls that point into it.
const ClassInfo& ObjectOperations() {
  static const ClassInfo type{.name = "Object",
                              .operations = {MethodOperation<&Object::SetActive>("SetActive"),
                                             MethodOperation<&Object::Destroy>("Destroy")}};
  return type;
}

}  // namespace

EventList::Call EventList::ReadCall(const Value& value, Reader& reader) {
  const CallText text = SplitCall(value);
  Object& holder = FindReferenced(text.path.empty() ? "." : text.path, value, reader);
  // Provisional: this holds only if the class is "Object"; otherwise both target and operation are
  // replaced below.
  Call call{&holder, ObjectOperations().FindOperation(text.operation)};
  if (text.className != ObjectOperations().name) {
    Component* component =
        text.path.empty() ? NearestComponent(holder, text.className) : ComponentOn(holder, text.className);
    if (!component) throw ContentError(value, fmt::format("no {} at {}", text.className, holder.Path()));
    call = {component, component->Class().FindOperation(text.operation)};
    // A component's description need not name Component as a base, so the operations common to all
    // are looked up separately.
    if (!call.operation) call.operation = ClassOf<Component>().FindOperation(text.operation);
  }
  if (!call.operation) {
    throw ContentError(value, fmt::format("{} has no operation '{}'", text.className, text.operation));
  }
  if (text.argument.has_value() != (call.operation->readArgument != nullptr)) {
    throw ContentError(value,
                       fmt::format("{} takes {} argument", text.operation, text.argument ? "no" : "an"));
  }
  if (text.argument) {
    // Parsed as YAML, so 3 arrives as a number and true as a flag. It takes the origin of the
    // call, so that an error in it points there.
    Value argument = ParseYaml(*text.argument, value.Where());
    argument.CopyOrigin(value);
    call.argument = call.operation->readArgument(argument, reader);
  }
  return call;
}

void EventList::Raise() const {
  for (const Call& call : calls) {
    // Fetched just before each call, since an earlier call may have left this reference empty.
    Entity* target = call.target.Get();
    if (target) Guarded(target, [&] { call.operation->call(*target, call.argument, call.operation->name); });
  }
  Event::Raise();
}

void Codec<EventList>::Read(EventList& target, const Value& value, Reader& reader) {
  Value::List storage;
  target.calls.clear();
  for (const Value& item : codec::ListItems(value, reader, storage)) {
    target.calls.push_back(EventList::ReadCall(item, reader));
  }
}

void Codec<EventList>::Copy(EventList& target, const EventList& source) {
  target.calls = source.calls;
  for (EventList::Call& call : target.calls) {
    // The calls were copied whole, so these references still point at the source's objects; each
    // is remapped in place. Listeners are not copied.
    CopyValue(call.target, call.target);
    CopyValue(call.argument.reference, call.argument.reference);
  }
}

}  // namespace engine
