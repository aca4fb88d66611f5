/*
 * Draws one engine as a framed icon with stars, and fills a wider view that adds its stat, name
 * and passive. Loading and removing both change the held engine first and then run ShowParts,
 * which works out the frame and the visible parts from it. The wider view keeps no engine itself:
 * it hands the engine to its slot and writes the texts around it.
 */
#include "meta/hangar/engines/slot_engine.h"

#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/hangar_value.h"

namespace korvane {

USES_ASSETS("sprite", "engine_{1..18}", "BG_engine_R{1..5}", "engine_star_R{1..5}", "Engine_slot{1..6}",
            "icon_damage_{maingun,2ndweapon,skill,equip}", "icon_chance_{item,gold}");

void SlotEngine::Describe(Schema<SlotEngine>& s) {
  s.Base<Component>().Fields(FIELD(sBG).Required(), FIELD(sIcon).Required(), FIELD(sStar).Required(),
                             FIELD(lStar).Required(), FIELD(sShadow).Required(), FIELD(sPlus),
                             FIELD(upgradeFX));
}
REGISTER_COMPONENT(SlotEngine);

void SlotEngine::LoadEngine(const BaseEngine& shown) {
  held = shown;
  sIcon->SetSprite("engine_" + shown.ID);
  sStar->SetSprite(fmt::format("engine_star_R{}", ToInt(shown.Rarity)));
  lStar->SetNumber(shown.StarLevel);
  ShowParts();
}

void SlotEngine::RemoveEngine() {
  held.reset();
  ShowParts();
}

// The type matters only without an engine. RemoveEngine ends in ShowParts, which hides the shadow,
// so the shadow must be switched on after that call or the slot would stay blank.
void SlotEngine::CreateEngine(const std::optional<BaseEngine>& shown, EngineTypeEnum type) {
  if (shown) return LoadEngine(*shown);
  RemoveEngine();
  sShadow->SetSprite(fmt::format("Engine_slot{}", ToInt(type)));
  sShadow->object->SetActive(true);
}

void SlotEngine::ShowEffect() {
  upgradeFX->Play();
}

// Relies on held being up to date. An empty slot borrows the Common frame, and the shadow goes off
// in either case, so a loaded engine never keeps the shadow of an earlier empty state.
void SlotEngine::ShowParts() {
  sBG->SetSprite(fmt::format("BG_engine_R{}", ToInt(held ? held->Rarity : EngineRarity::Common)));
  sIcon->object->SetActive(!IsEmpty());
  sStar->object->SetActive(!IsEmpty());
  sShadow->object->SetActive(false);
  if (sPlus) sPlus->SetActive(IsEmpty());
}

void EngineDetails::Describe(Schema<EngineDetails>& s) {
  s.Base<Component>().Fields(FIELD(slotEngine).Required(), FIELD(lStatName).Required(),
                             FIELD(sStatIcon).Required(), FIELD(lStatPercent).Required(), FIELD(lEngineName),
                             FIELD(lPassiveDes));
}
REGISTER_COMPONENT(EngineDetails);

void EngineDetails::Show(const BaseEngine& shown) {
  slotEngine->LoadEngine(shown);
  lStatName->SetText(HangarValue::EngineStatName(shown.Type));
  sStatIcon->SetSprite(HangarValue::EngineStatSpriteName(shown.Type));
  lStatPercent->SetText(StatPercentText(shown));
  if (lEngineName) lEngineName->SetText(HangarValue::EngineName(shown.ID));
  if (lPassiveDes) lPassiveDes->SetText(HangarValue::EnginePassiveDes(shown));
  object->SetActive(true);
}

std::string StatPercentText(const BaseEngine& shown) {
  return fmt::format("{}%", HangarValue::GetEngineStarStatPercent(shown));
}

}  // namespace korvane
