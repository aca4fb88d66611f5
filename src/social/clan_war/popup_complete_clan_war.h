// The result of one clan-war run, in the scene "ClanWarEndGame". A won collection level is reported to the
// server, which answers with its rewards; a boss round pays the gold that its start announced, and shows
// the boss's hit points as the server has them now.
#pragma once

#include <vector>

#include "core/back_key.h"
#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

struct SCClanWarLevelComplete;

class PopupCompleteClanWar : public Component {
 public:
  static void Describe(Schema<PopupCompleteClanWar>& s);

  void ButtonBack();
  void RefreshInfo();

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

  // The score's text: with the dimension rune, the base and its bonus apart, as 10 to 1.
  static std::string ScoreText(int damageAmount, bool withDimensionRune);

 private:
  void RefreshWarDay();
  void RefreshCollection();
  void RefreshUsedShips();
  void OnLevelComplete(const SCClanWarLevelComplete& answer);
  void PlaceReward(int slot, float x);

  Ref<Label> lTitle;
  Ref<Object> gCollection;
  Ref<Object> gWarDay;
  Ref<Label> lLevelDetail;
  std::vector<Ref<Object>> listTickTarget;
  Ref<Label> lScore;
  Ref<Label> lValue;
  Ref<Image> sValue;
  std::vector<Ref<Object>> listBosses;
  std::vector<Ref<Object>> listAircraftUsed;
  std::vector<Ref<Image>> listSpriteAircraftUsed;
  std::vector<Ref<Object>> listRewards;
  std::vector<Ref<Image>> listSpriteRewards;
  std::vector<Ref<Label>> listLabelRewards;

  bool isGotGold = false;
  // The completion is reported once, and only for a screen that opened on a collection day.
  bool isCompletionSent = false;
  int openedInPhase = 0;
  BackKey backKey;
};

}  // namespace korvane
