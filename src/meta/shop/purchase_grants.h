// What each product grants when it is delivered with no offer on screen to take it: after a kill, or when
// the store answered after the offer had closed. Each grant is the one that its seller runs.
#pragma once

#include <optional>
#include <string>

#include "core/save/event_types.h"
#include "engine/time/date_time.h"
#include "meta/store/store_products.h"

namespace korvane {

// The royalty membership's purchase: gold and gems, and the membership for the rest of the run.
struct RoyaltyMembership {
  static constexpr const char* kProducts[] = {"royalty_membership_7_days", "royalty_membership_30_days",
                                              "royalty_membership_90_days"};
  static bool IsProduct(const std::string& productId);
  static std::string Grant();
  // Another day of the month counts, however little time has passed; a reward time ahead of now never does.
  static bool IsDailyRewardDue(engine::DateTime last, engine::DateTime now);
};

// The shop's event packs: cards of the event ship, and the two combos sold once per event.
struct EventPacks {
  static std::optional<std::string> Grant(const std::string& productId, EventItemType event);
};

struct PurchaseGrants {
  // The lucky wheel's own ticket pack, smaller than the pushed offer's.
  static constexpr int kLuckyWheelTickets = 6;

  // Unlocks the ship at level 60, as its offer does. Gives its name.
  static std::string GrantShip(int ship);

  // The received text, or nothing for a product that the game does not sell.
  static std::optional<std::string> Grant(const std::string& productId, const std::string& payload);
};

}  // namespace korvane
