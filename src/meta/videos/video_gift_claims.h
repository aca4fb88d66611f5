// The video gifts that are counted but not claimed yet. A take is stored with its count, and stays until its
// claim is granted, so that neither a game that ends before the claim loses it nor a second claim pays it
// again.
#pragma once

#include <vector>

#include "core/prelude.h"
#include "core/reward_item.h"

namespace korvane::VideoGiftClaims {

void Add(const ItemVolumeKorvaneMail& item);
// Each granted item clears one stored take of the same kind and amount.
void Granted(const std::vector<ItemVolumeKorvaneMail>& items);
std::vector<ItemVolumeKorvaneMail> Pending();
// Once a run, in the first screen that shows the video-gift button: the claims that an earlier game left.
void OfferLeftOver(Owner owner);

}  // namespace korvane::VideoGiftClaims
