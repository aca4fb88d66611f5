// The popups that the layers below open by name are there, and take what their keys hand over: a key and its
// popup that disagree would otherwise meet only when the popup opens.
#include <string>
#include <tuple>

#include "core/named_popups.h"
#include "engine/base/log.h"
#include "engine/content/assets.h"
#include "engine/content/template.h"
#include "online/session/session_popups.h"

namespace korvane {
namespace {

template <PopupRegistry registry, class... Data>
void CheckPopup(NamedPopup<registry, Data...> popup) {
  const std::string name = "popups/" + std::string(popup.name.name);
  if (!Template::Exists(name)) return Log::Fault("content/templates/{}.yaml: the popup is missing", name);
  if constexpr (sizeof...(Data) > 0) {
    if (!Template::Named(name).Root()->GetComponent<OpensWith<Data...>>())
      Log::Fault("content/templates/{}.yaml: nothing on the popup takes what its Show hands over", name);
  }
}

CONTENT_CHECK {
  const auto popups = std::tuple_cat(NamedPopups::kAll, std::tuple{NamedPopups::Sync, NamedPopups::Notify});
  std::apply([](auto... popup) { (CheckPopup(popup), ...); }, popups);
}

}  // namespace
}  // namespace korvane
