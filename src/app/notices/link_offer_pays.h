// The link offers' pays kept on the device for a later run. An offer's gold or gems go to the server in the
// small update that follows its confirmation, which may come after another device's upload and be answered
// with that copy; a game killed before that answer takes the stored copy at its next login, and there the
// offer is paid again where the copy does not name it paid.
#pragma once

namespace korvane::LinkOffers {

// At the home screen's start, so that the first copy that a login takes gets them.
void FollowKeptPays();

}  // namespace korvane::LinkOffers
