/*
 * Passes popup requests from code below the registries to the functions that the registries leave
 * here at load. Each PopupRegistry has its own set of operations, and the menus share one more.
 * Where a function is not filled in, requests to show something log a line, Hide and Prepare do
 * nothing, and IsActive is false.
 */
#include "core/popups_by_name.h"

#include "core/prelude.h"
#include "engine/base/log.h"

namespace korvane {
namespace {

// A function-local static is built on first use, so a FillWith at load finds it ready whichever
// file initialises first.
PopupsByName::Registry& Filled(PopupsByName::Of registry) {
  static PopupsByName::Registry registries[2];
  return registries[registry == PopupsByName::Of::Run ? 0 : 1];
}

PopupsByName::Menus& FilledMenus() {
  static PopupsByName::Menus menus;
  return menus;
}

}  // namespace

Ref<Object> PopupsByName::Shown(Of registry, PopupName popup) {
  // Calling an empty std::function throws, hence the test. HandOver skips the empty Ref returned
  // below.
  if (Filled(registry).show) return Filled(registry).show(popup.name);
  Log::Info("No registry shows the popup {}", popup.name);
  return {};
}

void PopupsByName::Hide(Of registry, PopupName popup) {
  if (Filled(registry).hide) Filled(registry).hide(popup.name);
}

bool PopupsByName::IsActive(Of registry, PopupName popup) {
  return Filled(registry).isActive && Filled(registry).isActive(popup.name);
}

void PopupsByName::Prepare(Of registry, PopupName popup) {
  if (Filled(registry).prepare) Filled(registry).prepare(popup.name);
}

void PopupsByName::Notify(const std::string& text, bool clickSuccess, float seconds, float delay) {
  if (FilledMenus().notify)
    FilledMenus().notify(text, clickSuccess, seconds, delay);
  else
    Log::Info("A notice with nowhere to show: {}", text);
}

void PopupsByName::RunText(const std::string& text) {
  if (FilledMenus().runText)
    FilledMenus().runText(text);
  else
    Log::Info("A running text with nowhere to show: {}", text);
}

BackKey::Row PopupsByName::ShopBackRow() {
  if (FilledMenus().shopBackRow) return FilledMenus().shopBackRow();
  return {[] { return false; }};
}

void PopupsByName::OpenShop(TypePanelShowInShop tab) {
  if (FilledMenus().openShop)
    FilledMenus().openShop(tab);
  else
    Log::Info("No registry opens the shop on {}", EnumName(tab));
}

void PopupsByName::OpenPack(TypePackShowInPopup3Pack tab) {
  if (FilledMenus().openPack)
    FilledMenus().openPack(tab);
  else
    Log::Info("No registry opens the three packs on {}", EnumName(tab));
}

std::function<void(int slot)> PopupsByName::OpenItemReward(int slots) {
  if (FilledMenus().openItemReward) return FilledMenus().openItemReward(slots);
  Log::Info("No registry shows {} gifts received", slots);
  // A callable that does nothing, so callers can fill slots without testing it.
  return [](int) {};
}

// Replaces the whole set: an operation left out becomes empty, even if filled before.
bool PopupsByName::FillWith(Of registry, Registry operations) {
  Filled(registry) = std::move(operations);
  return true;
}

bool PopupsByName::FillWith(Menus menus) {
  FilledMenus() = std::move(menus);
  return true;
}

}  // namespace korvane
