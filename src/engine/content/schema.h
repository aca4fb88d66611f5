// One description per class. The list of its fields and operations loads it from content, clones it, lets
// content call it by name, and reads and writes its JSON.
//
//   void Healer::Describe(Schema<Healer>& s) {
//     s.Base<EnemyData>().Fields(FIELD(range), FIELD(beam).Required());
//     s.Operations(OP(StartHealing));
//   }
//   REGISTER_COMPONENT(Healer);
//
// A subclass that adds nothing to describe needs no Describe of its own. Include this from .cpp files.
#pragma once

#include <bit>
#include <functional>

#include "engine/base/run_wide.h"
#include "engine/content/codec.h"
#include "engine/scene/component.h"

// These expect the schema to be called `s`.
#define FIELD(member) s.Field(#member, &std::remove_reference_t<decltype(s)>::Class::member)
#define OP(method) ::engine::MethodOperation<&std::remove_reference_t<decltype(s)>::Class::method>(#method)
// For an overloaded method, or one with defaults:  OP_AS("Die", [](Enemy& self) { self.Die(0); })
#define OP_AS(name, ...) ::engine::LambdaOperation(name, __VA_ARGS__)

#define REGISTER_COMPONENT(Type) REGISTER_COMPONENT_AS(#Type, Type)
// A further name by which content knows a class.
#define REGISTER_COMPONENT_AS(name, ...)                 \
  static const bool ENGINE_UNIQUE(registeredComponent) = \
      ::engine::ComponentRegistry::Add(name, &::engine::ClassOf<__VA_ARGS__>)

namespace engine {
namespace schema {

template <class T>
constexpr auto BinderOf() -> void (*)(void*, Object&) {
  if constexpr (requires { &Codec<T>::Bind; }) {
    return [](void* target, Object& child) { Codec<T>::Bind(*static_cast<T*>(target), child); };
  } else {
    return nullptr;
  }
}

template <class T>
bool IsEmpty(const void* source) {
  if constexpr (requires { &Codec<T>::IsEmpty; }) {
    return Codec<T>::IsEmpty(*static_cast<const T*>(source));
  } else {
    return false;
  }
}

template <class T>
inline constexpr TypeInfo kTypeOf{
    [](void* target, const Value& value, Reader& reader) {
      ReadValue(*static_cast<T*>(target), value, reader);
    },
    [](const void* source) { return WriteValue(*static_cast<const T*>(source)); },
    [](void* target, const void* source) {
      CopyValue(*static_cast<T*>(target), *static_cast<const T*>(source));
    },
    &IsEmpty<T>, BinderOf<T>(), requires {requires Codec<T>::kWritesNull;
}  // namespace schema
,
};  // namespace engine

template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;

// Calls Callable::Get() on a Target with at most one parameter. A routine that it returns is started.
template <class Callable, class Target, class... Parameters>
struct Operation {
  static_assert(sizeof...(Parameters) <= 1, "Content can pass an operation one argument at most.");

  template <class P>
  static P Unpack(const Argument& argument) {
    if constexpr (kIsRef<P>) {
      return P(argument.reference.GetHandle());
    } else {
      return std::any_cast<P>(argument.value);
    }
  }

  template <class P>
  static Argument Pack(const Value& value, Reader& reader) {
    P parameter{};
    ReadValue(parameter, value, reader);
    if constexpr (kIsRef<P>) {
      return {{}, Ref<Entity>(parameter.GetHandle())};
    } else {
      return {std::move(parameter), {}};
    }
  }

  template <class P>
  using Stored = std::conditional_t<std::is_same_v<P, std::string_view>, std::string, std::decay_t<P>>;

  static void Call(Entity& entity, const Argument& argument, std::string_view name) {
    Target& target = static_cast<Target&>(entity);
    const auto call = [&] {
      return std::invoke(Callable::Get(), target, Unpack<Stored<Parameters>>(argument)...);
    };
    if constexpr (std::is_same_v<decltype(call()), Routine>) {
      target.StartRoutine(name, call());
    } else {
      call();
    }
  }

  static OperationInfo Named(std::string_view name) {
    OperationInfo info{name, &Call, nullptr};
    ((info.readArgument = &Pack<Stored<Parameters>>), ...);
    return info;
  }
};

template <auto kMethod>
struct Method {
  static auto Get() { return kMethod; }
};

template <class Lambda>
struct Stateless {
  static Lambda Get() { return {}; }
};

template <class Callable, class Result, class Target, class... Parameters>
Operation<Callable, Target, Parameters...> OperationFor(Result (Target::*)(Parameters...));
template <class Callable, class Result, class Target, class... Parameters>
Operation<Callable, Target, Parameters...> OperationFor(Result (Target::*)(Parameters...) const);
template <class Callable, class Result, class Target, class... Parameters>
Operation<Callable, Target, Parameters...> OperationFor(Result (*)(Target&, Parameters...));

template <class T>
T* DescribedBy(void (*)(Schema<T>&));

// An override has another class in its type, or is not accessible from here.
template <class Hook>
concept Inherited = std::is_same_v<Hook, void (Component::*)()>;

template <class... Hooks>
concept InheritedPointerHooks = (std::is_same_v<Hooks, void (Component::*)(const Pointer&)> && ...);

template <class... Hooks>
concept InheritedTriggerHooks = (std::is_same_v<Hooks, void (Component::*)(Collider&)> && ...);

template <class... Hooks>
concept InheritedContactHooks = (std::is_same_v<Hooks, void (Component::*)(const Contact&)> && ...);

template <class T>
void DescribeComponent(ClassInfo& info) {
  info.watchesPointer = !requires {
    requires InheritedPointerHooks<decltype(&T::OnPointerDown), decltype(&T::OnPointerDrag),
                                   decltype(&T::OnPointerUp), decltype(&T::OnPointerClick)>;
  };
  if constexpr (std::is_default_constructible_v<T>) info.create = []() -> Component* { return new T(); };
  info.overrides[ToInt(RepeatingHook::Frame)] = !requires { requires Inherited<decltype(&T::OnFrame)>; };
  info.overrides[ToInt(RepeatingHook::PhysicsStep)] =
      !requires { requires Inherited<decltype(&T::OnPhysicsStep)>; };
  info.overrides[ToInt(RepeatingHook::LateFrame)] =
      !requires { requires Inherited<decltype(&T::OnLateFrame)>; };
  info.watchesVisibility =
      !requires { requires Inherited<decltype(&T::OnVisible)> && Inherited<decltype(&T::OnInvisible)>; };
  info.watchesContacts = !requires {
    requires InheritedTriggerHooks<decltype(&T::OnTriggerEnter), decltype(&T::OnTriggerStay),
                                   decltype(&T::OnTriggerExit)> &&
                 InheritedContactHooks<decltype(&T::OnContactEnter), decltype(&T::OnContactStay),
                                       decltype(&T::OnContactExit)>;
  };
}

}  // namespace schema

template <auto kMethod>
OperationInfo MethodOperation(std::string_view name) {
  return decltype(schema::OperationFor<schema::Method<kMethod>>(kMethod))::Named(name);
}

template <class Lambda>
OperationInfo LambdaOperation(std::string_view name, Lambda lambda) {
  return decltype(schema::OperationFor<schema::Stateless<Lambda>>(+lambda))::Named(name);
}

// Fields keep the order of the calls, so Base may come before or after a class's own fields.
template <class T>
class Schema {
 public:
  using Class = T;

  explicit Schema(ClassInfo& info) : info(info) {}

  template <class B>
  Schema& Base() {
    alignas(T) char storage[sizeof(T)];
    B* base = reinterpret_cast<T*>(storage);
    info.Inherit(ClassOf<B>(), reinterpret_cast<char*>(base) - storage);
    return *this;
  }

  template <class... Field>
  Schema& Fields(const Field&... fields) {
    info.fields.insert(info.fields.end(), {fields...});
    return *this;
  }

  template <class... Operation>
  Schema& Operations(const Operation&... operations) {
    info.operations.insert(info.operations.end(), {operations...});
    return *this;
  }

  // A rule that content must obey, as a lambda that takes T& and throws. It runs once a whole file has
  // been read, and its message gets the file and line.
  template <class Lambda>
  Schema& Check(Lambda) {
    info.checks.push_back({[](void* record) { Lambda{}(*static_cast<T*>(record)); }, 0});
    return *this;
  }

  template <class M, class Declarer>
  static FieldInfo Field(std::string_view name, M Declarer::* member) {
    // In the Itanium ABI a pointer to a data member is its offset.
    M T::* inClass = member;
    return {name, std::bit_cast<std::ptrdiff_t>(inClass), &schema::kTypeOf<M>};
  }

 private:
  ClassInfo& info;
};

template <class T>
const ClassInfo& ClassOf() {
  static const ClassInfo info = [] {
    ClassInfo described;
    described.name = PlainTypeName(typeid(T));
    Schema<T> s(described);
    using Declarer = std::remove_pointer_t<decltype(schema::DescribedBy(&T::Describe))>;
    if constexpr (std::is_same_v<Declarer, T>) {
      T::Describe(s);
    } else {
      s.template Base<Declarer>();
    }
    if constexpr (std::is_base_of_v<Component, T>) schema::DescribeComponent<T>(described);
    return described;
  }();
  return info;
}

}  // namespace engine
