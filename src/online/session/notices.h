// What the operator pushes. A link offer stays held until the server has heard the player's answer, and a
// notice until it is answered, shown in a menu after those before it and kept in the saved game across a quit
// (the news of a feature, until the home screen shows it).
#pragma once

#include <cstdint>

namespace korvane::Notices {

// After a login: shows again the link offer whose yes or no the server never heard, if it is not showing and
// was told to this account.
void OfferUnansweredLinkAgain();
// The yes to the held link offer went: kept with it, so that a newer offer to its account that a later run
// hears before the confirmation sets it aside rather than in its place.
void LinkOfferYesSent(int64_t id);

// The link offer held was told to another account than the one signed in to now: it is neither answered nor
// paid here.
bool IsLinkOfferOfAnotherAccount();

// On a menu's arrival, and as a notice closes: shows the next notice that came while no menu showed or
// another notice did, and on the home screen the next news of a feature.
void ShowHeld();

// A notice of the server's whose rewards are paid or whose answer is sent: it is held no more. The game's own
// offers in the same popup name none (0).
void Answered(int64_t id);

// A notice or a link offer of the server's whose rewards are in the saved game now: the saved game names
// it, and this device keeps a notice, for a copy taken since that lacks it.
void Paid(int64_t id);

// The saved game names the notice as paid (a copy taken from a device that paid it): it pays nothing here.
bool IsPaid(int64_t id);

// After a copy of the saved game is taken: drops the held notices that it names as paid, and holds again
// those that this device paid and it lacks.
void FollowCopy();

// A notice that another account was told, which shows as the game signed in to this one: it neither pays nor
// answers here, and waits for its own account.
bool IsOfAnotherAccount(int64_t id);

}  // namespace korvane::Notices
