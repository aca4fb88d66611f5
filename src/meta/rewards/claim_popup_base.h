// What the claim popup and the welcome gift share: reward items are put on show, granted once when the player
// confirms, and then fly away.
#pragma once

#include <vector>

#include "core/prelude.h"
#include "core/reward_item.h"
#include "core/source_sink.h"

namespace korvane {

class RewardSlots;

class ClaimPopupBase : public Component {
 public:
  using Items = std::vector<ItemVolumeKorvaneMail>;

  static void Describe(Schema<ClaimPopupBase>& s);

 protected:
  // From the grant until the popup closes, in real time.
  static constexpr float kClosingSeconds = 3;

  void Offer(const Items& items, Why_SourceSink newWhy, Where_SourceSink newWhere);
  // True only for the first press of an offer.
  bool Confirm();
  // After a press that could not be carried out (the server did not take it): the next one counts again.
  void OfferAgain();
  // The rewards fly away, and a sound says so.
  void PlayAll();
  void GrantAll();
  virtual void GrantItem(ItemVolumeKorvaneMail item);

  Items promotions;
  bool clickConfirm = false;
  Why_SourceSink why = Why_SourceSink::Unknown;
  Where_SourceSink where = Where_SourceSink::Unknown;

 private:
  Ref<RewardSlots> slots;
  Ref<Object> btnConfirm;
};

}  // namespace korvane
