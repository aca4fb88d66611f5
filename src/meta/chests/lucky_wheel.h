// The lucky wheel's prizes kept on the device for a later run. A prize goes to the server with the upload
// that follows the spin, which may tie another device's upload at one sequence and be refused; a game killed
// before that answer takes at its next login the stored copy, which lacks the spin, and there the prize that
// the player saw won is paid again with what the spin spent.
#pragma once

namespace korvane::LuckyWheel {

// At the home screen's start, so that the first copy that a login takes gets them.
void FollowKeptPrizes();

}  // namespace korvane::LuckyWheel
