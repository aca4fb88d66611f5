/*
 * Keeps popups in two maps by key name: those handed out, and those built ahead that wait for
 * their first use. Ready fills the second map, Build moves an entry from it to the first or makes
 * a new one, and Find looks in the first alone. CallPopup is separate from the cache and runs a
 * popup's operation by its name.
 */
#include "app/popups/popup_cache.h"

#include "core/scene_names.h"
#include "engine/base/log.h"
#include "engine/content/scenes.h"
#include "engine/ui/label.h"

namespace korvane {
namespace {

// Folder "popups" and key "mail" give "popups/mail".
std::string TemplateName(PopupKey key, const std::string& folder) {
  return fmt::format("{}/{}", folder, key.name);
}

Ref<Object> Instantiate(const std::string& name, Ref<Object> parent) {
  if (!Template::Exists(name)) {
    Log::Fault("there is no popup template {}", name);
    return {};
  }
  return InstantiateInactive(Template::Named(name).Root(), parent);
}

}  // namespace

Ref<Object> PopupCache::Find(PopupKey key) const {
  // A destroyed popup can still have an entry here, so being in the map is not enough; Build later
  // overwrites such an entry.
  const auto found = popups.find(key.name);
  const bool isAlive = found != popups.end() && found->second && !found->second->IsBeingDestroyed();
  return isAlive ? found->second : nullptr;
}

Ref<Object> PopupCache::Build(PopupKey key, const std::string& folder, Ref<Object> parent) {
  const std::string name = TemplateName(key, folder);
  // extract takes the entry out of readied, so a popup is never in both maps.
  Ref<Object> popup = readied.contains(key.name) ? readied.extract(key.name).mapped() : nullptr;
  // A readied popup whose parent is not the one wanted now is destroyed and built afresh.
  if (popup && (popup->IsBeingDestroyed() || popup->Parent() != parent)) {
    if (!popup->IsBeingDestroyed()) popup->Destroy();
    popup = nullptr;
  }
  if (!popup) popup = Instantiate(name, parent);
  if (!popup) return {};
  Log::Debug("popup {} built", name);
  // The map keeps a view of the name, so the key's characters must outlive the entry.
  return popups[key.name] = popup;
}

void PopupCache::Ready(PopupKey key, const std::string& folder, Ref<Object> parent) {
  // An object that is already in use or waiting is not built twice.
  if (Find(key) || readied.contains(key.name)) return;
  const Ref<Object> popup = Instantiate(TemplateName(key, folder), parent);
  if (!popup) return;
  readied[key.name] = popup;
  PrepareGlyphsOf(*popup);
}

void CallPopup(Ref<Object> popup, std::string_view operation) {
  if (!popup) return;
  // The first component that has the operation gets the call; later ones with the same operation
  // do not.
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
