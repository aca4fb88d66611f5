/*
 * Fills a reward cell either as a named gift with an icon and an amount or as an engine with a
 * badge, and opens the matching description on a click. Each CreateItem records the kind and its
 * data while it sets the visuals, and OnClickItem later reads that record to choose the popup. A
 * cell whose template sets useEditor ignores the record and describes the template's own item.
 */
#include "meta/rewards/element_item_info.h"

#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/hangar_value.h"

namespace korvane {
namespace {

constexpr char kAnyEngineIcon[] = "icon_engine_all2";
// EngineBadge::Show puts these names together at run time, so a new rarity or engine ID needs its
// range widened here.
USES_ASSETS("sprite", kAnyEngineIcon, "BG_engine_R{1..5}", "engine_star_R{1..5}", "engine_{1..18}");

}  // namespace

std::string ItemIconName(std::string_view itemName) {
  // Parsed first, so that a name outside the enum gives an empty string and does not reach
  // ItemSpriteName.
  const std::optional<ItemInfoEnumType> type = ParseEnum<ItemInfoEnumType>(itemName);
  if (!type) return "";
  return type == ItemInfoEnumType::EngineItem ? kAnyEngineIcon : HangarValue::ItemSpriteName(EnumName(*type));
}

void EngineBadge::Describe(Schema<EngineBadge>& s) {
  // All four parts are required, so Show uses them without a null test. Those of ElementItemInfo
  // are optional and are tested before each use.
  s.Base<Component>().Fields(FIELD(sBGEngineItem).Required(), FIELD(sEngineItem).Required(),
                             FIELD(sStar).Required(), FIELD(lStarLevel).Required());
}
REGISTER_COMPONENT(EngineBadge);

void EngineBadge::Show(EngineRarity rarity, int starLevel, std::string_view id) {
  object->SetActive(true);
  sBGEngineItem->SetSprite(fmt::format("BG_engine_R{}", static_cast<int>(rarity)));
  // The ID "7" gives "engine_7".
  sEngineItem->SetSprite(id.empty() ? kAnyEngineIcon : fmt::format("engine_{}", id));
  sStar->SetSprite(fmt::format("engine_star_R{}", static_cast<int>(rarity)));
  lStarLevel->SetNumber(starLevel);
}

void ElementItemInfo::Describe(Schema<ElementItemInfo>& s) {
  s.Base<Component>().Fields(FIELD(useEditor), FIELD(itemInfoType), FIELD(inputQuantity), FIELD(sIcon),
                             FIELD(lQuantity), FIELD(engineBadge), FIELD(sIconEventTag),
                             FIELD(isValueableEffect));
  s.Operations(OP(OnClickItem), OP(UpdateQuantity));
}
REGISTER_COMPONENT(ElementItemInfo);

void ElementItemInfo::CreateItem(std::string_view itemName, int newQuantity, bool isValuable,
                                 bool needChangeIcon, bool needEventIcon) {
  itemType = ItemType::Others;
  itemInfoStringType = itemName;
  quantity = newQuantity;
  if (engineBadge) engineBadge->object->SetActive(false);
  // With needChangeIcon false the icon keeps both its sprite and its visibility.
  if (sIcon && needChangeIcon) {
    sIcon->object->SetActive(true);
    sIcon->SetSprite(ItemIconName(itemName));
  }
  if (lQuantity) {
    // An amount of 0 is still shown; -1 hides the label.
    lQuantity->object->SetActive(quantity >= 0);
    lQuantity->SetText(GameContext::FormatNumber(quantity));
  }
  if (isValueableEffect) isValueableEffect->SetActive(isValuable);
  if (sIconEventTag) sIconEventTag->SetActive(needEventIcon);
}

void ElementItemInfo::CreateItem(int newQuantity, bool isValuable, EngineRarity newRarity, int newStarLevel,
                                 std::string_view id) {
  itemType = ItemType::Engine;
  quantity = newQuantity;
  rarity = newRarity;
  starLevel = newStarLevel;
  engineID = id;
  // The badge takes the place of the plain icon and the amount, but the quantity is still kept for
  // the description popup.
  if (sIcon) sIcon->object->SetActive(false);
  if (lQuantity) lQuantity->object->SetActive(false);
  if (engineBadge) engineBadge->Show(rarity, starLevel, engineID);
  if (isValueableEffect) isValueableEffect->SetActive(isValuable);
}

void ElementItemInfo::UpdateQuantity(int newQuantity) {
  quantity = newQuantity;
  if (lQuantity) lQuantity->SetNumber(quantity);
}

void ElementItemInfo::OnClickItem() {
  SoundManager::PlayClickButton();
  if (useEditor) {
    PopupManagerOrlen::ShowItemInfoPopup(EnumName(itemInfoType), inputQuantity);
  } else if (itemType == ItemType::Others) {
    PopupManagerOrlen::ShowItemInfoPopup(itemInfoStringType, quantity);
  } else {
    PopupManagerOrlen::ShowItemInfoPopup(rarity, starLevel, quantity, engineID);
  }
}

}  // namespace korvane
