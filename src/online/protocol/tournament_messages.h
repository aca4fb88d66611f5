// The mega tournament's standing, its tickets, its reward steps and the bonus track. Its matches are the
// 1v1 matches of type 1.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "online/protocol/events.h"
#include "online/protocol/message.h"
#include "online/protocol/room_info.h"
#include "online/state/online_state.h"

namespace korvane {

struct MegaTournamentTicket {
  int ticket = 0;
  int gem = 0;

  static void Describe(Schema<MegaTournamentTicket>& s);
};

struct SCMegaTournamentInfo;

struct CSMegaTournamentInfo {
  using Answer = SCMegaTournamentInfo;
  REQUEST(CSMegaTournamentInfo);
};

// Answered with the standing, whose `ticketBought` tells the purchase.
struct CSMegaTournamentBuyTicket {
  using Answer = SCMegaTournamentInfo;
  static constexpr const char* answerEvent = Events::MEGA_TOURNAMENT_INFO;
  int ticket = 0;
  std::string purchaseId;
  REQUEST(CSMegaTournamentBuyTicket);
};

struct SCMegaTournamentClaim;
struct SCMegaTournamentUnlockBonus;

// `key` is the step's `win`.
struct CSMegaTournamentClaim {
  using Answer = SCMegaTournamentClaim;
  int key = 0;
  bool bonus = false;
  std::string purchaseId;
  REQUEST(CSMegaTournamentClaim);
};

struct CSMegaTournamentUnlockBonus {
  using Answer = SCMegaTournamentUnlockBonus;
  std::string purchaseId;
  REQUEST(CSMegaTournamentUnlockBonus);
};

// Kept whole as Online().tournament.megaTournamentInfo. Only the answer to a purchase carries `ticketBought`.
struct SCMegaTournamentInfo : SCMessage {
  static constexpr int NOT_LOGGED_IN = 2;
  static constexpr int TOURNAMENT_WAS_END = 31;

  std::optional<MegaTournamentInfo> info;
  std::optional<MegaTournamentTicket> ticketBought;
  std::vector<MegaTournamentTicket> ticketSales;
  std::vector<MegaTournamentReward> configRewards;
  std::optional<MegaTournamentItem> top10Reward;
  // The tickets' tournament has ended since they were bought: none is open, and the answer holds no standing.
  bool tournamentEnded = false;
  RESPONSE(SCMegaTournamentInfo);
};

// Its handler is the reward catalogue's (meta/modes/mega_tournament_claim.cpp), which opens card boxes.
struct SCMegaTournamentClaim : SCMessage {
  static constexpr int NOT_LOGGED_IN = 2;
  static constexpr int TOURNAMENT_REWARD_NOT_EXIST = 32;
  static constexpr int TOURNAMENT_REWARD_RECEIVED = 33;

  int key = 0;
  bool bonus = false;
  // What the step pays, which a granted claim grants as it arrives.
  std::optional<MegaTournamentItem> item;
  // The tournament's, as in MegaTournamentInfo: a claim of another marks nothing of the standing held.
  int64_t id = 0;
  RESPONSE(SCMegaTournamentClaim);

  // The mail key of what a reward popup shows; EMP and Energy both give the energy key.
  static int ChangeTypeToKorvaneMail(int popupItemType);
};

struct SCMegaTournamentUnlockBonus : SCMessage {
  static constexpr int TOURNAMENT_WAS_END = 31;
  // The gems that the unlock cost; 0 from an older server.
  int unlockBonusGem = 0;
  // The tournament's, as a claim's.
  int64_t id = 0;
  RESPONSE(SCMegaTournamentUnlockBonus);
};

}  // namespace korvane
