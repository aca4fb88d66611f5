// The messages that the hangar's screens listen to. None but the last carries data.
#pragma once

namespace korvane::HangarMessages {

// Cards or currency have arrived.
inline constexpr char kRewarded[] = "OnRewardSuccessed";
inline constexpr char kEvolved[] = "OnEvolveSuccessed";
// A row was tapped; the data is its Device.
inline constexpr char kItemChanged[] = "OnHangarItemChanged";

}  // namespace korvane::HangarMessages
