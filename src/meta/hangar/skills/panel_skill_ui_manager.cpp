/*
 * Fills a strip of skill icons for one device and opens a card on the skill that is tapped.
 * LoadSkills remembers the device and draws each icon against the rank in the save; a tap moves
 * the ring and hands the same device to the card, so LoadSkills has to come before the first tap.
 * One helper works out which later rank improves a ship's skill, and both the icons and the card
 * rely on it.
 */
#include "meta/hangar/skills/panel_skill_ui_manager.h"

#include "core/save/cache_game.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/hangar_value.h"
#include "meta/hangar/device_upgrade.h"
#include "meta/hangar/skills/skill_info_description.h"

namespace korvane {
namespace {

constexpr char DISABLE_DES_COLOR[] = "8e8e8e";
constexpr char DISABLE_RED_COLOR[] = "ba383f";
constexpr char ENABLE_DES_COLOR[] = "ffffff";

// The rank that improves the skill, if any does.
std::optional<Rank> PairedRank(Device device, Rank rank) {
  // Rank C has no improving rank, and neither have wingmen and wings. The fixed distance from B to
  // X1 gives the rest: B leads to X1, and X to X6.
  if (device.kind != DeviceKind::Aircraft || rank == Rank::C) return std::nullopt;
  return static_cast<Rank>(ToInt(rank) + ToInt(Rank::X1) - ToInt(Rank::B));
}

std::string LineByOwnership(Device device, Rank rank, Rank currentRank) {
  const std::string description = SkillInfoDescription::Of(device, rank);
  // Reaching the rank exactly counts as owning it. Otherwise the description is greyed and a
  // second line names the rank still needed.
  if (currentRank >= rank) return fmt::format("[{}]{}[-]", ENABLE_DES_COLOR, description);
  return fmt::format("[{}]{}[-]\n[{}]{}: {} {}[-]", DISABLE_DES_COLOR, description, DISABLE_RED_COLOR,
                     Localize("title_condition"), Localize("rank"), EnumName(rank));
}

}  // namespace

USES_ASSETS("term", "title_condition", "rank");

void RankSkillIcon::Describe(Schema<RankSkillIcon>& s) {
  s.Base<Component>().Fields(FIELD(sSkill).Required(), FIELD(lRank).Required(), FIELD(sMask).Required(),
                             FIELD(sSilver).Required());
}
REGISTER_COMPONENT(RankSkillIcon);

void RankSkillIcon::Show(Device device, Rank skillRank, Rank ownedRank) {
  const std::optional<Rank> paired = PairedRank(device, skillRank);
  sSkill->SetSprite(HangarValue::SkillSpriteName(DeviceUpgrade::SkillAt(device, skillRank)));
  lRank->SetText(EnumName(skillRank));
  sMask->SetActive(skillRank > ownedRank);
  // Without a paired rank the mark stays off, whatever rank is owned.
  sSilver->SetActive(paired && ownedRank >= *paired);
}

void PanelSkillInfo::Describe(Schema<PanelSkillInfo>& s) {
  s.Base<Component>().Fields(FIELD(sActiveIcon).Required(), FIELD(lTitle).Required(), FIELD(lDes1).Required(),
                             FIELD(lDes2).Required());
  s.Operations(OP(OnClickOutSidePanel));
}
REGISTER_COMPONENT(PanelSkillInfo);

void PanelSkillInfo::ShowRankInfo(Device device, Rank viewRank, Rank currentRank) {
  const int skill = DeviceUpgrade::SkillAt(device, viewRank);
  const std::optional<Rank> paired = PairedRank(device, viewRank);
  sActiveIcon->SetSprite(HangarValue::SkillSpriteName(skill));
  lTitle->SetText(HangarValue::SkillNames(skill));
  lDes1->SetText(paired ? LineByOwnership(device, viewRank, currentRank)
                        : SkillInfoDescription::Of(device, viewRank));
  // The card is reused for each skill, so one without a paired rank has to hide the second text
  // left by the skill before it.
  lDes2->object->SetActive(paired.has_value());
  if (paired) lDes2->SetText(LineByOwnership(device, *paired, currentRank));
  object->SetActive(true);
}

void PanelSkillUIManager::Describe(Schema<PanelSkillUIManager>& s) {
  s.Base<Component>().Fields(FIELD(skillSprites).Required(), FIELD(panelSkillInfo).Required(),
                             FIELD(circleAround).Required());
  s.Operations(OP(OnClickBtnSkill));
}
REGISTER_COMPONENT(PanelSkillUIManager);

void PanelSkillUIManager::LoadSkills(Device shown) {
  device = shown;
  for (int i = 0; i < std::ssize(skillSprites); ++i)
    skillSprites[i]->Show(device, static_cast<Rank>(i + 1), CacheGame::GetDeviceRank(device));
}

void PanelSkillUIManager::OnClickBtnSkill(int rank) {
  // Rank 1 is element 0. at() throws for a rank outside the strip, before the ring or the card has
  // changed.
  circleAround->SetPosition2D(skillSprites.at(rank - 1)->object->Position2D());
  panelSkillInfo->ShowRankInfo(device, static_cast<Rank>(rank), CacheGame::GetDeviceRank(device));
}

void PanelSkillUIManager::OnDisabled() {
  // Closes the card along with the strip, so that the next opening starts without it.
  panelSkillInfo->object->SetActive(false);
}

}  // namespace korvane
