/*
 * Shows one row of an event's accumulation rewards and lets the player claim it once the total is
 * high enough. One of the two CreateItem methods fills the row and records which event it belongs
 * to; the button's look and the claim then follow from that. A normal event's claims are saved by
 * resource name and row, the rotate event's by row alone. The total is only compared with the
 * requirement and not spent, so one total can open several rows.
 */
#include "meta/events/element_accumulated.h"

#include "core/game_context.h"
#include "core/save/sorn_cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "meta/catalog/hangar_value.h"
#include "meta/events/event_rewards.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

using Sorn = SornCacheGame;

}  // namespace

USES_ASSETS("sprite", "btn_green_on", "btn_green_off");

void ElementAccumulated::Describe(Schema<ElementAccumulated>& s) {
  s.Base<Component>().Fields(FIELD(eventType), FIELD(sRewardIcon).Required(), FIELD(sMedal).Required(),
                             FIELD(rewardName), FIELD(lRewardAmount).Required(), FIELD(rewardAmount),
                             FIELD(lRequirement).Required(), FIELD(requirement), FIELD(lClaim).Required(),
                             FIELD(sBtnClaim).Required(), FIELD(resourceName), FIELD(index));
  s.Operations(OP(OnClickBtnClaim));
}
REGISTER_COMPONENT(ElementAccumulated);

// The resource counts only for a normal event; for the rotate event it is ignored, and callers may
// pass whatever the row holds.
bool ElementAccumulated::IsClaimed(EventType type, const std::string& resource, int row) {
  if (type == EventType::RotateEvent) return Sorn::IsAlreadyClaimAccumulatedOfRotateEvent(row);
  return Sorn::IsAlreadyClaimAccumulatedOfEvent(resource, row);
}

void ElementAccumulated::Fill(const std::string& name, int amount, int requirementValue) {
  rewardName = name;
  sRewardIcon->SetSprite(HangarValue::ItemSpriteName(name));
  rewardAmount = amount;
  // An amount of 0 hides the label rather than showing a zero. It is set both ways, so that a row
  // filled again with 300 shows its label once more.
  lRewardAmount->object->SetActive(amount != 0);
  if (amount != 0) lRewardAmount->SetText(GameContext::FormatNumber(amount));
  requirement = requirementValue;
  lRequirement->SetText(GameContext::FormatNumber(requirementValue));
}

void ElementAccumulated::CreateItemNormalEvent(const std::string& name, int amount, int requirementValue,
                                               const std::string& resource, int row) {
  Fill(name, amount, requirementValue);
  eventType = EventType::NormalEvent;
  resourceName = resource;
  index = row;
  // Comes last, as it looks the claim up by the resource name and index set just above.
  UpdateBtnClaimUINormalEvent();
}

void ElementAccumulated::CreateItemRotateEvent(const std::string& name, int amount, int requirementValue,
                                               int row) {
  Fill(name, amount, requirementValue);
  eventType = EventType::RotateEvent;
  using Kind = GameContext::RotateEventEnum;
  // The medal's icon follows the kind of rotate event now running; any other kind keeps the icon
  // already there.
  const Kind kind = GameContext::RotateEventType();
  if (kind == Kind::Wing) sMedal->SetSprite("RE_medal_W_0");
  if (kind == Kind::Drone) sMedal->SetSprite("RE_medal_D_0");
  if (kind == Kind::Aircraft) sMedal->SetSprite("RE_medal_A_0");
  index = row;
  UpdateBtnClaimUIRotateEvent();
}

// The look tells only whether the row was claimed: the total can grow while the list shows, as by a purchase
// over it, and the rows are not drawn again then; a row short of its requirement says why on a tap.
void ElementAccumulated::ShowClaimed(bool claimed) {
  lClaim->SetTerm(claimed ? "claimed" : "claim");
  sBtnClaim->SetSprite(claimed ? "btn_green_off" : "btn_green_on");
}

void ElementAccumulated::UpdateBtnClaimUINormalEvent() {
  ShowClaimed(IsClaimed(EventType::NormalEvent, resourceName, index));
}

void ElementAccumulated::UpdateBtnClaimUIRotateEvent() {
  ShowClaimed(IsClaimed(EventType::RotateEvent, resourceName, index));
}

void ElementAccumulated::OnClickBtnClaim() {
  SoundManager::PlayClickButton();
  // Styled as a success, yet its text says that nothing was granted.
  if (!Online().account.isConnectServer) return EventRewards::Toast("notifi_pvp_disconnect_server", true, 2);
  const bool rotating = eventType == EventType::RotateEvent;
  // Asked before the total, so that a claimed row says so even where the total is below its
  // requirement.
  if (IsClaimed(eventType, resourceName, index))
    return EventRewards::Toast("notifi_claimed_reward", false, 1.8f);
  const int total =
      rotating ? Sorn::GetRotateEventTotalResources() : Sorn::GetEventAccumulatedResources(resourceName);
  // Reaching the requirement exactly is enough: with 300 needed, 300 passes and 299 is refused.
  if (total < requirement) return EventRewards::Toast("notifi_not_enough_resources", false, 1.8f);
  if (rotating) {
    // The claim is saved before the reward is granted, so another tap on the row stops at the
    // check above instead of granting twice.
    Sorn::SetAlreadyClaimAccumulatedOfRotateEvent(index, true);
    UpdateBtnClaimUIRotateEvent();
  } else {
    Sorn::SetAlreadyClaimAccumulatedOfEvent(resourceName, index, true);
    UpdateBtnClaimUINormalEvent();
  }
  EventRewards::Grant({{rewardName, rewardAmount}},
                      rotating ? Where_SourceSink::RotateEvent : Where_SourceSink::Accumulated_10_2019);
}

}  // namespace korvane
