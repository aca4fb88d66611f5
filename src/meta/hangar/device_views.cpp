/*
 * Draws devices, rank badges and card counts for the hangar's screens. Each view is passive: its
 * Show gets all it needs as arguments, turns that into sprite names, texts and fill amounts, and
 * keeps none of it. A view therefore has to be shown again whenever the device, rank or count
 * behind it changes.
 */
#include "meta/hangar/device_views.h"

#include "core/save/bounded_sum.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/hangar_value.h"

namespace korvane {
namespace {

// Relies on the ranks being declared in ascending order. With B as the first, rank S gives Glow_S;
// with X1 as the first, the same rank gives an empty name.
std::string GlowFrom(Rank first, Rank rank) {
  return rank >= first ? "Glow_" + EnumName(rank) : "";
}

float Share(int part, int whole) {
  // Stops at 1 when more is held than needed. It also keeps a need of 0 from being divided by,
  // since no count from 0 up is below it.
  return part >= whole ? 1 : static_cast<float>(part) / static_cast<float>(whole);
}

}  // namespace

// These names are put together at run time, so a search for a whole name will not find its use. A
// new rank or look has to be added here too.
USES_ASSETS("sprite", "Glow_{B,A,S,SS,SSS,X}", "Glow_X{1..6}", "aircraft{1..3}_e{1..7}_portrait",
            "aircraft{6..12}_e{1..7}_portrait", "wingman{1..9}_e{1..7}_portrait",
            "wing{1..5}_e{1..7}_portrait");
USES_ASSETS("term", "label_max");

void DevicePreview::Describe(Schema<DevicePreview>& s) {
  s.Base<Component>().Fields(FIELD(sPortrait).Required(), FIELD(sAura).Required());
}
REGISTER_COMPONENT(DevicePreview);

void DevicePreview::Show(Device device, Rank rank) {
  sPortrait->SetSprite(HangarValue::DevicePortraitSpriteName(device, rank));
  sAura->SetSprite(GlowFrom(Rank::X1, rank));
}

void RankBadge::Describe(Schema<RankBadge>& s) {
  s.Base<Component>().Fields(FIELD(sBadge).Required(), FIELD(sGlow).Required());
}
REGISTER_COMPONENT(RankBadge);

void RankBadge::Show(Rank rank) {
  Show(rank, rank);
}

void RankBadge::Show(Rank rank, Rank glow) {
  sBadge->SetSprite(HangarValue::RankSpriteName(rank));
  sGlow->SetSprite(GlowFrom(Rank::B, glow));
}

void CardBar::Describe(Schema<CardBar>& s) {
  s.Base<Component>().Fields(FIELD(sBlueProgress).Required(), FIELD(sGreenProgress).Required(),
                             FIELD(lCardNumber).Required());
}
REGISTER_COMPONENT(CardBar);

void CardBar::Show(int specific, int general, int needed) {
  const int held = BoundedSum(specific, general);
  lCardNumber->SetText(fmt::format("{}/{}", CountText(held), CountText(needed)));
  // Both bars are measured from zero. With 30 own and 20 general cards against 100, blue fills to
  // 0.3 and green to 0.5, so that the stretch between them stands for the general cards. Without
  // general cards green is emptied instead of repeating the blue share.
  sBlueProgress->SetFillAmount(Share(specific, needed));
  sGreenProgress->SetFillAmount(general > 0 ? Share(held, needed) : 0);
}

void CardBar::ShowMax() {
  lCardNumber->SetTerm("label_max");
  sBlueProgress->SetFillAmount(1);
}

}  // namespace korvane
