// One player of a leaderboard: place, picture, name, clan, flag and whether he is online, with the figures
// of the league shown: campaign progress, 1v1 rank and elo, or 2v2 season score. The own row stands out.
// The three lists of the leaderboard each have their row class, which differ only in name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/base/color.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

namespace Pvp {
struct Player;
}
class InfiniteListPopulator;

class InfiniteItemBehavior : public Component {
 public:
  static void Describe(Schema<InfiniteItemBehavior>& s);

  // Must set everything that can differ, for the row has shown another player before.
  void SetData(const Pvp::Player& player);
  // Slides the row in from the left, the index-th row a tenth of a second after the one above.
  void TweenAppear(int index);
  void OnClick();
  void OnPress();
  void OnRelease();

  void OnCreated() override;

  Ref<InfiniteListPopulator> listPopulator;
  int itemDataIndex = 0;  // the list position

 private:
  struct Named {
    Color fill;
    std::optional<Color> outline;
  };
  Named NameLook() const;
  void Paint(float alpha);
  void ShowPlace(int ranking);
  void ShowName(const Pvp::Player& player);
  void ShowLeague(const Pvp::Player& player, bool isPvpFamily);
  void ShowSeason(const Pvp::Player& player);
  void ShowProgress(const Pvp::Player& player);
  void OnRefreshAvatar();

  Ref<Image> sFrameVip;
  Ref<Label> lNumber;
  Ref<Image> sBigFrame;
  Ref<Image> sSmallFrame;
  Ref<Image> sAvatar;
  Ref<Image> sStatusOffline;
  Ref<Image> sVipIcon;
  Ref<Image> sVipIconPVP;
  Ref<Image> sVipIcon2v2;
  std::string facebookID;
  Ref<Image> backgroundSprite;

  Ref<Object> item;
  Ref<Label> lName;
  Ref<Label> lNameClan;
  Ref<Label> lLevel;
  Ref<Label> lStars;
  Ref<Image> sFlag;

  Ref<Object> itemPVP;
  Ref<Image> sFlagPVP;
  Ref<Label> lNamePVP;
  Ref<Label> lNameClanPVP;
  Ref<Label> lElo;
  Ref<Label> lWinrate;
  Ref<Label> lMedalRank;
  Ref<Image> sMedalRank;
  std::vector<Ref<Image>> sMedals;

  Ref<Object> item2v2;
  Ref<Image> sFlag2v2;
  Ref<Label> lName2v2;
  Ref<Label> lNameClan2v2;
  Ref<Label> lSeasonScore;
  Ref<Label> lWinrate2v2;
  Ref<Image> sMedalRank2v2;
  Ref<Label> lMedalRank2v2;

  int m_vip = 0;
  Tween slide;
  Tween fade;
};

}  // namespace korvane
