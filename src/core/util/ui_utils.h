// Shortcuts for screens: putting a template into the scene by name, and playing an object's tweens.
// Listeners need none: add them to the widget's own event list.
#pragma once

#include "core/prelude.h"

namespace korvane::UIUtils {

inline constexpr char kRootName[] = "UI Root";

// Empty in a scene without an interface.
Ref<Object> Root();

Ref<Object> LoadPrefab(std::string_view path, bool setActive, bool dontDestroyOnLoad);
// Under the interface's root, where the scene has one.
Ref<Object> LoadUIPrefab(std::string_view path, bool setActive, bool dontDestroyOnLoad);

template <class TweenType>
void StartTween(Ref<Object> object) {
  for (const Ref<TweenType>& tween : object->GetComponents<TweenType>())
    tween->PlayForward();
}

template <class TweenType>
void RevertTween(Ref<Object> object) {
  for (const Ref<TweenType>& tween : object->GetComponents<TweenType>())
    tween->PlayReverse();
}

}  // namespace korvane::UIUtils
