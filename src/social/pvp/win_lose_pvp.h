// The result of an online match, shown in its own scene: the verdict, the scores, the stake and the
// points, the opponent's card and, in a 1v1 duel, the league's medals counted up or down from the old
// rating to the new one. The stake of a won or drawn duel comes back here, once per showing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/back_key.h"
#include "core/prelude.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

// The medals of a league between two ratings, a 10-point threshold at a time: what the rank panel shows.
struct MedalRun {
  // Medal slots of a league by its code: bronze 3, silver 4, any other 5.
  static int SlotsOf(std::string_view code);

  // What a step changed, for the screen to show.
  enum class Change { None, Lit, Unlit, RankUp, RankDown };

  MedalRun(int startScore, int medals, std::string_view currentRank, std::string targetRank);
  Change Gain(float value);
  Change Lose(float value);
  static float Fill(float value);

  // Wider than the server's rating, which a step may pass.
  int64_t temp = 0;
  int currentStar = 0;
  int number = 0;
  std::string targetRank;
};

struct PlayerResult;
// The term that says why a match ended as it did, from both players' last states.
std::string_view MatchEndReason(const PlayerResult& mine, const PlayerResult* theirs);
// "01:30": the seconds that a match ran, never past its whole length; a negative count stands for all of it.
std::string PlayedTimeText(int fullSeconds, int playedSeconds);

class WinLosePvP : public Component {
 public:
  static void Describe(Schema<WinLosePvP>& s);

  void RefreshUI();
  void ShowEffect(const std::string& currentRank, const std::string& currentSymbol,
                  const std::string& targetRank, const std::string& targetSymbol, int startScore,
                  int endScore);
  void OnClickBtnBack();
  void OnClickButtonReplay();
  void OnClickButtonLeaderboardPVP();
  void ShowShop();
  void ShowInfo();
  void ShowInfoP1() {}

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  void ShowOutcome();
  void CreditRotateEvent(int result);
  void ShowOpponent();
  void ShowRank(const std::string& code, const std::string& symbol);
  void ShowSlots(bool lit);
  void Step(float value, bool isGain);
  void PlayEffect(const std::vector<Ref<Object>>& effects, int slot);
  void OnRefreshAvatar();

  Ref<Object> gNormal, gBottomNormal, g2v2, gBottom2v2;
  Ref<Image> sTitle;
  Ref<Label> lTitle, scoreText, goldText, lElo, lTimeNumber, lReason;
  Ref<Object> gResult, gUserRank, gTournament;
  Ref<Label> lWinNeedValue;
  Ref<Object> buttonReplay, buttonRank;
  Ref<Image> sRank;
  Ref<Label> lRank;
  Ref<Image> sBonusMedal;
  Ref<Label> lBonusMedal;
  std::vector<Ref<Image>> listMedalActive;
  std::vector<Ref<Object>> listMedalInactive;
  std::vector<Ref<Object>> listMedalEffectActive;
  std::vector<Ref<Object>> listMedalEffectInactive;
  Ref<Image> sAvatarOpponent;
  Ref<Label> lNameOpponent, lNameClanOpponent, lEloOpponent;
  Ref<Image> sRankOpponent;
  Ref<Label> lRankOpponent, lIdOpponent, lScoreOpponent;
  Ref<Image> sVipIconOpponent;
  Ref<Object> gRewardEventRotatePvP;
  Ref<Image> sIconPvP;
  Ref<Label> lnumRewardPvP;

  std::string facebookIdOpponent;
  // Whether this showing credits the match's end (RefreshUI).
  bool credits = true;
  BackKey backKey;
  std::optional<MedalRun> run;
  std::string targetSymbol;
  Tween medalTween;
};

}  // namespace korvane
