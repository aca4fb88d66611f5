// The purchases and claims whose charge and grant the saved game holds, by the ids that the game named them
// with, newest last. The list travels with the saved game to the server and back, and the server's copy names
// a purchase that charged it, so that a copy taken at a login tells which answers it has taken already.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// An id that tells one purchase or claim from another: from the system's source, not the game's seeded one,
// so that two installations, or two devices of an account that share a seed, never name two alike.
std::string FreshId();

// One list of ids in the saved game, newest last, of at most `kept`.
struct IdList {
  const char* key;
  int kept;

  std::vector<std::string> Ids() const;
  bool Holds(std::string_view id) const;
  void Add(std::string_view id) const;
  // For a saved game taken from elsewhere: what it holds is what it names.
  void Write(std::vector<std::string> ids) const;
  // The ids of this list that a copy of it taken elsewhere does not hold. The copy holds those that it names,
  // and those that it names one added after: it comes from a saved game that named them, whose later ones
  // pushed them out at the bound.
  std::vector<std::string> MissingFrom(const std::vector<std::string>& copy) const;
};

class SettledPurchases {
 public:
  // As many as the server keeps answers of: an older id is never asked for again.
  static constexpr int kKept = 64;

  static std::vector<std::string> Ids();
  static bool Holds(std::string_view id);
  static void Add(std::string_view id);
  // For a saved game taken from elsewhere: what it holds is what it names.
  static void Replace(const std::vector<std::string>& ids);
};

// The letters whose rewards the saved game holds, by their ids, newest last. The mailbox stays on the device,
// where this list travels with the saved game: a copy taken from the server that does not name a letter that
// this one named lacks its reward (another device's upload won over this game's), and the letter may be
// claimed again, unless the copy names one claimed after it, which its own claims since pushed it out past.
class ClaimedLetters {
 public:
  // As many as the mailbox keeps of the server's letters, the only ones with rewards.
  static constexpr int kKept = 100;

  static std::vector<std::string> Ids();
  static bool Holds(std::string_view id);
  static void Add(std::string_view id);
  // For a saved game taken from elsewhere: the letters that this one named and it does not hold are dropped.
  static void Replace(const std::vector<std::string>& ids);
  // The letters dropped since this was last asked, to claim again.
  static std::vector<std::string> TakeDropped();
};

// The orders for real money whose goods the saved game holds, by the store's ids, newest last. The store
// forgets an order once its goods are on the disk, so this list travels with the saved game as the letters'
// does: a copy taken from the server that does not name an order that this one named lacks its goods (another
// device's upload won over this game's), and the order is granted again.
class GrantedOrders {
 public:
  static constexpr int kKept = 64;

  static bool Holds(std::string_view orderId);
  static std::vector<std::string> Ids();
  static void Add(std::string_view orderId);
  // For a saved game taken from elsewhere: the orders that this one named and it does not hold are dropped.
  static void Replace(const std::vector<std::string>& ids);
  // The orders dropped since this was last asked, to grant again.
  static std::vector<std::string> TakeDropped();
};

// The operator's rewarded notices that the saved game holds the rewards of, by their ids, newest last. The
// server tells a notice to every device of the account that is online, and each pays it where it is answered,
// so this list travels with the saved game as the letters' does: a device that takes a copy naming a notice
// pays it no second time, and one whose copy lacks a notice that it paid (another device's upload won over
// this game's) pays it again.
class PaidNotices {
 public:
  // As many as the game holds notices.
  static constexpr int kKept = 32;

  static std::vector<std::string> Ids();
  static bool Holds(int64_t id);
  static void Add(int64_t id);
  // For a saved game taken from elsewhere: the notices that this one named and it does not hold are dropped.
  static void Replace(const std::vector<std::string>& ids);
  // The notices dropped since this was last asked, to pay again.
  static std::vector<std::string> TakeDropped();
};

// The matches whose end the saved game has credited (a stake paid back, a quest or an event's medals
// counted), by the id of the room, newest last: the server tells an end again until it hears that its result
// screen loaded, which a connection lost just then never tells it, and tells it to whichever device of the
// account loads its PvP scene next. The list travels with the saved game, so that a device that takes a copy
// holding the stake does not pay it again.
class SettledMatches {
 public:
  // Far more than the ends that the server keeps for a player.
  static constexpr int kKept = 32;

  static std::vector<std::string> Ids();
  static bool Holds(std::string_view roomId);
  static void Add(std::string_view roomId);
  // For a saved game taken from elsewhere: what it has credited is what it names.
  static void Replace(const std::vector<std::string>& roomIds);
};

// The claims that the saved game marked as taken and pays later (ClaimMark), by ids of the game's own, newest
// last. The list travels with the saved game, so that a copy taken before the pay tells whether it holds the
// mark: one that the server sent back after an upload that carried it does, and another device's may not. The
// pays made at once that wait for the server to hold them are marked here too (UnheldPays). Far more than the
// claims and pays that wait at once.
inline constexpr IdList kMarkedClaims{"ClaimsMarked", 32};
// A new mark, named in the saved game.
std::string NewMark();
// For a saved game taken from elsewhere: its marks, as Write takes them.
void TakeMarksOfCopy(std::vector<std::string> copy);
// Whether the saved game holds a mark: it names it, or it is a copy whose marks as taken name one made here
// after it, and so come from a saved game that held it and pushed it out at the bound. A mark is judged so
// among the newest this many made on the device, in this run or the runs before, as a pay kept for a later
// run is.
bool HoldsMark(std::string_view id);
inline constexpr size_t kMarksMadeKept = 4 * kMarkedClaims.kept;

// The cards given to the player's card requests that the saved game holds, by the ids that the server queued
// them under, newest last. The server sends a card again until the game reports it, which a game killed or
// cut off just then never does, so the list travels with the saved game: a copy taken from another device
// that lacks the card takes it again, and a device that takes a copy holding it takes it no second time. Far
// more than the cards that wait at once.
inline constexpr IdList kTakenCards{"CardsTaken", 64};

}  // namespace korvane
