// The saved game's reports, as the session sends them. Except for tampering and the profile upload, nothing
// is sent until the player has passed level 3.
#include "core/save/save_reports.h"

#include <cstdlib>

#include "core/save/cache_game.h"
#include "core/save/sorn/engine_inventory.h"
#include "online/protocol/log_messages.h"
#include "online/protocol/sync_messages.h"
#include "online/session/log_server_manager.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

using engine::EnumName;
using engine::ToInt;
using save::DeviceChange;

bool IsPastFirstLevels() {
  constexpr int kFirstReportedLevel = 4;
  return CacheGame::GetMaxLevel3Difficult() >= kFirstReportedLevel;
}

// A beginner's change goes unreported, and counts all the same (PvpUtil::CountUnreported).
bool IsReported() {
  if (IsPastFirstLevels()) return true;
  PvpUtil::CountUnreported();
  return false;
}

class SessionReports : public save::Reports {
 public:
  void Gold(int before, int after, Why_SourceSink why, Where_SourceSink where) override {
    PvpUtil::OnSetTotalCoin(before, after, why, where);
  }

  void GemsOrEnergy(Currency_SourceSink currency, int before, int after, Why_SourceSink why,
                    Where_SourceSink where) override {
    if (after == before || Online::Picks().isForceUpdate) return;
    const auto flow = after < before ? FlowType_SourceSink::Sink : FlowType_SourceSink::Source;
    LogServerManager::LogResource(flow, why, where, currency,
                                  static_cast<int>(std::abs(std::int64_t{after} - before)));
    if (IsReported()) CSUpdateResources(ToInt(currency), after, EnumName(why), EnumName(where)).Send();
  }

  void DeviceChanged(Device device, DeviceChange change, int value) override {
    if (IsReported()) CSUpdatePlane(ToInt(device.kind), ToInt(change), device.type, value, "", "").Send();
  }

  void Cards(Device device, int amount, Why_SourceSink why, Where_SourceSink where) override {
    if (Online::Picks().isForceUpdate || !IsReported()) return;
    CSUpdatePlane(ToInt(device.kind), CSUpdatePlane::ACTION_CARD_CHANGE, device.type, amount, EnumName(why),
                  EnumName(where))
        .Send();
  }

  // Its record carries no sequence, and the server holds it only once it has come.
  void Selection() override {
    if (!IsReported()) return;
    if (!Online().account.isConnectServer) PvpUtil::CountUnreported();
    CSUpdateSelected(CacheGame::GetSpaceShipUserSelected(), save::EngineInventory::GetChosenEngines()).Send();
  }

  // An engine granted in a batch goes with the batch's upload, as a card does.
  void Engine(EngineTypeEnum type, int slot, std::string_view engineText) override {
    if (Online::Picks().isForceUpdate) return;
    if (IsReported()) CSUpdateEngine(ToInt(type), slot, std::string(engineText), "", "").Send();
  }

  void Achievement(int index, int value) override {
    if (IsReported()) CSUpdateAchievement(index, value).Send();
  }

  void Tampering(std::string_view key, std::string_view value) override {
    CSHack(std::string(key), std::string(value)).Send();
  }

  void Profile(std::string_view reason) override { PvpUtil::UploadChange(reason); }
};

const bool reports = save::SendReportsWith(std::make_unique<SessionReports>());

}  // namespace
}  // namespace korvane
