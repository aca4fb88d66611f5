/*
 * Tests one condition for each gate and, if it fails, opens the toast or popup that explains it
 * before returning false. Since a shut gate shows something, a caller that chains gates and stops
 * at the first shut one gives the player a single message.
 */
#include "app/feature_gates.h"

#include "app/popups/popup_manager.h"
#include "core/save/cache_game.h"
#include "engine/content/assets.h"
#include "engine/text/localization.h"
#include "online/cache_pvp.h"
#include "online/session/net_manager.h"

namespace korvane::Gate {

USES_ASSETS("term", "notifi_pvp_disconnect_server", "msg_unlock_by_level");

bool IsOnline() {
  if (NetManager::Instance().IsOnline()) return true;
  PopupManager::ShowToast(Localize("notifi_pvp_disconnect_server"));
  return false;
}

bool HasWonNormalLevel(int level) {
  // Strictly above: for level 2 the stored maximum must be at least 3, while the message names 2.
  if (CacheGame::GetMaxLevel(GameContext::DIFFICULT_NOMAL) > level) return true;
  PopupManager::ShowToast(Localize("msg_unlock_by_level", {{"level_number", level}}));
  return false;
}

// The pointers to members let one function read whichever pair of switches the caller names.
// Maintenance alone does not shut the gate; it is only handed to the popup.
bool IsSwitchedOn(bool SCVersionConfig::* can, bool SCVersionConfig::* isMaintained) {
  const SCVersionConfig config = CachePvp::sCVersionConfig();
  if (!(config.*can)) PopupManager::ShowForceUpdatePopup(config.*isMaintained);
  return config.*can;
}

bool HasName(const std::string& target) {
  if (!CachePvp::Name().empty()) return true;
  PopupManager::ShowRegisterPopup(target);
  return false;
}

}  // namespace korvane::Gate
