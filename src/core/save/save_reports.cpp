#include "core/save/save_reports.h"

#include <cstdlib>

#include "core/save/cache_game.h"
#include "core/save/sorn/engine_inventory.h"
#include "online/protocol/log_messages.h"
#include "online/protocol/sync_messages.h"
#include "online/session/log_server_manager.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane::save {
namespace {

using engine::EnumName;
using engine::ToInt;

bool IsPastFirstLevels() {
  constexpr int kFirstReportedLevel = 4;
  return CacheGame::GetMaxLevel3Difficult() >= kFirstReportedLevel;
}

}  // namespace

void ReportGold(int before, int after, Why_SourceSink why, Where_SourceSink where) {
  PvpUtil::OnSetTotalCoin(before, after, why, where);
}

void ReportGemsOrEnergy(Currency_SourceSink currency, int before, int after, Why_SourceSink why,
                        Where_SourceSink where) {
  if (after == before || Online::Picks().isForceUpdate) return;
  const auto flow = after < before ? FlowType_SourceSink::Sink : FlowType_SourceSink::Source;
  LogServerManager::LogResource(flow, why, where, currency,
                                static_cast<int>(std::abs(std::int64_t{after} - before)));
  if (IsPastFirstLevels()) CSUpdateResources(ToInt(currency), after, EnumName(why), EnumName(where)).Send();
}

void ReportDevice(Device device, DeviceChange change, int value) {
  if (IsPastFirstLevels())
    CSUpdatePlane(ToInt(device.kind), ToInt(change), device.type, value, "", "").Send();
}

void ReportCards(Device device, int amount, Why_SourceSink why, Where_SourceSink where) {
  if (Online::Picks().isForceUpdate || !IsPastFirstLevels()) return;
  CSUpdatePlane(ToInt(device.kind), CSUpdatePlane::ACTION_CARD_CHANGE, device.type, amount, EnumName(why),
                EnumName(where))
      .Send();
}

void ReportSelection() {
  if (!IsPastFirstLevels()) return;
  CSUpdateSelected(CacheGame::GetSpaceShipUserSelected(), EngineInventory::GetChosenEngines()).Send();
}

void ReportEngine(EngineTypeEnum type, int slot, std::string_view engineText) {
  if (IsPastFirstLevels()) CSUpdateEngine(ToInt(type), slot, std::string(engineText), "", "").Send();
}

void ReportAchievement(int index, int value) {
  if (IsPastFirstLevels()) CSUpdateAchievement(index, value).Send();
}

void ReportTampering(std::string_view key, std::string_view value) {
  CSHack(std::string(key), std::string(value)).Send();
}

void UploadProfile(std::string_view reason) {
  PvpUtil::SendUpdatePlayer(reason, "");
}

}  // namespace korvane::save
