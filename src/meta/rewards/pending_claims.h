// The rewards that the game has taken but not granted yet: a video gift, stored with its count, a boss
// assault's or an extra mode's reward, stored as it is drawn, and what a claim of the game's own puts on show
// (a letter's, a quest's), stored with the letter or quest marked as taken. Each stays until its claim is
// granted, so that neither a game that ends before the claim loses it nor a second claim pays it again.
#pragma once

#include <vector>

#include "core/prelude.h"
#include "core/reward_item.h"
#include "core/save/claim_mark.h"
#include "core/source_sink.h"

namespace korvane::PendingClaims {

void Add(const ItemVolumeKorvaneMail& item);
// Each granted item clears one stored take of the same kind and amount.
void Granted(const std::vector<ItemVolumeKorvaneMail>& items);
std::vector<ItemVolumeKorvaneMail> Pending();
// A letter whose claim a copy of the saved game taken since has dropped (ClaimedLetters::TakeDropped) is
// claimable again in the stored mailbox, as that copy lacks its reward, unless that reward is still stored as
// taken: then it stays claimed and named. A claim grants only after this, or a letter whose reward it granted
// into the copy would be claimable again.
void SettleDroppedLetters();
// Once a run, in the first screen that shows the video-gift button: the claims that an earlier game left
// (ClaimFrom::Pending, stored already), with the mark of the last take among them.
void OfferLeftOver(Owner owner, const ClaimMark& mark);
// A marked claim's pay, kept on the device until an upload made since is taken: a game killed before its
// upload's answer pays it at its next run into the copy of its own account that its login took, where that
// copy holds the claim's mark and not the pay's.
void KeepPaid(const std::string& claim, const std::vector<ItemVolumeKorvaneMail>& items, Why_SourceSink why,
              Where_SourceSink where);
// Once a run, from the first screen: follows the copies taken for the pay that an earlier run kept.
void FollowKeptPaid();

}  // namespace korvane::PendingClaims
