// The war tab between war weeks, and for a clan or a member who does not take part, as parts on one object
// that each redraw from every new state of the war: the league with the season's end and the next war's
// start (Intro), the clan's registration (IntroRegistration), and the season's reward, to come or to claim
// (IntroSeasonReward).
#pragma once

#include <vector>

#include "core/prelude.h"
#include "core/reward_item.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

struct ClanWarInfo;
struct SCClanWarClaimSeasonReward;

// A part that draws each state of the war that comes while it shows.
class IntroPart : public Component {
 public:
  static void Describe(Schema<IntroPart>& s);

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  virtual void Show(const ClanWarInfo& info) = 0;
  void Refresh();
};

class Intro : public IntroPart {
 public:
  static void Describe(Schema<Intro>& s);

 protected:
  void Show(const ClanWarInfo& info) override;

 private:
  void ShowSeasonEnd(int64_t remaining);

  Ref<Label> lEndIn;
  Ref<Label> lClanTrophy;
  Ref<Label> lStartIn;
  Ref<Image> sRankTrophy;
  std::vector<Ref<Object>> listStarTrophy;
};

// A master or vice master registers the clan between weeks; each member reads whether he takes part.
class IntroRegistration : public IntroPart {
 public:
  static void Describe(Schema<IntroRegistration>& s);

  void ButtonJoin();

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  void Show(const ClanWarInfo& info) override;

 private:
  void ShowStatus(int status);

  Ref<Object> gJoin;
  Ref<Object> iconWarning;
  Ref<Label> lStatusClan;
};

class IntroSeasonReward : public IntroPart {
 public:
  static void Describe(Schema<IntroSeasonReward>& s);

  void ButtonClaim();
  void ButtonClaimed();

  void OnEnabled() override;
  void OnDisabled() override;

  // The items of a season reward: gold, gems, and one box's draw for each chest.
  static std::vector<ItemVolumeKorvaneMail> SeasonRewardItems(int gold, int gem, int goldChest,
                                                              int diamondChest);

 protected:
  void Show(const ClanWarInfo& info) override;

 private:
  void ShowToClaim(const ClanWarInfo& info);
  void ShowToCome(const ClanWarInfo& info);
  void OnClaimed(const SCClanWarClaimSeasonReward& answer);

  Ref<Object> cantClaim;
  Ref<Object> canClaim;
  Ref<Object> buttonClaim;
  Ref<Object> buttonClaimed;
  std::vector<Ref<Image>> listSpriteReward;
  std::vector<Ref<Label>> listLabelReward;
  Ref<Object> noReward;
  Ref<Object> hasReward;
  Ref<Label> lCurrentReward;
  Ref<Image> spriteRewardCantClaim;
  std::vector<Ref<Label>> listLabelRewardCantClaim;
};

}  // namespace korvane
