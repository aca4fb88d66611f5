// A player's profile: who he is, his campaign progress, PvP league, currencies, ships, drones and wings with
// their ranks, the ship he flies and his six engines, with the friend and follow buttons; the own profile
// also counts friends, requests and follows. Another player's profile is read from the record that a list
// gave, whose saved game came from that player: nothing in it is taken on trust.
//
// The popup fills its parts (profile_parts.h) with the player it opens with, none for the own profile, and
// steps back through what lies over it. The copy on top opens over popups that list players; it lacks the
// clan, the counters, the drones beside the ship and a back key of its own.
#pragma once

#include <memory>

#include "core/back_key.h"
#include "core/popup_key.h"
#include "core/prelude.h"

namespace korvane {

namespace Pvp {
struct Player;
}
struct PlayerProfileData;
class ProfileClan;

class PopupShowProfile : public Component, public OpensWith<std::shared_ptr<Pvp::Player>> {
 public:
  static void Describe(Schema<PopupShowProfile>& s);

  // While the copy on top is open, the one beneath keeps its player.
  void OpenWith(const std::shared_ptr<Pvp::Player>& player) override;
  void SetUIProfile(const PlayerProfileData& profile, const Pvp::Player& player);
  void SetUIProfileLocal();
  bool IsOnTop() const { return isOnTop; }

  void ButtonClose();

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 protected:
  bool isOnTop = false;

 private:
  void Fill(const Pvp::Player& player, const PlayerProfileData& profile, bool isOwn, bool isLocal);

  BackKey backKey;
  bool showsLocal = false;
};

class PopupShowProfileOnTop : public PopupShowProfile {
 public:
  PopupShowProfileOnTop() { isOnTop = true; }
  static void Describe(Schema<PopupShowProfileOnTop>& s);
};

}  // namespace korvane
