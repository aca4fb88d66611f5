// The seasonal events and the rotating event's missions. The members' names are parts of stored keys.
#pragma once

#include "engine/base/enum_names.h"

namespace korvane {

// A member's name is also the name of the event and of its resource.
NAMED_ENUM(EventItemType, Mission_12_2019, Accumulated_2_2020, CardPurchase_11_2019);
NAMED_ENUM(RotateEventMissionType, Campaign, OnlineMode, Open_Chest);

}  // namespace korvane
