#include "online/protocol/tournament_messages.h"

#include <fmt/core.h>

#include <array>

#include "core/popups_by_name.h"
#include "core/save/bounded_sum.h"
#include "core/save/wallet.h"
#include "engine/base/log.h"
#include "engine/content/assets.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "online/cache_pvp.h"
#include "online/protocol/define_message.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr float kDebugSeconds = 1.31f;
constexpr float kToastDelay = 0.1f;

// Takes gems through the currency bar, where one is open. A price is the server's number: one below nothing
// would pay the player.
void TakeGems(int gems, Where_SourceSink where) {
  if (gems < 0) return Log::Warning("Dropped a tournament price below zero");
  if (!Wallet::CountOnBar(BuyType::Gem, -gems, Why_SourceSink::MegaTournament, where))
    CachePvp::SetGem(BoundedLeft(CachePvp::GetGem(), gems), Why_SourceSink::MegaTournament, where);
}

}  // namespace

void MegaTournamentTicket::Describe(Schema<MegaTournamentTicket>& s) {
  s.Fields(FIELD(ticket), FIELD(gem));
}

DEFINE_REQUEST(CSMegaTournamentInfo, MEGA_TOURNAMENT_INFO);
DEFINE_REQUEST(CSMegaTournamentBuyTicket, MEGA_TOURNAMENT_BUY_TICKET, FIELD(ticket), FIELD(purchaseId));
DEFINE_REQUEST(CSMegaTournamentClaim, MEGA_TOURNAMENT_CLAIM, FIELD(key), FIELD(bonus), FIELD(purchaseId));
DEFINE_REQUEST(CSMegaTournamentUnlockBonus, MEGA_TOURNAMENT_UNLOCK_BONUS, FIELD(purchaseId));

DEFINE_RESPONSE(SCMegaTournamentInfo, MEGA_TOURNAMENT_INFO, CONSTANT(NOT_LOGGED_IN), FIELD(info),
                FIELD(ticketBought), FIELD(ticketSales), FIELD(configRewards), FIELD(top10Reward),
                FIELD(tournamentEnded));
DEFINE_RESPONSE(SCMegaTournamentClaim, MEGA_TOURNAMENT_CLAIM, FIELD(key), FIELD(bonus), FIELD(item),
                FIELD(id), CONSTANT(NOT_LOGGED_IN), CONSTANT(TOURNAMENT_REWARD_NOT_EXIST),
                CONSTANT(TOURNAMENT_REWARD_RECEIVED));
DEFINE_RESPONSE(SCMegaTournamentUnlockBonus, MEGA_TOURNAMENT_UNLOCK_BONUS, FIELD(unlockBonusGem), FIELD(id),
                CONSTANT(TOURNAMENT_WAS_END));

void SCMegaTournamentInfo::OnData() {
  Online::Edit().tournament.noneOpen = status == TOURNAMENT_WAS_END || tournamentEnded;
  if (status != SUCCESS) {
    if (Log::IsEnabled())
      PopupsByName::Notify(
          EscapeMarkup(fmt::format("SCMegaTournamentInfo ------- status : {} - {}", status, message)), false,
          kDebugSeconds, kToastDelay);
    // The screens that show the standing hear that it is a closed tournament's.
    if (Online().tournament.noneOpen) Online().tournament.changed.Raise();
    return;
  }
  // Only the answer to a purchase that the game sent charges its price and tells of it: one that it never
  // asked for, as a server that sends it twice or to the wrong game does, took the tickets' gems again.
  if (ticketBought && Login::IsUnasked(*this)) ticketBought.reset();
  // Tickets of a tournament that has ended since are paid for, and leave the standing stored, as a refusal
  // that says so does: the screens that show a standing hear only that none is open.
  if (!tournamentEnded) Online::Edit().tournament.megaTournamentInfo = Shared(this);
  Online().tournament.changed.Raise();
  if (ticketBought) TakeGems(ticketBought->gem, Where_SourceSink::BuyItem);
  if (!tournamentEnded) Online().tournament.megaInfo.Raise(*this);
}

// An unlock that the game never asked for neither charges nor unlocks. A refusal is told by the action that
// asked, once.
void SCMegaTournamentUnlockBonus::OnData() {
  if (Login::IsUnasked(*this) || status != SUCCESS) return;
  // The price comes with the answer, which may come after a restart, when no standing is stored; an older
  // server's answer lacks it, and the stored standing's is taken.
  const std::shared_ptr<SCMegaTournamentInfo> state = Online().tournament.megaTournamentInfo;
  const bool isStored = state && state->info;
  if (unlockBonusGem == 0 && !isStored) return;
  TakeGems(unlockBonusGem != 0 ? unlockBonusGem : state->info->unlockBonusGem, Where_SourceSink::Unlock);
  // An unlock of another tournament, asked for again once the next is open, unlocks nothing of this one.
  if (isStored && !state->info->IsOf(id)) return;
  if (isStored) state->info->unlocked = true;
  Online().tournament.bonusUnlocked.Raise(*this);
}

}  // namespace korvane
