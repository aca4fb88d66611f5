// One account at a glance, for a player who must choose between two. A card shows as much as it has widgets
// for. The profile comes from the server, so nothing in it is taken on trust.
#pragma once

#include <string>

#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

namespace Pvp {
struct Player;
}
class AircraftAnimations;

class AccountCard : public Component {
 public:
  static void Describe(Schema<AccountCard>& s);

  void Fill(const Pvp::Player& player);

  void OnCreated() override;

 private:
  void ShowProgress(const Pvp::Player& player);
  void ShowStanding(const Pvp::Player& player);
  void ShowShip(const Pvp::Player& player);
  void OnRefreshAvatar();

  Ref<Image> sAvatar;
  Ref<Label> lId;
  Ref<Label> lName;
  Ref<Label> lLevel;
  Ref<Label> lStars;

  // A brief card has none of the widgets below, and its captions stand beside its numbers.
  bool isBrief = false;
  Ref<Image> sVipIcon;
  Ref<Image> sFlag;
  Ref<Image> sRank;
  Ref<Label> lRank;
  Ref<Label> lGold;
  Ref<Label> lGem;
  Ref<Label> lElo;
  Ref<AircraftAnimations> ship;

  // Whose picture the card waits for.
  std::string facebookId;
};

}  // namespace korvane
