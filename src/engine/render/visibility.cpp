/*
 * Keeps a list of sprites, each paired with the object to be told, and in the Layout phase
 * compares their bounds with the main camera's area. Each sprite stores its own slot in the list,
 * which Forget uses to find it. A forgotten entry stays as an empty one until the next Update
 * removes it, so the other slots hold in between.
 */
#include "engine/render/visibility.h"

#include <utility>

#include "engine/content/scenes.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/class_info.h"
#include "engine/scene/run.h"

namespace engine {
namespace {

struct Watch {
  // Null once it has been disabled.
  SpriteRenderer* sprite = nullptr;
  Ref<Object> listener;
  bool visible = false;
};

std::vector<Watch> watches;
RUN_WIDE(watches);

bool Listens(const Object& object) {
  return std::ranges::any_of(object.ComponentList(),
                             [](const auto& component) { return component->Class().watchesVisibility; });
}

// Climbs from the sprite to the nearest object with a listening component. The result is empty if
// an object above the sprite, up to and including that listener, has a sprite of its own.
Ref<Object> ListenerFor(const SpriteRenderer& sprite) {
  Ref<Object> listener = sprite.object;
  while (listener && !Listens(*listener))
    listener = listener->Parent();
  if (!listener) return {};
  for (Ref<Object> below = sprite.object; below != listener; below = below->Parent()) {
    if (below->Parent()->GetComponent<SpriteRenderer>()) return {};
  }
  return listener;
}

bool AnyShows(Ref<Object> listener) {
  return std::ranges::any_of(watches,
                             [&](const Watch& watch) { return watch.visible && watch.listener == listener; });
}

// The listener may add watches, so `watch` is not touched after it has been told.
void SetVisible(Watch& watch, bool visible) {
  if (watch.visible == visible) return;
  const Ref<Object> listener = watch.listener;
  // Cleared first so that this watch does not count itself. With two sprites showing, the listener
  // hears nothing when one leaves, only when the second does.
  watch.visible = false;
  const bool shownByAnother = AnyShows(listener);
  watch.visible = visible;
  if (shownByAnother || !listener || Scenes::IsClosing()) return;
  listener->Notify(
      [visible](Component& component) { visible ? component.OnVisible() : component.OnInvisible(); });
}

}  // namespace

void Visibility::Track(SpriteRenderer& sprite) {
  const Ref<Object> listener = ListenerFor(sprite);
  if (!listener) return;
  sprite.watchSlot = static_cast<int>(watches.size());
  watches.push_back({&sprite, listener, false});
}

void Visibility::Forget(SpriteRenderer& sprite) {
  if (sprite.watchSlot < 0) return;
  // The slot is reset before the listener is told, so forgetting the same sprite again from inside
  // a hook does nothing.
  Watch& watch = watches.at(std::exchange(sprite.watchSlot, -1));
  watch.sprite = nullptr;
  SetVisible(watch, false);
}

void Visibility::Update() {
  std::erase_if(watches, [](const Watch& watch) { return !watch.sprite; });
  // Erasing shifts entries, so slots are renumbered before any hook runs. Watches added by hooks
  // lie past this count and wait for the next update.
  const int count = static_cast<int>(watches.size());
  for (int slot = 0; slot < count; ++slot)
    watches[slot].sprite->watchSlot = slot;

  const Rect area = Camera::MainArea();
  for (int slot = 0; slot < count; ++slot) {
    Watch& watch = watches[slot];
    // A hook called earlier in this loop may have emptied this entry.
    if (watch.sprite) SetVisible(watch, watch.sprite->WorldBounds().Overlaps(area));
  }
}

ON_PHASE(Layout) {
  Visibility::Update();
}

}  // namespace engine
