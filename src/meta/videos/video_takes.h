// A take of a video offer, which sets the offer's next time: the video gift's button, which counts to the
// random offer's, shows the new time at once rather than at its next second.
#pragma once

#include "engine/scene/topic.h"

namespace korvane {

inline engine::Topic<> videoTaken{"Videos.Taken"};

}  // namespace korvane
