// Small components that show the player's devices outside the hangar.
#pragma once

#include "core/device_types.h"
#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

// Lights an upgrade button for as long as GLOW_BTN_UPGRADE_EVENT says so.
class MessGlowButtonUpgrade : public Component {
 public:
  static void Describe(Schema<MessGlowButtonUpgrade>& s);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Ref<Object> glowInButton;
};

// Clears a display of a ship's escorts and weapons, when a control or a clip says so.
class PopupSelectItemAnimations : public Component {
 public:
  static void Describe(Schema<PopupSelectItemAnimations>& s);

  void HideAllAnimations();

 private:
  std::vector<Ref<Object>> leftWingmanAnimations;
  std::vector<Ref<Object>> rightWingmanAnimations;
  std::vector<Ref<Object>> weaponAnimation;
};

// A ship's or a wingman's cell in the starter pack.
class StarterPackItem : public Component {
 public:
  static void Describe(Schema<StarterPackItem>& s);

  void CreateItem(Device device, Rank rank);

 private:
  Ref<Image> sIcon;
  Ref<Label> lRank;
};

using StarterPackAircraftItem = StarterPackItem;
using StarterPackDroneItem = StarterPackItem;

}  // namespace korvane
