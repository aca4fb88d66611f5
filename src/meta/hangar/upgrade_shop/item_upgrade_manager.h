// The upgrade shop from before the hangar: permanent upgrades for gold, level by level. No screen leads to it
// any more, but the levels bought still count for the older rig.
#pragma once

#include <functional>

#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

class ToolTipShop;
struct ShopUpgradeRow;

// One upgrade, named by an item and a type: "Laser" and "Power".
class UpgradeShopLine : public Component {
 public:
  static void Describe(Schema<UpgradeShopLine>& s);

  // The dots show the progress within the current ten levels, and the last ten may be short.
  struct Dots {
    int shown = 0;
    int filled = 0;
    bool operator==(const Dots&) const = default;
  };
  static Dots DotsFor(int level, int totalLevel);

  void Refresh();

 private:
  void ClickButtonBuy();
  void ShowToolTip();
  const ShopUpgradeRow& Prices() const;
  int Level() const;
  // Nothing at the last level.
  std::optional<int> NextPrice() const;

  std::string item;
  std::string type;
  Term typeName;
  Term toolTip;
  Ref<Label> lLevel;
  Ref<Label> lPrice;
  Ref<Image> btnBuy;
  std::vector<Ref<Image>> dots;
};

class ItemUpgradeManager : public Component {
 public:
  static void Describe(Schema<ItemUpgradeManager>& s);
  // An upgrade counts towards its achievement, and on the home and the map the quests' button shows it. The
  // quests, which stand above the hangar, fill this in at load: static const bool glows =
  // GlowQuestsWith(...).
  static bool GlowQuestsWith(std::function<void()> glow);

  void ShowStartInfo();
  void ShowToolTip(const Object& line, std::string_view text);

  void OnEnabled() override { ShowStartInfo(); }

 private:
  std::vector<Ref<UpgradeShopLine>> lines;
  Ref<ToolTipShop> objToolTip;
};

}  // namespace korvane
