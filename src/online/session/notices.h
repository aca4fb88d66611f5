// What the operator pushes. A link offer stays held until the server has heard the player's answer, and a
// notice until a menu shows it (the news of a feature, until the home screen does).
#pragma once

namespace korvane::Notices {

// After a login: shows again the link offer whose yes or no the server never heard, if it is not showing.
void OfferUnansweredLinkAgain();

// On a menu's arrival: shows the notices that came while no menu showed, and on the home screen the news of
// features that came elsewhere.
void ShowHeld();

}  // namespace korvane::Notices
