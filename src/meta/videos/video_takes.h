// A take of a video offer, which sets the offer's next time: the video gift's button, which counts to the
// random offer's, shows the new time at once rather than at its next second.
#pragma once

#include "core/save/claim_mark.h"
#include "engine/scene/topic.h"

namespace korvane {

inline engine::Topic<> videoTaken{"Videos.Taken"};

// The mark of the take whose claim an earlier game left (SornCacheGame::GetVideoGiftPendingTake), or none.
ClaimMark LeftOverTakeMark();

}  // namespace korvane
