// What the saved game tells the server as it changes. The session, a layer above, sends the reports
// (online/session/save_reports.cpp); until it has said how, nothing is sent.
#pragma once

#include <memory>
#include <string_view>

#include "core/device_types.h"
#include "core/source_sink.h"

namespace korvane::save {

enum class DeviceChange { Unlock = 4, LevelUp = 5, RankUp = 6 };

class Reports {
 public:
  virtual ~Reports() = default;
  virtual void Gold(int before, int after, Why_SourceSink why, Where_SourceSink where) = 0;
  virtual void GemsOrEnergy(Currency_SourceSink currency, int before, int after, Why_SourceSink why,
                            Where_SourceSink where) = 0;
  virtual void DeviceChanged(Device device, DeviceChange change, int value) = 0;
  // Type 0 stands for the kind's general cards.
  virtual void Cards(Device device, int amount, Why_SourceSink why, Where_SourceSink where) = 0;
  virtual void Selection() = 0;
  virtual void Engine(EngineTypeEnum type, int slot, std::string_view engineText) = 0;
  virtual void Achievement(int index, int value) = 0;
  virtual void Tampering(std::string_view key, std::string_view value) = 0;
  // Uploads the whole profile.
  virtual void Profile(std::string_view reason) = 0;
};
// Call it once, at load: static const bool reports = save::SendReportsWith(...).
bool SendReportsWith(std::unique_ptr<Reports> reports);

// Throws until the session has said how.
Reports& Report();

}  // namespace korvane::save
