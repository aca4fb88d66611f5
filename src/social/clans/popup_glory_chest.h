// The glory chest: the clan tournament's reward. While the tournament runs the clan gathers glory by its
// four achievements; three chests lie at three glory thresholds. Once it has ended, a member whom the server
// allows takes the chest of the tier reached, once. The claim is only asked for here: the server's answer
// grants it (SCTournamentClaim), so that a refused or lost claim pays nothing.
#pragma once

#include <array>
#include <vector>

#include "core/prelude.h"
#include "social/clans/clan_member_row.h"

namespace engine {
class Image;
class Label;
class ProgressBar;
}  // namespace engine

namespace korvane {

struct SCTournamentClaim;
struct SCTournamentInfo;

// A member with his role's badge and his glory of this tournament.
class ItemGloryMember : public ClanMemberRow {
 public:
  static void Describe(Schema<ItemGloryMember>& s);

 private:
  int64_t Points() const override;
};

class PopupGloryChest : public Component {
 public:
  static constexpr const char* GLORY_CHEST_GOLD_PASS = "Glory_chest_gold";
  static constexpr const char* GLORY_CHEST_GOLD_DEACTIVE = "Glory_chest_gold_d";
  static constexpr const char* GLORY_CHEST_DIAMOND_PASS = "Glory_chest_diamon";
  static constexpr const char* GLORY_CHEST_DIAMOND_DEACTIVE = "Glory_chest_diamon_d";
  static constexpr const char* GLORY_CHEST_METEORITE_PASS = "Glory_chest_meteor";
  static constexpr const char* GLORY_CHEST_METEORITE_DEACTIVE = "Glory_chest_meteor_d";

  static void Describe(Schema<PopupGloryChest>& s);

  void bClaim();
  void bClaimed();
  void bClaimDeactive();
  void bExitInfo();
  void bExitGloryChest();
  void ShowInfoReward100();
  void ShowInfoReward200();
  void ShowInfoReward300();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnTournamentInfo(const SCTournamentInfo& answer);
  void OnTournamentClaim(const SCTournamentClaim& answer);
  void RefreshInfo();
  void ShowInfoReward(int chest);
  void ShowStatus();
  void ShowClaimButton(int state);
  Routine CountDown2Minutes();

  Ref<Label> lStatusTime;
  Ref<Object> buttonClaim;
  Ref<Object> buttonClaimed;
  Ref<Object> buttonClaimDeactive;
  std::vector<Ref<Image>> listSpriteButtonBox;
  Ref<ProgressBar> sBarProgress;
  Ref<Label> lbarProgress;
  std::vector<Ref<Image>> listSpriteBackgroundGlory;
  std::vector<Ref<Label>> listLabelBackgroundNumber;
  std::vector<Ref<Label>> listLabelGloryPointNumber;
  std::vector<Ref<Label>> listLabelInfo;
  Ref<Object> panelInfo;
  Ref<Object> gLabelNotClan;
  std::vector<Ref<Object>> listsBarSplit;
  Ref<Object> fxLoading;
  Ref<FriendshipList> memberList;

  int64_t timeRemaining = 3600;
  bool rewarded = true;
  bool canReward = false;
  int goldReward = 0;
  int gemReward = 0;
  int cardReward = 0;
  // A chest record for this player has arrived: only then does a press claim.
  bool chestKnown = false;
  // The week of the chest shown, which a claim's answer names; 0 where none is known.
  int64_t period = 0;
  std::array<int, 3> targets = {100, 200, 300};
  std::array<int, 3> maxGold = {5000, 7000, 10000};
  std::array<int, 3> maxGem = {10, 15, 20};
  std::array<int, 3> maxCard = {5, 7, 10};
  bool missInfo = false;
  bool is_end = false;
  int starCount = 0;
  int showInfoReward = 0;
};

}  // namespace korvane
