/*
 * Draws one cell of a hangar list and turns a tap on it into kItemChanged, which the page answers
 * by moving its focus and redrawing the cells. The page passes the stage and the focus to Show, so
 * a cell decides neither. The wingmen's cells add a slot mark, a lock during events and the
 * fusion, which sends kLockMessage at its start and end.
 */
#include "meta/hangar/selection/select_item.h"

#include "app/popups/refusal_toast.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/ui/image.h"
#include "meta/catalog/hangar_messages.h"
#include "meta/catalog/hangar_value.h"

namespace korvane {
namespace {

constexpr char LEFT_POS_SPRITE[] = "Item_laber_L";
constexpr char RIGHT_POS_SPRITE[] = "Item_laber_R";
constexpr char kFusedSprite[] = "wingman8-9_idle_0";
constexpr float kFusionSeconds = 3;
constexpr float kEventToastSeconds = 1.8f;

}  // namespace

USES_ASSETS("sprite", "Item_laber_{L,R}", "hangar_item_BG3", "wingman8-9_idle_0");
USES_ASSETS("term", "msg_lock_wingman_for_event");

void BaseSelectItem::Describe(Schema<BaseSelectItem>& s) {
  s.Base<Component>().Fields(FIELD(kind), FIELD(type), FIELD(sIcon).Required(), FIELD(sRank).Required(),
                             FIELD(sBG).Required(), FIELD(sLocked).Required(), FIELD(sFocus).Required());
  s.Operations(OP(OnClickItem));
}
REGISTER_COMPONENT(BaseSelectItem);

void BaseSelectItem::Show(ItemStage stage, bool hasFocus) {
  const Rank rank = CacheGame::GetDeviceRank(GetDevice());
  sIcon->SetSprite(HangarValue::DeviceIconSpriteName(GetDevice(), ToInt(rank)));
  sIcon->SetGreyed(stage == ItemStage::Locked);
  sRank->SetSprite(HangarValue::RankSpriteName(rank));
  sBG->SetSprite(stage == ItemStage::Selected ? HangarValue::HangarSelectedBGName
                                              : HangarValue::HangarNormalBGName);
  sLocked->SetActive(stage == ItemStage::Locked);
  sFocus->SetActive(hasFocus);
}

void BaseSelectItem::OnClickItem() {
  // The focus mark doubles as the state: a cell that already has it sends nothing.
  if (!sFocus->IsActiveSelf()) Messages::Send(HangarMessages::kItemChanged, GetDevice(), this);
}

void WingmanItem::Describe(Schema<WingmanItem>& s) {
  s.Base<BaseSelectItem>().Fields(FIELD(sPosition).Required(), FIELD(fusionFX), FIELD(sLockedForEvent));
}
REGISTER_COMPONENT(WingmanItem);

void WingmanItem::OnEnabled() {
  // Read once per enabling, and only by cells that have the lock object.
  if (sLockedForEvent)
    sLockedForEvent->SetActive(GameContext::modeGamePlay == GameContext::ModeGamePlay::Events);
}

void WingmanItem::OnDisabled() {
  // The page may close within the three seconds of a fusion, so the effect is put out here too.
  if (fusionFX) fusionFX->SetActive(false);
}

void WingmanItem::OnClickItem() {
  if (sLockedForEvent && sLockedForEvent->IsActiveSelf())
    return ShowRefusal(Localize("msg_lock_wingman_for_event"), kEventToastSeconds);
  BaseSelectItem::OnClickItem();
}

void WingmanItem::ShowSide(WingmanPosType side) {
  sPosition->object->SetActive(side != WingmanPosType::None);
  // For None the left sprite is set as well, but the mark is hidden by then.
  sPosition->SetSprite(side == WingmanPosType::RightWingman ? RIGHT_POS_SPRITE : LEFT_POS_SPRITE);
}

void WingmanItem::ShowFused() {
  // Show sets the device's own icon, so this has to follow it in every redraw.
  sIcon->SetSprite(kFusedSprite);
}

void WingmanItem::PlayFusion() {
  // WaitForFusion uses the effect unchecked, so a cell without one must not start it.
  if (fusionFX) StartRoutine(WaitForFusion());
}

// The lock goes out before the effect starts and is lifted after it ends. If the routine is cut
// short the second message is not sent, and the page clears its layer when it is next enabled.
Routine WingmanItem::WaitForFusion() {
  Messages::Send(kLockMessage, true, this);
  fusionFX->SetActive(true);
  co_await Seconds(kFusionSeconds);
  fusionFX->SetActive(false);
  Messages::Send(kLockMessage, false, this);
}

}  // namespace korvane
