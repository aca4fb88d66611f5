#include "meta/rewards/unheld_pays.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/save/player_data_util.h"
#include "core/save/settled_purchases.h"
#include "engine/base/number_text.h"
#include "engine/base/run_wide.h"
#include "engine/base/strings.h"
#include "online/cache_pvp.h"
#include "online/protocol/sync_messages.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane::UnheldPays {
namespace {

// A pay that the server may not hold yet, by its mark, the sequence that the saved game had reached and the
// account that it paid, whose copies alone it is made again in.
struct Unheld {
  std::string id;
  std::function<bool()> again;
  int sequence = 0;
  std::string account;
};

// Each is held for a round trip or two online, but offline until the next login's upload, as many as a long
// offline run pays, tickets spun one after another: as many as a copy's marks are judged among.
constexpr size_t kMostUnheld = kMarksMadeKept;
std::vector<Unheld> unheld;
int followedRestores = 0;
bool isFollowing = false;
RUN_WIDE(unheld, followedRestores, isFollowing);

// A copy may be taken while no screen that shows the pays is open.
void Follow() {
  if (std::exchange(isFollowing, true)) return;
  const SessionTopics& session = Online().account.session;
  session.loadedProfile.Add(kNoOwner, [] { FollowCopy(); });
  // A whole upload that the server took, made after the pay, names its mark; another account's tells
  // nothing of this one's.
  session.playerUpdated.Add(kNoOwner, [](const SCUpdatePlayer& answer) {
    if (answer.forceUpdate) return;
    std::erase_if(unheld, [&answer](const Unheld& each) {
      return each.account == CachePvp::Code() && each.sequence < answer.sequence;
    });
  });
}

}  // namespace

namespace {

void AddMarked(std::string id, std::function<bool()> again) {
  Follow();
  followedRestores = PlayerDataUtil::Restores();
  if (unheld.size() == kMostUnheld) unheld.erase(unheld.begin());
  unheld.push_back({std::move(id), std::move(again), CachePvp::sequence(), CachePvp::Code()});
}

}  // namespace

void Add(std::function<bool()> again) {
  AddMarked(NewMark(), std::move(again));
}

// A copy that names a pay's mark, or one made after it, came from a saved game that held it; one that cannot
// pay it spent otherwise what it needs. Each is held no more. Another account's copy, which a sign-in took,
// owes it nothing, and it waits for a sign-in back, whose copy may lack it still.
void FollowCopy() {
  const int restores = PlayerDataUtil::Restores();
  if (restores == followedRestores) return;
  followedRestores = restores;
  std::erase_if(unheld, [](const Unheld& each) {
    if (each.account != CachePvp::Code()) return false;
    if (HoldsMark(each.id) || !each.again()) return true;
    kMarkedClaims.Add(each.id);
    return false;
  });
}

namespace {

// Kept pays are joined by this; a text without it, an earlier game's, is one pay.
constexpr char kKeptApart = ';';
// More than a player makes before an upload's answer.
constexpr size_t kMostKept = 16;
// The marks of the pays kept by this run, which follows its copies itself, and the kinds followed.
std::vector<std::string> keptThisRun;
std::vector<save::StoredText (*)()> kindsFollowed;
RUN_WIDE(keptThisRun, kindsFollowed);
// A pay's words after its mark, account and sequence.
constexpr size_t kKeptSequence = 2;

std::vector<std::vector<std::string>> KeptPays(save::StoredText kept) {
  std::vector<std::vector<std::string>> pays;
  for (const std::string& pay : Split(kept.Get(), kKeptApart))
    if (!pay.empty()) pays.push_back(Split(pay, ' '));
  return pays;
}

void KeepPays(save::StoredText kept, const std::vector<std::vector<std::string>>& pays) {
  std::vector<std::string> texts;
  for (const std::vector<std::string>& pay : pays)
    texts.push_back(Join(pay, " "));
  if (texts.empty())
    kept.Delete();
  else
    kept.Set(Join(texts, std::string(1, kKeptApart)));
}

bool OfThisAccount(const std::vector<std::string>& pay, size_t sequenceAt) {
  return sequenceAt > 0 && pay.size() > sequenceAt && pay[sequenceAt - 1] == CachePvp::Code();
}

}  // namespace

void Keep(save::StoredText (*kept)(), const std::string& words) {
  std::vector<std::vector<std::string>> pays = KeptPays(kept());
  if (pays.size() >= kMostKept) pays.pop_back();
  std::vector<std::string> pay = Split(words, ' ');
  keptThisRun.push_back(pay.front());
  pays.insert(pays.begin(), std::move(pay));
  KeepPays(kept(), pays);
}

void FollowKept(save::StoredText (*kept)(), size_t sequenceAt,
                std::function<bool(const std::vector<std::string>&)> pay) {
  const auto follow = [kept, sequenceAt, pay] {
    if (PlayerDataUtil::Restores() == 0) return;
    std::vector<std::vector<std::string>> pays = KeptPays(kept());
    bool paid = false;
    // Another account's copy, which a sign-in took, owes them nothing: they wait for a sign-in back.
    std::erase_if(pays, [&](const std::vector<std::string>& each) {
      if (std::ranges::find(keptThisRun, each.front()) != keptThisRun.end()) return false;
      if (each.size() <= sequenceAt) return true;
      if (!OfThisAccount(each, sequenceAt)) return false;
      paid |= pay(each);
      return true;
    });
    KeepPays(kept(), pays);
    if (paid) PvpUtil::SendUpdatePlayer();
  };
  const SessionTopics& session = Online().account.session;
  session.loadedProfile.Add(kNoOwner, follow);
  session.playerUpdated.Add(kNoOwner, [kept, sequenceAt](const SCUpdatePlayer& answer) {
    if (answer.forceUpdate) return;
    std::vector<std::vector<std::string>> pays = KeptPays(kept());
    std::erase_if(pays, [&](const std::vector<std::string>& each) {
      return OfThisAccount(each, sequenceAt) && ParseInt64(each[sequenceAt]).value_or(0) < answer.sequence;
    });
    KeepPays(kept(), pays);
  });
  follow();
}

namespace {

struct Kind {
  save::StoredText (*kept)();
  MadeAgain again;
};
std::vector<Kind>& Kinds() {
  static std::vector<Kind> kinds;
  return kinds;
}

void FollowKind(save::StoredText (*kept)(), MadeAgain again) {
  if (std::ranges::find(kindsFollowed, kept) != kindsFollowed.end()) return;
  kindsFollowed.push_back(kept);
  FollowKept(kept, kKeptSequence, [again](const std::vector<std::string>& pay) {
    if (HoldsMark(pay[0]) || !again({pay.begin() + kKeptSequence + 1, pay.end()})) return false;
    kMarkedClaims.Add(pay[0]);
    return true;
  });
}

}  // namespace

void AddKept(save::StoredText (*kept)(), MadeAgain again, std::vector<std::string> words) {
  std::string id = NewMark();
  const bool isWords = std::ranges::none_of(words, [](const std::string& word) {
    return word.empty() || word.find_first_of(" ;") != std::string::npos;
  });
  if (isWords) {
    std::vector<std::string> pay = {id, CachePvp::Code(), std::to_string(CachePvp::sequence())};
    pay.insert(pay.end(), words.begin(), words.end());
    Keep(kept, Join(pay, " "));
    FollowKind(kept, again);
  }
  AddMarked(std::move(id), [again, words = std::move(words)] { return again(words); });
}

std::optional<int> CountOf(std::string_view word) {
  // Far more than any gift or price.
  constexpr int64_t kMostCounted = 1'000'000'000;
  const std::optional<int64_t> count = ParseInt64(word);
  if (!count || *count < 0 || *count > kMostCounted) return std::nullopt;
  return static_cast<int>(*count);
}

std::string GiftWord(std::string_view name, int amount) {
  return fmt::format("{}:{}", name, amount);
}

std::optional<std::pair<std::string, int>> GiftOf(std::string_view word) {
  const std::vector<std::string> gift = Split(word, ':');
  if (gift.size() != 2 || gift[0].empty()) return std::nullopt;
  const std::optional<int> amount = CountOf(gift[1]);
  if (!amount) return std::nullopt;
  return std::pair(gift[0], *amount);
}

bool KeepsKind(save::StoredText (*kept)(), MadeAgain again) {
  Kinds().push_back({kept, again});
  return true;
}

void FollowKeptKinds() {
  for (const auto& [kept, again] : Kinds())
    FollowKind(kept, again);
}

}  // namespace korvane::UnheldPays
