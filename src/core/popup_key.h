// What the two popup registries and their popups agree on; it lies below them, for the battle's popups too. A
// popup is the template "popups/NAME"; adding that file is all it takes to bring a key to life, and no
// registry includes a popup's header.
#pragma once

#include <string_view>

#include "core/prelude.h"

// A row of a registry: the key, the template's name, and the operations by which the game knows the popup.
#define POPUP(KEY, name, show, hide, isActive) \
  POPUP_WITH_DATA(KEY, name, hide, isActive);  \
  static void show() {                         \
    Show(KEY);                                 \
  }                                            \
  static_assert(true)

// The same for a popup whose Show is written out.
#define POPUP_WITH_DATA(KEY, name, hide, isActive) \
  static void hide() {                             \
    Hide(KEY);                                     \
  }                                                \
  static bool isActive() {                         \
    return IsActive(KEY);                          \
  }                                                \
  static constexpr PopupKey KEY {                  \
    name                                           \
  }

namespace korvane {

struct PopupKey {
  std::string_view name;

  bool operator==(const PopupKey&) const = default;
};

// The base through which a popup's component gets the arguments of its Show, once for each form of it:
//
//   class PopupBonusReward : public Component, public OpensWith<bool> {
//     void OpenWith(const bool& bonus) override;
template <class... Data>
class OpensWith {
 public:
  virtual void OpenWith(const Data&... data) = 0;

 protected:
  ~OpensWith() = default;
};

// An empty popup, as a key without a template gives, takes nothing.
template <class... Data>
void HandOver(Ref<Object> popup, const Data&... data) {
  if (popup) popup->GetComponent<OpensWith<Data...>>()->OpenWith(data...);
}

}  // namespace korvane
