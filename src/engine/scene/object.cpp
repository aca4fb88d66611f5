/*
 * Keeps the tree of objects, their transforms and the searches for components, and hands what
 * changes the scene itself to Stage. Only local transforms are set; the world pose is a cache that
 * a setter marks stale, along with all below, and that the next read rebuilds from the parents
 * down. Component searches with a test return handles, and those that go down the tree share one
 * depth-first walk.
 */
#include "engine/scene/object.h"

#include "engine/scene/stage.h"

namespace engine {
namespace {

// A parent scaled to nothing has no inverse; whatever lies below it is then at its origin.
Vec3 DivideOrZero(Vec3 value, Vec3 divisor) {
  for (int axis = 0; axis < 3; ++axis)
    value[axis] = divisor[axis] == 0 ? 0 : value[axis] / divisor[axis];
  return value;
}

// Visits an object's own components before its children's, in list order, and returns true as soon
// as a visit does. It loops over the live lists, so a visit must not add or remove anything.
template <class Visit>
bool VisitBelow(const Object& object, Inactive inactive, Visit&& visit) {
  for (const auto& component : object.ComponentList()) {
    if (visit(*component)) return true;
  }
  for (const Object* child : object.ChildList()) {
    const bool searched = inactive == Inactive::Include || child->IsActiveSelf();
    if (searched && VisitBelow(*child, inactive, visit)) return true;
  }
  return false;
}

}  // namespace

Object::Object() = default;
Object::~Object() = default;

Ref<Object> Object::Create(std::string name, Ref<Object> parent) {
  Object& object = Stage::NewObject(std::move(name), nullptr);
  Stage::Enter(object, parent.Get());
  return &object;
}

std::string Object::Path() const {
  return parent ? parent->Path() + "/" + name : name;
}

void Object::SetActive(bool active) {
  if (std::exchange(activeSelf, active) != active) Stage::Refresh(*this);
}

bool Object::IsTemplate() const {
  return parent ? parent->IsTemplate() : !staged;
}

void Object::Destroy() {
  if (IsTemplate()) throw std::logic_error("a template cannot be destroyed: " + Path());
  Stage::Doom(*this);
}

bool Object::IsBeingDestroyed() const {
  return Stage::IsDoomed(*this);
}

void Object::KeepAcrossScenes() {
  persistent = true;
}

Ref<Object> Object::Root() {
  return parent ? parent->Root() : this;
}

void Object::SetParent(Ref<Object> newParent, Keep keep) {
  Object* next = newParent.Get();
  if (next == parent) return;
  // A loop in the tree would send Path, Root and the other walks up through the parents round for
  // ever.
  if (next && next->IsAtOrBelow(*this)) throw std::logic_error(Path() + " cannot be put below itself");
  if (IsTemplate()) throw std::logic_error("a template cannot be moved: " + Path());
  if (keep == Keep::World) {
    // Rotation() brings the cached world pose up to date, and these writes bypass the setters so
    // that Scale() and Position() below still read the old pose. A setter would mark it stale and
    // mix the new local rotation into them. With a world scale of 6 under a parent of 2, the local
    // scale becomes 3.
    localRotation = next ? glm::inverse(next->Rotation()) * Rotation() : Rotation();
    localScale = next ? DivideOrZero(Scale(), next->Scale()) : Scale();
    localPosition = next ? next->ToLocal(Position()) : Position();
  }
  Stage::Reparent(*this, next);
}

bool Object::IsAtOrBelow(const Object& ancestor) const {
  return this == &ancestor || (parent && parent->IsAtOrBelow(ancestor));
}

int Object::SiblingIndex() const {
  const std::vector<Object*>& siblings = parent ? parent->children : Stage::Roots();
  return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
  Stage::SetSiblingIndex(*this, index);
}

Ref<Object> Object::Find(std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view step = path.substr(0, slash);
  Object* next = step == "." ? this : step == ".." ? parent : nullptr;
  if (const auto child = std::ranges::find(children, step, &Object::name); child != children.end())
    next = *child;
  return next && slash != path.npos ? next->Find(path.substr(slash + 1)) : next;
}

Ref<Object> Object::FindDescendant(std::string_view wanted) const {
  std::vector<Object*> queue = children;
  for (size_t i = 0; i < queue.size(); ++i) {
    // The search goes level by level, so the nearest match comes first. The queue grows under the
    // loop, which is why it goes by index and refers to the object, not to its place in the queue.
    const Object& candidate = *queue[i];
    if (candidate.name == wanted) return queue[i];
    queue.insert(queue.end(), candidate.children.begin(), candidate.children.end());
  }
  return {};
}

void Object::SetLocalPosition(Vec3 position) {
  localPosition = position;
  MarkWorldStale();
}

void Object::SetLocalRotation(Quat rotation) {
  localRotation = rotation;
  MarkWorldStale();
}

void Object::SetLocalScale(Vec3 scale) {
  localScale = scale;
  MarkWorldStale();
}

void Object::SetPosition(Vec3 position) {
  SetLocalPosition(parent ? parent->ToLocal(position) : position);
}

void Object::SetRotation(Quat rotation) {
  // The conjugate is the inverse of a unit rotation: below a parent turned by 30 degrees, 90 in
  // the world is stored as 60.
  SetLocalRotation(parent ? glm::conjugate(parent->Rotation()) * rotation : rotation);
}

Vec3 Object::ToLocal(Vec3 worldPoint) const {
  const Vec3 offset = worldPoint - Position();
  if (Basis() == glm::mat3{1}) return offset;
  if (glm::determinant(Basis()) != 0) return glm::inverse(Basis()) * offset;
  // A scale of 0 on an axis leaves no inverse, so each axis is divided on its own: with no
  // rotation and a scale of (2, 0, 1), an offset of (4, 5, 0) gives (2, 0, 0).
  return DivideOrZero(glm::conjugate(Rotation()) * offset, Scale());
}

void Object::UpdateWorld() const {
  glm::mat3 basis = glm::mat3_cast(localRotation);
  for (int axis = 0; axis < 3; ++axis)
    basis[axis] *= localScale[axis];
  if (parent) {
    // This refreshes stale parents first, so no object is fresh below a stale one; MarkWorldStale
    // stops early on the strength of that.
    const Pose& above = parent->World();
    world = {above.basis * basis, above.position + above.basis * localPosition,
             above.rotation * localRotation, above.scale * localScale};
  } else {
    world = {basis, localPosition, localRotation, localScale};
  }
  worldIsStale = false;
}

// Whatever lies below a stale object is stale already.
void Object::MarkWorldStale() {
  if (std::exchange(worldIsStale, true)) return;
  for (Object* child : children)
    child->MarkWorldStale();
}

Handle Object::AddComponent(const ClassInfo& type) {
  Component& component = Stage::NewComponent(*this, type);
  Stage::Refresh(component);
  return component.GetHandle();
}

Component* Object::CreatedComponent(size_t index) const {
  return components[index]->created ? components[index].get() : nullptr;
}

Handle Object::FindComponent(Test test) const {
  for (const auto& component : components) {
    if (test(*component)) return component->GetHandle();
  }
  return {};
}

Handle Object::FindComponentAbove(Test test) const {
  const Handle found = FindComponent(test);
  return found.Resolve() || !parent ? found : parent->FindComponentAbove(test);
}

Handle Object::FindComponentBelow(Test test, Inactive inactive) const {
  Handle found;
  VisitBelow(*this, inactive, [&](Component& component) {
    if (test(component)) found = component.GetHandle();
    // An empty handle resolves to null, which keeps the walk going until the first match.
    return found.Resolve() != nullptr;
  });
  return found;
}

bool Object::AnyComponentBelow(Inactive inactive, const std::function<bool(Component&)>& says) const {
  return VisitBelow(*this, inactive, says);
}

std::vector<Handle> Object::FindComponents(Test test) const {
  std::vector<Handle> found;
  for (const auto& component : components) {
    if (test(*component)) found.push_back(component->GetHandle());
  }
  return found;
}

std::vector<Handle> Object::FindComponentsBelow(Test test, Inactive inactive) const {
  std::vector<Handle> found;
  VisitBelow(*this, inactive, [&](Component& component) {
    if (test(component)) found.push_back(component.GetHandle());
    return false;
  });
  return found;
}

}  // namespace engine
