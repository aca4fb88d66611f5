// How every event screen pays: the reward display with a slot for each gift, the gifts granted one by one
// into their slots, and then the profile uploaded, so that the server's copy has them at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/source_sink.h"

namespace korvane {

struct EventGift {
  std::string name;  // A gift type as the event tables name it.
  int amount = 0;
};

namespace EventRewards {
// Without `upload`, the caller uploads the profile itself once it has stored the claim.
void Grant(const std::vector<EventGift>& gifts, Where_SourceSink where, bool upload = true);
// A pay that spends what the saved game holds (an exchange), made again in a copy of the saved game that
// lacks it (UnheldPays): `again` spends there and says whether the copy could pay it; the gifts then come
// unseen.
void Grant(const std::vector<EventGift>& gifts, Where_SourceSink where, std::function<bool()> again);
// A box bought with what the device alone keeps (the missions event's bells): its gifts are also kept on the
// device, so that a game killed before its upload's answer gives them at its next run to the copy of the
// saved game that its login took, where that copy lacks their mark; the bells stayed spent.
void GrantBox(const std::vector<EventGift>& gifts, Where_SourceSink where);
// Once a run, from the first screen: follows the copies taken for the box that an earlier run kept.
void FollowKeptBox();
// A failure in its own style; a success-styled one is for what the event screens report as the Part asks.
void Toast(std::string_view term, bool success, float seconds);
}  // namespace EventRewards

}  // namespace korvane
