/*
 * Previews a device's next rank beside its present one, prices it in cards and gems, and carries
 * out the evolution. Opening the panel fills the gains and then the price; a reward received while
 * it is enabled refreshes the price alone. A click checks ownership, cards and gems in that order
 * before it changes anything, then hands over to the congratulations card and tells the rest of
 * the hangar by message.
 */
#include "meta/hangar/evolve/panel_evolve.h"

#include <map>

#include "app/popups/refusal_toast.h"
#include "core/save/cache_game.h"
#include "core/sound/sound_manager.h"
#include "core/tables/device_sheets.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/hangar_messages.h"
#include "meta/catalog/hangar_value.h"
#include "meta/catalog/reward_catalog.h"
#include "meta/hangar/device_upgrade.h"
#include "meta/hangar/device_views.h"
#include "meta/hangar/evolve/panel_congratulations.h"
#include "meta/hangar/skills/skill_info_description.h"
#include "meta/rewards/element_item_info.h"
#include "meta/store/popup_quest_open_iap.h"

namespace korvane {
namespace {

constexpr char BTN_EVOLVE_SPRITE_ENABLE[] = "PVP_btn_fight";
constexpr char BTN_EVOLVE_SPRITE_DISABLE[] = "PVP_btn_fight_d";

const std::map<DeviceKind, std::string_view> kUnlockFirstTerms = {
    {DeviceKind::Aircraft, "notifi_unlock_aircraft_first"},
    {DeviceKind::Wingman, "notifi_unlock_wingman_first"},
    {DeviceKind::Wing, "notifi_unlock_wing_first"}};

// The catalogue must have an entry for these cards, as the result is dereferenced at once. Type 0
// of a kind stands for its general cards, as ShowPrice uses it.
void ShowCards(ElementItemInfo& cell, Device cards, int count) {
  cell.CreateItem(RewardCatalog::FindCards(cards)->giftType, count);
}

}  // namespace

USES_ASSETS("term", "notifi_unlock_{aircraft,wingman,wing}_first", "notifi_not_enough_card",
            "popup_evolve_max_level", "msg_need_more_{card,gem}_number");

void PanelEvolve::Describe(Schema<PanelEvolve>& s) {
  s.Base<Component>().Fields(
      FIELD(panelCongratulations).Required(), FIELD(lowerPreview).Required(), FIELD(higherPreview).Required(),
      FIELD(sLowerRank).Required(), FIELD(sHigherRank).Required(), FIELD(sPassiveSkill).Required(),
      FIELD(sSilver).Required(), FIELD(lPassiveName).Required(), FIELD(lPassiveDes).Required(),
      FIELD(lMaxlevel).Required(), FIELD(cardBar).Required(), FIELD(specificCardInfo).Required(),
      FIELD(generalCardInfo).Required(), FIELD(lNeedMoreCard).Required(), FIELD(lNeedMoreGem).Required(),
      FIELD(exclamationMark).Required(), FIELD(lEvolveCost).Required(), FIELD(sBtnEvolveBG).Required(),
      FIELD(sRedDot).Required());
  s.Operations(OP(OnClickBtnEvolve), OP(OnClickBtnBack));
}
REGISTER_COMPONENT(PanelEvolve);

void PanelEvolve::OnEnabled() {
  // Rewards can change what is missing but the two ranks compared stay the same, so ShowGains need
  // not run again.
  Messages::Subscribe(this, HangarMessages::kRewarded, [this] { ShowPrice(); });
}

void PanelEvolve::OnDisabled() {
  Messages::UnsubscribeAll(this);
}

// A copy of the saved game taken meanwhile, another device's, may hold another rank, other cards and gems,
// and another device equipped, on which the page starts again: the panel shows that device's next rank in the
// copy and its price, or closes where the copy's rank is the top.
void PanelEvolve::TakeCopy(Device shown) {
  device = shown;
  // This has to come before the two Show calls: at the top rank there are no needs, and ShowPrice
  // would throw on the empty optional.
  if (!DeviceUpgrade::NeedsOfNextRank(device)) return object->SetActive(false);
  ShowGains();
  ShowPrice();
}

void PanelEvolve::ShowPanel(Device toEvolve) {
  device = toEvolve;
  ShowGains();
  ShowPrice();
  object->SetActive(true);
}

void PanelEvolve::ShowGains() {
  const Rank lower = CacheGame::GetDeviceRank(device);
  // Adding one gives a real rank only below the top. ShowPanel leaves that to its caller, while
  // TakeCopy checks it first.
  const auto higher = static_cast<Rank>(ToInt(lower) + 1);
  lowerPreview->Show(device, lower);
  higherPreview->Show(device, higher);
  sLowerRank->Show(lower);
  sHigherRank->Show(higher);

  // The skill is looked up for the higher rank, so the icon, name and description tell what the
  // evolution brings and not what the device has already.
  const int skill = DeviceUpgrade::SkillAt(device, higher);
  sPassiveSkill->SetSprite(HangarValue::SkillSpriteName(skill));
  sSilver->SetActive(higher > Rank::X);
  lPassiveName->SetText(HangarValue::SkillNames(skill));
  lPassiveDes->SetText(SkillInfoDescription::Of(device, higher));
  // The present level cap is written in red and the one after evolving in green.
  lMaxlevel->SetTerm("popup_evolve_max_level",
                     {{"low_level", fmt::format("[cc2900][b]{}[/b][-]", RankSheet::Get(lower).max_level)},
                      {"high_level", fmt::format("[00b300][b]{}[/b][-]", RankSheet::Get(higher).max_level)}});
}

void PanelEvolve::ShowPrice() {
  // value() throws when there is no next rank, so this may run only for a device below the top.
  const DeviceUpgrade::EvolveNeeds needs = DeviceUpgrade::NeedsOfNextRank(device).value();
  ShowCards(*specificCardInfo, device, needs.specificCards);
  ShowCards(*generalCardInfo, {device.kind, 0}, needs.generalCards);
  cardBar->Show(needs.specificCards, needs.generalCards, needs.cards);
  lEvolveCost->SetText(GameContext::FormatNumber(needs.gems));

  // Ownership alone picks the button's sprite, so an owned device that lacks cards or gems still
  // has the enabled look, and a click explains what is missing. The red dot needs both ownership
  // and the means to pay.
  const bool isOwned = CacheGame::GetDeviceIsUnlocked(device);
  const bool canPay = DeviceUpgrade::CanEvolve(device);
  sBtnEvolveBG->SetSprite(isOwned ? BTN_EVOLVE_SPRITE_ENABLE : BTN_EVOLVE_SPRITE_DISABLE);
  sRedDot->SetActive(isOwned && canPay);

  exclamationMark->SetActive(!canPay);
  // Each label shows only while its own resource falls short, so one, both or neither can be on.
  lNeedMoreCard->object->SetActive(needs.MissingCards() > 0);
  lNeedMoreCard->SetTerm("msg_need_more_card_number",
                         {{"card_number", fmt::format("[85E0F8FF]{}[-]", CountText(needs.MissingCards()))}});
  lNeedMoreGem->object->SetActive(needs.MissingGems() > 0);
  lNeedMoreGem->SetTerm("msg_need_more_gem_number",
                        {{"gem_number", fmt::format("[DEFF83FF]{}[-]", CountText(needs.MissingGems()))}});
}

void PanelEvolve::OnClickBtnEvolve() {
  SoundManager::PlayClickButton();
  if (!CacheGame::GetDeviceIsUnlocked(device))
    return ShowRefusal(Localize(kUnlockFirstTerms.at(device.kind)));
  // The needs are computed afresh at the click and not kept from ShowPrice, so the checks use the
  // current cards and gems.
  const DeviceUpgrade::EvolveNeeds needs = DeviceUpgrade::NeedsOfNextRank(device).value();
  if (needs.MissingCards() > 0) return ShowRefusal(Localize("notifi_not_enough_card"));
  if (!CanPayOrExplain(BuyType::Gem, needs.gems)) return;

  // Evolve must come before the card opens, because the card reads the new rank from the saved
  // game. The message goes last, so listeners find the evolution done. ShowPrice must not follow
  // here: the device may now be at its top rank.
  object->SetActive(false);
  DeviceUpgrade::Evolve(device);
  panelCongratulations->ShowPanel(device, PanelCongratulations::CongraType::NewRank);
  Messages::Send(HangarMessages::kEvolved);
}

void PanelEvolve::OnClickBtnBack() {
  SoundManager::PlayClickButton();
  object->SetActive(false);
}

}  // namespace korvane
