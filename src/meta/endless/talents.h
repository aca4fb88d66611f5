// The 25 talents of an endless run, of which the player takes one after every tenth wave. They last for the
// run, and work on the local player of the running level.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/prelude.h"

namespace korvane {

class PlayerInit;

struct Talent {
  static const std::vector<Talent>& All();

  std::string Title() const;
  std::string Description() const;
  // What the player is told once it has been taken.
  std::string Toast() const;

  std::string icon;
  std::string term;
  std::function<void(PlayerInit&)> apply;
  // How often it can be taken in a run; without end where there is none.
  std::optional<int> limit;
  std::function<bool(const PlayerInit&)> suits;
  // The level before it, which must have been taken.
  std::optional<int> follows;
  std::string titleSuffix;
  // The seconds or the per cent that its texts name. Where they add up, the toast names the sum.
  float amount = 0;
  std::function<float()> total;
};

// What one run has taken. Talents go by their place in Talent::All().
class TalentsTaken {
 public:
  bool MayOffer(int talent) const;
  // So many different ones, or all that are left.
  std::vector<int> Draw(int count) const;
  void Take(int talent);

 private:
  std::vector<int> times = std::vector<int>(Talent::All().size());
};

}  // namespace korvane
