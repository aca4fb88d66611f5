// Says what a gift or an engine is, and what it is good for. A touch anywhere closes it.
#include <map>

#include "app/popups/popup_manager_orlen.h"
#include "core/sound/sound_manager.h"
#include "engine/base/number_text.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/hangar_value.h"
#include "meta/catalog/korvane_mail.h"
#include "meta/catalog/reward_catalog.h"
#include "meta/rewards/element_item_info.h"

namespace korvane {
namespace {

using Goods = Reward::Goods;

// Holds localization terms while it sits in kTermsOfGoods, and finished, translated text once
// TextsOfItem or TextsOfEngine returns it.
struct ItemTexts {
  std::string name;
  std::string description;
};

// Looked up with at(), which throws on a missing entry, so a new kind of goods that can reach this
// popup needs a line here. Cards have none because TextsOfItem answers them earlier.
const std::map<Goods, ItemTexts> kTermsOfGoods = {
    {Goods::Gold, {"gold", "info_item_gold"}},
    {Goods::Gem, {"gem", "info_item_gem"}},
    {Goods::Energy, {"energy", "info_item_energy"}},
    {Goods::Life, {"life", "info_item_life"}},
    {Goods::ActiveSkill, {"ActiveSkill", "info_item_active_skill"}},
    {Goods::PowerUp, {"power_up", "info_item_power_up"}},
    {Goods::CardBox, {"item_name_card_box", "info_item_card_box"}},
};

// These words become part of the card terms and of their placeholder names, so they must match the
// terms listed below: a Wingman is spelt "drone" there.
const std::map<DeviceKind, std::string> kKindInTerms = {
    {DeviceKind::Aircraft, "aircraft"}, {DeviceKind::Wingman, "drone"}, {DeviceKind::Wing, "wing"}};

USES_ASSETS("term",
            "{gold,gem,energy,life,ActiveSkill,power_up,item_name_card_box,label_engines,quantity_key}",
            "info_item_{gold,gem,energy,life,active_skill,power_up,card_box,engine}",
            "info_item_{aircraft,drone,wing}_{general,specific}_card");

// Type 0 stands for cards of the whole kind, other types for one device. An Aircraft of type 0
// reads "info_item_aircraft_general_card"; one of type 3 reads "info_item_aircraft_specific_card",
// with the device's name put in for "aircraft_name".
std::string CardDescription(Device device) {
  const std::string& kind = kKindInTerms.at(device.kind);
  if (device.type == 0) return Localize(fmt::format("info_item_{}_general_card", kind));
  return Localize(fmt::format("info_item_{}_specific_card", kind),
                  {{kind + "_name", HangarValue::DeviceName(device)}});
}

// A name that the mail index lacks gives empty texts, and the popup still opens. A name that it
// holds must have its key in the reward catalog, as the result of FindKey is dereferenced
// unchecked.
ItemTexts TextsOfItem(const std::string& itemName) {
  const auto key = KorvaneMail::ItemIndex.find(itemName);
  if (key == KorvaneMail::ItemIndex.end()) return {};
  const Reward& reward = *RewardCatalog::FindKey(key->second);
  if (reward.goods == Goods::Cards)
    return {HangarValue::CardName(reward.device), CardDescription(reward.device)};
  const ItemTexts& terms = kTermsOfGoods.at(reward.goods);
  return {Localize(terms.name), Localize(terms.description)};
}

// An empty id describes engines in general. Otherwise the id must be a number, from 1 up, because
// value() throws on text that does not parse.
ItemTexts TextsOfEngine(EngineRarity rarity, int starLevel, const std::string& id) {
  if (id.empty()) return {Localize("label_engines"), Localize("info_item_engine")};
  constexpr int kEngineTypes = 6;
  // The types repeat every six ids, counted from 1: id 6 gives 5 % 6 + 1 = 6, id 7 gives 6 % 6 + 1
  // = 1, and id 8 gives 2. Taking 1 off first keeps multiples of six from landing on 0.
  const auto type = static_cast<EngineTypeEnum>((ParseInt(id).value() - 1) % kEngineTypes + 1);
  return {HangarValue::EngineName(id), HangarValue::EnginePassiveDes({id, starLevel, rarity, type})};
}

class PopupItemInfo : public Component,
                      public OpensWith<std::string, int>,
                      public OpensWith<EngineRarity, int, int, std::string> {
 public:
  static void Describe(Schema<PopupItemInfo>& s) {
    s.Base<Component>().Fields(FIELD(sIcon).Required(), FIELD(engineBadge).Required(),
                               FIELD(lName).Required(), FIELD(lQuantity).Required(),
                               FIELD(lDescription).Required());
    s.Operations(OP(OnClickOutSide));
  }

  // The popup object is reused between the two ways to open it, so each hides the picture that the
  // other may have left: the badge here, the icon for an engine.
  void OpenWith(const std::string& itemName, const int& quantity) override {
    sIcon->object->SetActive(true);
    sIcon->SetSprite(ItemIconName(itemName));
    engineBadge->object->SetActive(false);
    ShowPopup(TextsOfItem(itemName), quantity);
  }

  void OpenWith(const EngineRarity& rarity, const int& starLevel, const int& quantity,
                const std::string& id) override {
    sIcon->object->SetActive(false);
    engineBadge->Show(rarity, starLevel, id);
    ShowPopup(TextsOfEngine(rarity, starLevel, id), quantity);
  }

  void OnClickOutSide() {
    PopupManagerOrlen::HideItemInfoPopup();
    SoundManager::PlayShowPopup();
  }

 private:
  // Both ways to open end here. A quantity of 0 or less hides the count, for callers that only
  // want the description.
  void ShowPopup(const ItemTexts& texts, int quantity) {
    SoundManager::PlayShowPopup();
    lName->SetText(texts.name);
    lDescription->SetText(texts.description);
    lQuantity->object->SetActive(quantity > 0);
    // The number gets its own colour inside the colour of the whole phrase, and it goes in as a
    // placeholder so that each language can put it where it belongs.
    const std::string number = fmt::format("[FFFFFF]{}[-]", CountText(quantity));
    lQuantity->SetText(fmt::format("[A6A6A6]{}[-]", Localize("quantity_key", {{"number", number}})));
    object->SetActive(true);
  }

  Ref<Image> sIcon;
  Ref<EngineBadge> engineBadge;
  Ref<Label> lName;
  Ref<Label> lQuantity;
  Ref<Label> lDescription;
};
REGISTER_COMPONENT(PopupItemInfo);

}  // namespace
}  // namespace korvane
