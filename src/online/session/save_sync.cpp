// The server's answer to an upload, its forced update, and the claims that it tells of again.
#include <ranges>

#include "core/save/player_data_util.h"
#include "core/save/settled_purchases.h"
#include "core/save/wallet.h"
#include "engine/base/log.h"
#include "online/cache_pvp.h"
#include "online/profile/held_reports.h"
#include "online/protocol/sync_messages.h"
#include "online/session/login.h"
#include "online/session/net_manager.h"
#include "online/session/notices.h"
#include "online/session/purchases.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr int kUnchanged = -1;
// Anything up to this length, such as "{}" or "null", means that no saved game was sent.
constexpr size_t kLongestAbsentData = 10;

// Any other amount below 0 is refused: it would leave the player in debt.
bool IsChange(int amount, std::string_view name) {
  if (amount < kUnchanged)
    Log::Warning("A forced update asked for {} {}: it is left as it was", amount, name);
  return amount > kUnchanged;
}

void Apply(const SCForceUpdate& update, const std::optional<PlayerProfileData>& profile) {
  const HeldReports held;
  if (update.sequence > 0) CachePvp::SetSequence(update.sequence);
  if (IsChange(update.vipPoint, "VIP points")) CachePvp::SetMyVipPoint(update.vipPoint);
  if (IsChange(update.gold, "gold"))
    CachePvp::SetGold(update.gold, Why_SourceSink::Server, Where_SourceSink::Force);
  if (IsChange(update.gem, "gems"))
    CachePvp::SetGem(update.gem, Why_SourceSink::Server, Where_SourceSink::Force);
  // A bar on screen counts only what goes through it: it shows the new purse now, not at its next showing.
  for (const BuyType currency : {BuyType::Gold, BuyType::Gem})
    Wallet::CountOnBar(currency, 0, Why_SourceSink::Server, Where_SourceSink::Force);
  Online().account.session.purseForced.Raise();
  if (profile && CachePvp::ForceSetPlayerData(*profile)) Notices::ShowHeld();
}

}  // namespace

int NextSequence() {
  // A game without an account has no copy on the server to be newer than; the one that it finds by the
  // device's id at its first login is an older game's, which a fresh game's count must not outweigh.
  if (CachePvp::Code().empty()) return CachePvp::sequence();
  CachePvp::SetSequence(std::min(CachePvp::sequence(), std::numeric_limits<int>::max() - 1) + 1);
  return CachePvp::sequence();
}

void SCUpdatePlayer::OnData() {
  Log::Debug("SCUpdatePlayer: {}", message);
  if (Login::ReportFailure(*this, "SCUpdatePlayer -----") || !player) return;
  if (forceUpdate) {
    const std::vector<std::string> settled = SettledPurchases::Ids();
    Login::ApplyServerSave(*player, CachePvp::Token(), sequence, rotateId);
    // Another device's upload won over this game's: what its purchases granted since comes again.
    NetManager::Instance().SendPurchasesAgain(&settled);
  }

  CachePvp::SetMedal(player->medal);
  CachePvp::SetWin(player->win);
  CachePvp::SetLose(player->lose);
  CachePvp::SetCountry(player->country);
  Login::CacheCodeIfValid(*player);
  Login::CacheStandings(*player);
  Online::Edit().clan.TypeMemberClan = player->playerClan ? player->playerClan->type : CachePvp::HAS_NO_CLAN;
  // Out of his clan, as by a kick heard of only now, the pilot is out of its war.
  if (!player->playerClan && std::exchange(Online::Edit().clanWar.clanwarInfo, nullptr))
    Online().clanWar.changed.Raise();
  Log::Debug("COUNTRY: {}", player->country);

  Online::Edit().account.lastUpdate = Shared(this);
  Online().clan.changed.Raise();
  Online().account.changed.Raise();
  Online().account.session.playerUpdated.Raise(*this);
}

void SCForceUpdate::OnData() {
  if (Login::ReportFailure(*this, "SCForceUpdate -------")) return;
  // The server tells it again until an upload names it set, which a lost upload never did: one that this
  // saved game set already is only uploaded again, keeping what was earned since.
  const bool isNamed = id > 0;
  if (isNamed && Notices::IsPaid(id)) return PvpUtil::SendUpdatePlayer();
  std::optional<PlayerProfileData> profile;
  if (data.size() > kLongestAbsentData) {
    profile = Login::SoundProfile(data);
    if (!profile) return Log::Warning("Ignored a forced update whose saved game is unsound");
  }
  const std::vector<std::string> settled = SettledPurchases::Ids();
  Apply(*this, profile);
  if (isNamed) Notices::Paid(id);
  // Set in a level, where no upload can go, it still counts as a change, so that the next login uploads it.
  PvpUtil::UploadChange("");
  if (profile) NetManager::Instance().SendPurchasesAgain(&settled);
}

void SCClaimsUnsettled::OnData() {
  // The server keeps as many for an account; a longer list is not its own.
  static constexpr size_t kMostTold = 32;
  if (status != SUCCESS || CachePvp::Code().empty()) return;
  if (claims.size() > kMostTold)
    Log::Warning("The server told of {} unsettled claims: the first {} are taken", claims.size(), kMostTold);
  std::vector<Purchases::Resend> adopted;
  for (const UnsettledClaim& claim : claims | std::views::take(kMostTold)) {
    std::optional<Purchases::Resend> resend = Purchases::Adopt(claim.event, claim.fields, claim.purchaseId);
    if (resend) adopted.push_back(std::move(*resend));
  }
  NetManager::Instance().SendClaimsTold(adopted);
}

void SCLocalLevelValue::OnData() {
  Log::Debug("SCLocalLevelValue");
}

}  // namespace korvane
