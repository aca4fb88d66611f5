/*
 * Runs one talent offer from opening to closing: talents are drawn, the cards rise face down, turn
 * over after a real-time wait, and one click takes a talent. The stage ties the steps together:
 * clicks count only in Choosing, and OnFrame stops the game clock until Closing begins. A card
 * keeps just the talent number it was last given and passes its click up to the popup among its
 * parents, which alone records the choice.
 */
#include "meta/endless/popup_game_bonus_endless.h"

#include "app/popups/popup_manager_orlen.h"
#include "engine/animation/animator.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/battle.h"
#include "game/fight/main_scene.h"
#include "game/fight/ships/aircraft.h"

namespace korvane {
namespace {

constexpr float kDealSeconds = 1.5f;
constexpr float kRevertSeconds = 0.75f;
constexpr float kGraceSeconds = 0.5f;
constexpr float kToastSeconds = 2.5f;

}  // namespace

void ItemBonusEndless::Describe(Schema<ItemBonusEndless>& s) {
  s.Base<Component>().Fields(FIELD(skeletonAnimation).Required(), FIELD(face).Required(),
                             FIELD(back).Required(), FIELD(uiSpriteIcon).Required(),
                             FIELD(uiLabelTitle).Required(), FIELD(uILabelDescereption).Required());
  s.Operations(OP(ClickItemBonus));
}
REGISTER_COMPONENT(ItemBonusEndless);

void ItemBonusEndless::LoadFxStart() {
  object->SetActive(true);
  face->SetActive(false);
  back->SetActive(true);
  skeletonAnimation->Play("RiseandShine");
}

void ItemBonusEndless::SetDataItemBonusEndless(int talent) {
  index = talent;
  const Talent& shown = Talent::All().at(talent);
  uiSpriteIcon->SetSprite(shown.icon);
  uiLabelTitle->SetText(shown.Title());
  uILabelDescereption->SetText(shown.Description());
  face->SetActive(true);
  back->SetActive(false);
}

void ItemBonusEndless::Revert() {
  face->SetActive(false);
  skeletonAnimation->Play("Revert");
}

// The index is 0 or left from an earlier offer until the card is turned over. Choose ignores
// clicks during Dealing, so such a number is not taken.
void ItemBonusEndless::ClickItemBonus() {
  object->GetComponentInParent<PopupGameBonusEndless>()->Choose(index);
}

void PopupGameBonusEndless::Describe(Schema<PopupGameBonusEndless>& s) {
  s.Base<Component>().Fields(FIELD(itemBonus).Required(), FIELD(fead).Required());
}
REGISTER_COMPONENT(PopupGameBonusEndless);

void PopupGameBonusEndless::OnEnabled() {
  stage = Stage::Dealing;
  fead->SetActive(true);
  StartRoutine(Offer());
}

// A skill's slow-down that ends, or a pause that is resumed, would set the game going behind the cards.
void PopupGameBonusEndless::OnFrame() {
  // RevertItemBonus enters Closing before it sets the time scale back to 1; in any other stage
  // this line would stop the clock again on the next frame.
  if (stage != Stage::Closing && !MainScene::Instance()->IsLeaving()) StopGameClock();
}

Routine PopupGameBonusEndless::Offer() {
  // One talent is asked for per card, but the loops below run over what was drawn: if there are
  // fewer, the remaining cards stay hidden.
  const std::vector<int> drawn = taken.Draw(std::ssize(itemBonus));
  for (const Ref<ItemBonusEndless>& card : itemBonus)
    card->object->SetActive(false);
  for (size_t i = 0; i < drawn.size(); ++i)
    itemBonus[i]->LoadFxStart();
  co_await RealSeconds(kDealSeconds);
  for (size_t i = 0; i < drawn.size(); ++i)
    itemBonus[i]->SetDataItemBonusEndless(drawn[i]);
  AllPlayerManager::LocalShip()->aircraftIsStopMove = true;
  stage = Stage::Choosing;
}

void PopupGameBonusEndless::Choose(int talent) {
  if (stage != Stage::Choosing) return;
  taken.Take(talent);
  PopupManagerOrlen::ShowTextNotifiToast(Talent::All().at(talent).Toast(), true, kToastSeconds);
  StartRoutine(RevertItemBonus());
}

// Cards that were never dealt are skipped. The time scale returns only once gameStopping is clear,
// so closing the cards does not end another stop. The ship's two flags outlast that by half a
// second and are cleared before the popup hides itself.
Routine PopupGameBonusEndless::RevertItemBonus() {
  stage = Stage::Closing;
  for (const Ref<ItemBonusEndless>& card : itemBonus) {
    if (card->object->IsActiveSelf()) card->Revert();
  }
  co_await RealSeconds(kRevertSeconds);
  co_await Until([] { return !MainScene::Instance()->gameStopping; });
  const Ref<Aircraft> ship = AllPlayerManager::LocalShip();
  Time::SetScale(1);
  ship->aircraftIsReloading = true;
  fead->SetActive(false);
  co_await RealSeconds(kGraceSeconds);
  ship->aircraftIsStopMove = ship->aircraftIsReloading = false;
  object->SetActive(false);
}

}  // namespace korvane
