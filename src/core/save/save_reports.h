// What the saved game tells the server as it changes. Except for tampering and the profile upload, nothing
// is sent until the player has passed level 3.
#pragma once

#include <string_view>

#include "core/device_types.h"
#include "core/source_sink.h"

namespace korvane::save {

enum class DeviceChange { Unlock = 4, LevelUp = 5, RankUp = 6 };

void ReportGold(int before, int after, Why_SourceSink why, Where_SourceSink where);
void ReportGemsOrEnergy(Currency_SourceSink currency, int before, int after, Why_SourceSink why,
                        Where_SourceSink where);
void ReportDevice(Device device, DeviceChange change, int value);
// Type 0 stands for the kind's general cards.
void ReportCards(Device device, int amount, Why_SourceSink why, Where_SourceSink where);
void ReportSelection();
void ReportEngine(EngineTypeEnum type, int slot, std::string_view engineText);
void ReportAchievement(int index, int value);
void ReportTampering(std::string_view key, std::string_view value);
void UploadProfile(std::string_view reason);

}  // namespace korvane::save
