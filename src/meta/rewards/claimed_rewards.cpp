#include "core/rewards/claimed_rewards.h"

#include <utility>

#include "core/game_context.h"
#include "core/named_popups.h"
#include "core/scene_names.h"
#include "engine/content/scenes.h"
#include "engine/scene/messages.h"
#include "meta/catalog/hangar_messages.h"
#include "meta/catalog/reward_catalog.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane::ClaimedRewards {

void Grant(const std::vector<ItemVolumeKorvaneMail>& items, Why_SourceSink why, Where_SourceSink where,
           bool isSentAgain) {
  if (items.empty()) return;
  // The two flags silence each setter's own report: the claim reaches the server as one upload.
  const bool wasInCampaign = std::exchange(GameContext::isInGameCampaign, true);
  Online::Picks().isForceUpdate = true;
  for (const ItemVolumeKorvaneMail& item : items) {
    RewardCatalog::Grant(item, why, where);
    Messages::Send(HangarMessages::kRewarded, item.value, {}, item.key);
  }
  Online::Picks().isForceUpdate = false;
  GameContext::isInGameCampaign = wasInCampaign;
  // Paid in a fight, where no upload can go, it still counts as a change, so that the next login uploads it.
  PvpUtil::UploadChange(EnumName(why), EnumName(where));
  // An answer that came after its screen closed, once the pilot had gone into a fight, opens no popup
  // there, whose button would hold up the fight.
  if (!isSentAgain && SceneNames::IsMenu(Scenes::Current()))
    PopupsByName::Show(NamedPopups::Claim, items, why, where, ClaimFrom::Server);
}

}  // namespace korvane::ClaimedRewards
