// What the stores call in the tables and the online state, until those are there.
#include <stdexcept>

#include "core/base_engine.h"
#include "core/tables/table.h"
#include "meta/rewards/reward_item.h"
#include "online/cache_pvp.h"
#include "online/protocol/player.h"

// Weak, so an ordinary definition linked in elsewhere takes over without a duplicate-symbol error;
// until then a call throws, naming the signature. The macro is variadic because the commas between
// parameters would split a single argument.
#define NOT_BUILT_YET(...)                              \
  [[gnu::weak]] __VA_ARGS__ {                           \
    throw std::logic_error("not built: " #__VA_ARGS__); \
  }

namespace korvane {

// Each signature must match its header's declaration, const included, or it defines another
// function or does not compile.
NOT_BUILT_YET(BaseEngine::BaseEngine(std::string, int, EngineRarity, int, EngineTypeEnum))
NOT_BUILT_YET(std::string BaseEngine::ToString() const)
NOT_BUILT_YET(bool BaseEngine::MoreValuableThan(const BaseEngine&) const)
NOT_BUILT_YET(std::optional<BaseEngine> ToEngine(std::string_view))
NOT_BUILT_YET(void ThrowMissingRow(std::string_view, int))
NOT_BUILT_YET(void LoadPackagedSheet(std::string_view))
NOT_BUILT_YET(void ItemVolumeKorvaneMail::Describe(engine::Schema<ItemVolumeKorvaneMail>&))
NOT_BUILT_YET(engine::DateTime CachePvp::dateTime())
NOT_BUILT_YET(save::StoredText CachePvp::Day(save::Key))

}  // namespace korvane
