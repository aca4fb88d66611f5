/*
 * Copies a named template into the scene, either with no parent or under the interface's root.
 */
#include "core/util/ui_utils.h"

#include "engine/content/scenes.h"

namespace korvane::UIUtils {
namespace {

Ref<Object> Load(std::string_view path, Ref<Object> parent, bool setActive, bool dontDestroyOnLoad) {
  // The copy starts inactive, so that its name and its stay across scenes are settled before it is
  // activated.
  const Ref<Object> copy = InstantiateInactive(Template::Named(path).Root(), parent);
  // "menus/Shop" gives "Shop". Without a slash, npos + 1 wraps to 0 and the whole path is the
  // name.
  copy->name = path.substr(path.rfind('/') + 1);
  if (dontDestroyOnLoad) copy->KeepAcrossScenes();
  copy->SetActive(setActive);
  return copy;
}

}  // namespace

Ref<Object> Root() {
  return Scenes::FindByName(kRootName);
}

Ref<Object> LoadPrefab(std::string_view path, bool setActive, bool dontDestroyOnLoad) {
  return Load(path, nullptr, setActive, dontDestroyOnLoad);
}

Ref<Object> LoadUIPrefab(std::string_view path, bool setActive, bool dontDestroyOnLoad) {
  return Load(path, Root(), setActive, dontDestroyOnLoad);
}

}  // namespace korvane::UIUtils
