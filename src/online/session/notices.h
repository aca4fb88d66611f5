// What the operator pushes. A link offer stays held until the server has heard the player's answer.
#pragma once

namespace korvane::Notices {

// After a login: shows again the link offer whose yes or no the server never heard, if it is not showing.
void OfferUnansweredLinkAgain();

}  // namespace korvane::Notices
