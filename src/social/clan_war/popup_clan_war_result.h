// The last war week's result: the clan's league, the three clans of its fight with their points and
// trophies, and the week's ranking and contribution rewards, claimed once. All of it comes from the clan's
// own answer (Online().clan.scMyClan) and the clan's league.
#pragma once

#include <optional>
#include <vector>

#include "core/prelude.h"
#include "core/reward_item.h"
#include "online/state/online_state.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

struct RankBattleReward;
struct ContributionReward;
struct SCClanWarClaimWeekReward;

class PopupClanWarResult : public Component {
 public:
  static constexpr std::string_view BRONZE = "BRONZE";
  static constexpr std::string_view SILVER = "SILVER";
  static constexpr std::string_view GOLD = "GOLD";
  static constexpr std::string_view LEGEND = "LEGEND";

  static void Describe(Schema<PopupClanWarResult>& s);

  void Claim();
  void Claimed();
  void ButtonBack();

  void OnEnabled() override;
  void OnDisabled() override;

  // What a claim pays, from the claim's answer; an absent reward pays nothing.
  static std::vector<ItemVolumeKorvaneMail> WeekRewardItems(
      const std::optional<RankBattleReward>& rank, const std::optional<ContributionReward>& contribution);
  // "105-5", or "95+5".
  static std::string TrophyText(int levelTrophy, int trophyReward);

 private:
  void Fill();
  void OnWeekReward(const SCClanWarClaimWeekReward& answer);
  Routine CloseNextFrame();

  Ref<Label> lLevelCode;
  Ref<Image> sRank;
  std::vector<Ref<Object>> listStars;
  Ref<Label> lClantrophy;
  std::vector<Ref<Image>> listAvatar;
  std::vector<Ref<Label>> listName;
  std::vector<Ref<Label>> listPoint;
  std::vector<Ref<Label>> listTrophy;
  std::vector<Ref<Label>> listLabelReward;
  Ref<Label> lContributionReward;
  Ref<Label> lRankWardayReward;
  Ref<Label> lRankContributionReward;
  Ref<Image> sRewardContribution;
  Ref<Object> buttonClaim;
  Ref<Object> buttonClaimed;
  // The week's fight of the result shown, which a claim's answer names; 0 where none is known.
  int64_t shownTeamId = 0;
};

}  // namespace korvane
