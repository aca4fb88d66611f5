// The popups by name, for the battle and the session, which lie below the popups' two registries: the
// run-long one (the claim, the tournament) and the scene's own (the shop, the rate popup). They fill this in
// at load; before that (or without them) nothing opens and no popup is active.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/back_key.h"
#include "core/popup_arguments.h"
#include "core/popup_key.h"

namespace korvane {

// A popup's name as its registry keys it, "popups/NAME" being its template. Only a literal: registries keep
// the name.
struct PopupName {
  consteval PopupName(const char* name) : name(name) {}
  std::string_view name;
};

// The run-long registry (the claim, the tournament) or the scene's own (the shop, the rate popup).
enum class PopupRegistry { Run, Scene };

// A popup of a known kind (core/named_popups.h): its registry, its name and the types, in order, that its
// Show hands to the popup's OpensWith. A caller that passes others fails to compile.
template <PopupRegistry kRegistry, class... Data>
struct NamedPopup {
  static constexpr PopupRegistry registry = kRegistry;
  PopupName name;
};

class PopupsByName {
 public:
  using Of = PopupRegistry;
  struct Registry {
    // The popup shown, or empty.
    std::function<Ref<Object>(std::string_view)> show;
    std::function<void(std::string_view)> hide;
    std::function<bool(std::string_view)> isActive;
    // Gives a popup its first Show unless it has had it.
    std::function<void(std::string_view)> prepare = {};
  };
  struct Menus {
    // The scene registry's notice, which takes markup.
    std::function<void(const std::string& text, bool clickSuccess, float seconds, float delay)> notify;
    // The banner that runs across the top, or more text for the one that is running.
    std::function<void(const std::string& text)> runText;
    // The stretch of the back key's chain that closes the shop and the video gifts.
    std::function<BackKey::Row()> shopBackRow;
    std::function<void(TypePanelShowInShop)> openShop;
    std::function<void(TypePackShowInPopup3Pack)> openPack;
    // The display of the gifts just received, with that many slots. What it gives fills slot n (from 1)
    // with the gift that GameContext::AddGiftToPlayer granted last.
    std::function<std::function<void(int slot)>(int slots)> openItemReward;
  };

  // Hands the data, in this order, to the popup's OpensWith (core/popup_key.h).
  template <Of registry, class... Data>
  static void Show(NamedPopup<registry, Data...> popup, const std::type_identity_t<Data>&... data) {
    if constexpr (sizeof...(Data) == 0)
      Shown(registry, popup.name);
    else
      HandOver<Data...>(Shown(registry, popup.name), data...);
  }
  template <Of registry, class... Data>
  static void Hide(NamedPopup<registry, Data...> popup) {
    Hide(registry, popup.name);
  }
  template <Of registry, class... Data>
  static bool IsActive(NamedPopup<registry, Data...> popup) {
    return IsActive(registry, popup.name);
  }
  template <Of registry, class... Data>
  static void Prepare(NamedPopup<registry, Data...> popup) {
    Prepare(registry, popup.name);
  }
  static void Notify(const std::string& text, bool clickSuccess, float seconds = 1.31f, float delay = 0.1f);
  static void RunText(const std::string& text);
  static BackKey::Row ShopBackRow();
  // The scene's shop on that tab.
  static void OpenShop(TypePanelShowInShop tab);
  // The scene's three-pack popup on that tab.
  static void OpenPack(TypePackShowInPopup3Pack tab);
  // Before the fill, what it gives fills nothing.
  static std::function<void(int slot)> OpenItemReward(int slots);

  // Call them once, at load: static const bool filled = PopupsByName::FillWith(...).
  static bool FillWith(Of registry, Registry operations);
  static bool FillWith(Menus menus);

 private:
  static Ref<Object> Shown(Of registry, PopupName popup);
  static void Hide(Of registry, PopupName popup);
  static bool IsActive(Of registry, PopupName popup);
  static void Prepare(Of registry, PopupName popup);
};

}  // namespace korvane
