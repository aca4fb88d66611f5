// The small cell in which reward lists show a gift or an engine. Touching it opens the item's description.
// A template may leave out any of its parts.
#pragma once

#include <string>
#include <string_view>

#include "core/device_types.h"
#include "core/prelude.h"
#include "meta/catalog/gift_type.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

// Empty for a name that is no gift type.
std::string ItemIconName(std::string_view itemName);

// An engine's frame, picture and stars. Without an ID the picture stands for any engine.
class EngineBadge : public Component {
 public:
  static void Describe(Schema<EngineBadge>& s);
  void Show(EngineRarity rarity, int starLevel, std::string_view id);

 private:
  Ref<Image> sBGEngineItem;
  Ref<Image> sEngineItem;
  Ref<Image> sStar;
  Ref<Label> lStarLevel;
};

class ElementItemInfo : public Component {
 public:
  enum class ItemType { Engine, Others };

  static void Describe(Schema<ElementItemInfo>& s);

  // A negative quantity is not shown.
  void CreateItem(std::string_view itemName, int newQuantity, bool isValuable = false,
                  bool needChangeIcon = true, bool needEventIcon = false);
  void CreateItem(int newQuantity, bool isValuable, EngineRarity newRarity, int newStarLevel,
                  std::string_view id = {});
  void UpdateQuantity(int newQuantity);
  void OnClickItem();

 private:
  // The template fixes the item that the cell describes.
  bool useEditor = false;
  ItemInfoEnumType itemInfoType = ItemInfoEnumType::Gold;
  int inputQuantity = 0;

  Ref<Image> sIcon;
  Ref<Label> lQuantity;
  Ref<EngineBadge> engineBadge;
  Ref<Object> sIconEventTag;
  Ref<Object> isValueableEffect;

  ItemType itemType = ItemType::Others;
  std::string itemInfoStringType;
  int quantity = 0;
  EngineRarity rarity = EngineRarity::Common;
  int starLevel = 0;
  std::string engineID;
};

}  // namespace korvane
