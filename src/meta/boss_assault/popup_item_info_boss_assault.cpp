// Tells what one of boss assault's rewards can be and, for a card, shows all the cards of its kind.
#include "app/popups/popup_manager.h"
#include "core/device_types.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/korvane_mail.h"

namespace korvane {
namespace {

// The title and content are localization terms, and the key picks the sprite at the top. Without a
// kind of cards, as for gold and gems, the panel stays short and shows no card list.
struct RewardInfo {
  int key;
  const char* title;
  const char* content;
  std::optional<DeviceKind> cards = {};
};

// In the order of ItemInfoBossAssault.
constexpr RewardInfo kInfos[] = {
    {RewardKey::ITEM_GOLD, "title_random_gold", "content_item_reward_info_gold"},
    {RewardKey::ITEM_CARD_PLANE_RANDOM, "title_random_card_aicraft", "content_item_reward_info_aircraft",
     DeviceKind::Aircraft},
    {RewardKey::ITEM_CARD_WINGMAN_RANDOM, "title_random_card_drone", "content_item_reward_info_drone",
     DeviceKind::Wingman},
    {RewardKey::ITEM_CARD_WING_RANDOM, "title_random_card_wing", "content_item_reward_info_wing",
     DeviceKind::Wing},
    {RewardKey::ITEM_GEM, "title_random_gem", "content_item_reward_info_gem"},
};

// The height and the vertical position change together, so each height has its own y.
constexpr float kShortPanel = 345;
constexpr float kTallPanel = 550;
constexpr float kShortPanelY = -100;
constexpr float kTallPanelY = -293;

// The general card first.
std::vector<std::string> CardsOf(DeviceKind kind) {
  // The letter is part of the sprite's name: a wing of type 2 gives card_W2, and the number 0 is
  // the general card.
  const char letter = kind == DeviceKind::Aircraft ? 'A' : kind == DeviceKind::Wingman ? 'D' : 'W';
  std::vector<std::string> cards{fmt::format("card_{}0", letter)};
  for (const Device device : Device::All(kind)) {
    // Only aircraft are filtered by whether they can be flown. The kind is tested first, so a
    // drone's or a wing's type is never cast to an aircraft's.
    if (kind != DeviceKind::Aircraft || IsFlyable(static_cast<AircraftTypeEnum>(device.type)))
      cards.push_back(fmt::format("card_{}{}", letter, device.type));
  }
  return cards;
}

}  // namespace

USES_ASSETS("term", "title_random_{gold,card_aicraft,card_drone,card_wing,gem}",
            "content_item_reward_info_{gold,aircraft,drone,wing,gem}");

class PopupItemInfoBossAssault : public Component, public OpensWith<ItemInfoBossAssault> {
 public:
  static void Describe(Schema<PopupItemInfoBossAssault>& s) {
    s.Base<Component>().Fields(FIELD(lRandom).Required(), FIELD(lContent).Required(),
                               FIELD(sBackground).Required(), FIELD(sSpriteTop).Required(),
                               FIELD(listSpriteRewards).Required());
    s.Operations(OP(ButtonOk));
  }

  // Sets the texts, sprite, size and position anew at each opening, so nothing of a reward shown
  // earlier remains.
  void OpenWith(const ItemInfoBossAssault& type) override {
    // The enum's number is used directly as the index, without a range check. A new reward must
    // therefore take the same place in the enum and in the table.
    const RewardInfo& info = kInfos[ToInt(type)];
    lRandom->SetTerm(info.title);
    lContent->SetTerm(info.content);
    sSpriteTop->SetSprite(KorvaneMail::GetSpriteName(info.key, 0).Sprite());
    sBackground->SetHeight(info.cards ? kTallPanel : kShortPanel);
    const Ref<Object> panel = sBackground->object;
    panel->SetLocalPosition2D({panel->LocalPosition().x, info.cards ? kTallPanelY : kShortPanelY});

    // Gold and gems give an empty list, which hides all the card images below.
    const std::vector<std::string> cards = info.cards ? CardsOf(*info.cards) : std::vector<std::string>{};
    // Images beyond the number of cards are hidden, and those in use are switched on again, since
    // an earlier reward may have hidden them. Cards beyond the number of images are not shown, so
    // the scene's list has to be long enough for the largest kind.
    for (size_t i = 0; i < listSpriteRewards.size(); ++i) {
      listSpriteRewards[i]->object->SetActive(i < cards.size());
      if (i < cards.size()) listSpriteRewards[i]->SetSprite(cards[i]);
    }
  }

  void ButtonOk() { PopupManager::HideItemInfoBossAssaultPopup(); }

 private:
  Ref<Label> lRandom;
  Ref<Label> lContent;
  Ref<Image> sBackground;
  Ref<Image> sSpriteTop;
  std::vector<Ref<Image>> listSpriteRewards;
};
REGISTER_COMPONENT(PopupItemInfoBossAssault);

}  // namespace korvane
