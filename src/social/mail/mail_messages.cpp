#include "social/mail/mail_messages.h"

#include <algorithm>
#include <map>
#include <ranges>
#include <set>
#include <string>
#include <tuple>

#include "core/event_name.h"
#include "core/save/bounded_sum.h"
#include "core/save/settled_purchases.h"
#include "engine/scene/messages.h"
#include "meta/rewards/pending_claims.h"
#include "online/cache_pvp.h"
#include "online/protocol/define_message.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// The letters without a reward to claim that the mailbox keeps of each kind, as the server keeps them: its
// own, a player's, and clans' invitations from either, each kind pushing out only its own.
constexpr int kLettersOfAKind = 100;

bool Holds(const std::vector<KorvaneMail>& mails, const std::string& id) {
  return std::ranges::find(mails, id, &KorvaneMail::id) != mails.end();
}

bool HoldsReward(const KorvaneMail& mail) {
  return !mail.items.empty() && mail.hasClaimed == 0;
}

// Past the hundred of a kind, and past an inviter's newest invitation, letters go as deleted ones do, so that
// one that the server sends again, its receipt lost, stays out: strangers' clans would otherwise grow the
// stored mailbox with every letter that they had the server send. Those kept are the newest by each one's
// place among its inviter's network's, as the server keeps them: by age alone, strangers' clans of one
// network that invited the player after another's pushed its letter out. Each account that the device has
// played keeps its own, as the server keeps them for it.
void KeepNewestOfEachKind(DataJsonMail& mailbox) {
  std::vector<KorvaneMail>& mails = mailbox.listKorvaneMail;
  std::vector<bool> stays(mails.size(), true);
  // By the account that they came to, whether from a player and whether an invitation; newest first.
  std::map<std::tuple<std::string, bool, bool>, std::vector<size_t>> ofKind;
  std::set<std::pair<std::string, std::string>> inviters;
  for (size_t at = 0; at < mails.size(); ++at) {
    const KorvaneMail& mail = mails[at];
    if (HoldsReward(mail)) continue;
    const bool fromPlayer = !mail.IsFromSystem();
    const bool invites = mail.action == KorvaneMail::ACTION_CLAN_INFO;
    if (invites && fromPlayer && !inviters.emplace(mail.to, mail.player->code).second) {
      stays[at] = false;
    } else {
      ofKind[{mail.to, fromPlayer, invites}].push_back(at);
    }
  }
  for (auto& [kind, letters] : ofKind) {
    if (std::ssize(letters) <= kLettersOfAKind) continue;
    // Each one's place among its network's, newest first: one that names none is among the first.
    std::map<std::string, int> ofSite;
    std::vector<std::pair<int, size_t>> placed;
    for (size_t at : letters) {
      const std::string& site = mails[at].siteTag;
      placed.emplace_back(site.empty() ? 1 : ++ofSite[site], at);
    }
    std::ranges::sort(placed);
    std::ranges::transform(placed, letters.begin(), [](const auto& each) { return each.second; });
    for (size_t at : letters | std::views::drop(kLettersOfAKind))
      stays[at] = false;
  }
  std::vector<KorvaneMail> kept;
  std::vector<std::string> going;
  for (size_t at = 0; at < mails.size(); ++at) {
    if (stays[at]) {
      kept.push_back(std::move(mails[at]));
    } else if (!mails[at].id.empty()) {
      going.push_back(mails[at].id);
    }
  }
  mails = std::move(kept);
  for (const std::string& id : going)
    mailbox.Delete(id);
}

// The server offers a letter with rewards to each device of the account until a copy of the saved game names
// it as claimed: one that the saved game names and this mailbox holds unclaimed was claimed on another
// device, whose copy this game took with the reward, and is claimed here too.
void MarkClaimedElsewhere(DataJsonMail& mailbox) {
  for (KorvaneMail& mail : mailbox.listKorvaneMail) {
    if (mail.hasClaimed != 0 || !ClaimedLetters::Holds(mail.id)) continue;
    mail.hasClaimed = 1;
    if (mail.action == KorvaneMail::ACTION_CLAIM) mail.action = KorvaneMail::ACTION_CLAIMED;
  }
}

// A letter stored before letters named their account is the account's that the game plays as it logs in, or
// first reads the mailbox, with it: the one played when it was stored, as far as the device can tell. Named,
// it is that account's alone, so that no other account on the device claims its rewards.
bool NameUnnamedLetters(DataJsonMail& mailbox) {
  const std::string code = CachePvp::Code();
  if (code.empty()) return false;
  bool named = false;
  for (KorvaneMail& mail : mailbox.listKorvaneMail) {
    if (!mail.to.empty()) continue;
    mail.to = code;
    named = true;
  }
  return named;
}

void NameUnnamedStoredLetters() {
  DataJsonMail mailbox = DataJsonMail::ToJsonObject(CachePvp::KorvaneMailJson());
  if (NameUnnamedLetters(mailbox)) CachePvp::SetKorvaneMailJson(mailbox.ToJson());
}

}  // namespace

bool IsForThisAccount(const KorvaneMail& mail) {
  return mail.to.empty() || mail.to == CachePvp::Code();
}

DataJsonMail StoredMailbox() {
  PendingClaims::SettleDroppedLetters();
  DataJsonMail mailbox = DataJsonMail::ToJsonObject(CachePvp::KorvaneMailJson());
  if (NameUnnamedLetters(mailbox)) CachePvp::SetKorvaneMailJson(mailbox.ToJson());
  MarkClaimedElsewhere(mailbox);
  return mailbox;
}

DEFINE_REQUEST(CSMail, KORVANE_MAIL);
DEFINE_REQUEST(CSMailToServer, MAIL_TO_SERVER, FIELD(content));
DEFINE_REQUEST(CSMailReceived, KORVANE_MAIL_RECEIVED, FIELD(ids));
DEFINE_RESPONSE(SCMail, KORVANE_MAIL, FIELD(listMailbox), FIELD(type));
DEFINE_RESPONSE(SCMailToServer, MAIL_TO_SERVER);
DEFINE_RESPONSE(SCNewMailNotify, NEW_MAIL_NOTIFY);
DEFINE_RESPONSE(SCNewMailNumber, NUM_MAIL, FIELD(numMail));

void SCMail::OnData() {
  if (status != SUCCESS) return;
  const auto mailbox = std::make_shared<DataJsonMail>(StoredMailbox());
  std::vector<KorvaneMail>& mails = mailbox->listKorvaneMail;

  int added = 0;
  for (KorvaneMail& mail : listMailbox) {
    // A claim marks only the first mail with its id, so a second copy could be claimed for ever; one deleted
    // comes again where the server never heard that it was stored. Both are receipted again below.
    if (!mail.id.empty() && (Holds(mails, mail.id) || mailbox->IsDeleted(mail.id))) continue;
    if (mail.player && mail.player->playerClan) mail.clanId = mail.player->playerClan->id;
    mail.KeepReadWordings();
    mail.to = CachePvp::Code();
    mails.insert(mails.begin() + added++, mail);
  }
  KeepNewestOfEachKind(*mailbox);
  MarkClaimedElsewhere(*mailbox);
  // The server sends all that still wait for a receipt when asked: one deleted that is not among them never
  // comes again.
  if (type != kPushed) {
    std::erase_if(mailbox->deletedIds, [this](const std::string& id) {
      return std::ranges::find(listMailbox, id, &KorvaneMail::id) == listMailbox.end();
    });
  }
  CachePvp::SetKorvaneMailJson(mailbox->ToJson());
  std::vector<std::string> ids;
  for (const KorvaneMail& mail : listMailbox)
    if (!mail.id.empty()) ids.push_back(mail.id);
  if (!ids.empty()) SendOnceStored([ids = std::move(ids)] { CSMailReceived{.ids = ids}.Send(); });

  if (type == kPushed) {
    CachePvp::SetNewMailNumberForce(static_cast<int>(listMailbox.size()));
  } else {
    CachePvp::SetNewMailNumber(0);
  }
  Online().mail.loaded.Raise(*mailbox);
}

void SCNewMailNotify::OnData() {
  CachePvp::SetNewMailNumber(BoundedSum(CachePvp::NewMailNumber(), 1));
}

// Told after every login, the first of a run before any sign-in can move the game to another account.
void SCNewMailNumber::OnData() {
  NameUnnamedStoredLetters();
  CachePvp::SetNewMailNumber(std::max(numMail, 0));
}

}  // namespace korvane
