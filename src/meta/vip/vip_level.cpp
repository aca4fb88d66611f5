// The player's VIP points, and the level that follows from them.
#include <algorithm>
#include <utility>

#include "app/popups/popup_manager.h"
#include "core/event_name.h"
#include "core/prelude.h"
#include "engine/base/log.h"
#include "engine/content/scenes.h"
#include "engine/scene/messages.h"
#include "engine/scene/timers.h"
#include "online/cache_pvp.h"
#include "online/vip_bonus_value.h"

namespace korvane {
namespace {

// Below any real level, since GetVipFromVipPoint returns 0 or more.
constexpr int kNotReadYet = -1;
constexpr float kCongratulationDelay = 2;

const save::StoredInt kVipPoints = save::Scaled("pvp_po_new_vellqo", "pvp_po_vellqo").Owned();
int knownLevel = kNotReadYet;
RUN_WIDE(knownLevel);

// Runs when the delay is over, so it judges the scene the player is in by then. In other scenes
// the popup is dropped, not put off.
void CongratulateInMenus() {
  const std::string& scene = Scenes::Current();
  if (scene == "InitScene" || scene == "Home" || scene == "SelectLevel") {
    PopupManager::ShowCongratulationVip();
    Log::Debug("PopupManager.Instance.ShowCongratulationVip() after change Vip");
  }
}

}  // namespace

int CachePvp::myVipPoint() {
  return kVipPoints.Get();
}

// The points are stored before the message goes out, because its listeners read them back through
// myVipPoint.
void CachePvp::SetMyVipPoint(int points) {
  kVipPoints.Set(points);
  VipBonusValue::GetVipBonusValue();
  Messages::Send(EventName::ChangeProperties::ChangeVipPoint);
}

int CachePvp::myVip() {
  const int level = GetVipFromVipPoint(myVipPoint());
  // Reading the level also detects its change. The new level is recorded before anything is sent,
  // so a listener that calls myVip again finds no change and sends nothing more. The first read of
  // a run only records.
  const int previous = std::exchange(knownLevel, level);
  Log::Debug("myvip : {}", level);
  Log::Debug("oldMyVip : {}", previous);
  Log::Debug("CachePVP.RestoreVip : {}", RestoreVip());
  if (previous != kNotReadYet && previous != level && RestoreVip() == 0) {
    VipBonusValue::GetVipBonusValue();
    Messages::Send(EventName::ChangeProperties::ChangeVip);
    AfterSeconds(kNoOwner, kCongratulationDelay, CongratulateInMenus, TimeKind::Real);
  }
  return level;
}

void CachePvp::SetMyVip(int level) {
  knownLevel = level;
}

int CachePvp::GetVipFromVipPoint(int vipPoint) {
  // Counts the thresholds at or below the points, so they must be in ascending order. With
  // thresholds of 10 and 20, 9 points give level 0 and 20 give level 2.
  return static_cast<int>(std::ranges::upper_bound(kVipThresholds, vipPoint) - kVipThresholds.begin());
}

}  // namespace korvane
