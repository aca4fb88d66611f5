// What the operator pushes. A link offer stays held until the server has heard the player's answer, and a
// notice until a menu shows it, after those before it (the news of a feature, until the home screen does).
#pragma once

namespace korvane::Notices {

// After a login: shows again the link offer whose yes or no the server never heard, if it is not showing.
void OfferUnansweredLinkAgain();

// On a menu's arrival, and as a notice closes: shows the next notice that came while no menu showed or
// another notice did, and on the home screen the next news of a feature.
void ShowHeld();

}  // namespace korvane::Notices
