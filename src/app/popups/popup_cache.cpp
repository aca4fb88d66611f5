#include "app/popups/popup_cache.h"

#include "core/scene_names.h"
#include "engine/base/log.h"
#include "engine/content/scenes.h"

namespace korvane {

Ref<Object> PopupCache::Find(PopupKey key) const {
  const auto found = popups.find(key.name);
  const bool isAlive = found != popups.end() && found->second && !found->second->IsBeingDestroyed();
  return isAlive ? found->second : nullptr;
}

Ref<Object> PopupCache::Build(PopupKey key, const std::string& folder, Ref<Object> parent) {
  const std::string name = fmt::format("{}/{}", folder, key.name);
  if (!Template::Exists(name)) {
    Log::Fault("there is no popup template {}", name);
    return {};
  }
  Log::Debug("popup {} built", name);
  return popups[key.name] = InstantiateInactive(Template::Named(name).Root(), parent);
}

void CallPopup(Ref<Object> popup, std::string_view operation) {
  if (!popup) return;
  for (const auto& component : popup->ComponentList()) {
    const OperationInfo* found = component->Class().FindOperation(operation);
    if (found) return found->call(*component, {}, found->name);
  }
  Log::Fault("{} has no operation {}", popup->Path(), operation);
}

bool IsHomeScene() {
  return Scenes::Current() == SceneNames::kHome;
}

}  // namespace korvane
