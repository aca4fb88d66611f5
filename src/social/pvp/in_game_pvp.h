// Runs a PvP match on top of an ordinary level: the players' bars, the score bar, the match clock, the own
// score, lives and death sent to the server, and the server's verdict, after which it leaves for the results.
// The 1v1 layout (duel and tournament) hears the server; the 2v2 layout hears the co-op room and link.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/prelude.h"
#include "core/singleton.h"
#include "engine/time/countdown.h"
#include "game/player/coop/coop_match_state.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

namespace Pvp {
struct Player;
}
class PlayerInit;
struct SCCoopPvPPlayerDied;
struct SCCoopPvPPlayerOut;
struct SCCoopPvPRoomInfo;

class InGamePvP : public PlmSingleton<InGamePvP> {
 public:
  // One player's bar of the 1v1 layout.
  struct InGamePlayerInfoBar {
    static void Describe(Schema<InGamePlayerInfoBar>& s);

    Ref<Image> avatar;
    Ref<Image> flag;
    Ref<Label> name;
    Ref<Label> score;
    std::vector<Ref<Object>> lifeIcon;
    Ref<Image> sVipIcon;
  };

  static void Describe(Schema<InGamePvP>& s);

  // The server's verdict.
  void OnWin();
  void OnLose(bool idDisconnectFromServer);
  void OnDrawn();
  void DestroyRoom();
  void OpponentOut();
  void PlayerDied(const std::string& code);
  void ChangeOpponentScore(int score, int scoreBonus, int life, const std::string& code);
  void SetTimeRemaining(int time);

  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;
  void OnDestroyed() override;

  // The score bar's widths for the own and the opposing score: the leader's half grows from its base.
  struct BarHalves {
    float own = 0;
    float opposing = 0;
    int leader = 0;  // 1 the own half, -1 the opposing one, 0 level.
  };
  // Any pair of scores, sums of two relayed numbers among them; one below zero counts as none.
  static BarHalves Halves(std::int64_t mine, std::int64_t theirs, float level, float base, float trailing,
                          float spread);

 private:
  bool IsTeamMatch() const;
  void StartOneVsOne();
  void ShowFirstFrameOneVsOne();
  void OnMyScoreChange(int total);
  void OnMyLifeChange(int lives);
  void SendScore();
  void ShowScore(InGamePlayerInfoBar& bar, int shownScore, int bonus, int lives);
  void UpdateStatusHealthBar();
  void ShowPlayer(InGamePlayerInfoBar& bar, const Pvp::Player& player);
  void OnRefreshAvatar();
  void OnDisconnectFromServer();
  void StopLevel();
  void EffecAndChangeScene(int statusWin, bool isDisconnect);
  void LeaveTo(const char* scene, float seconds, bool realTime);
  const char* HomeOfMatch() const;
  Routine CountDown2Minutes();
  void ShowClock();
  void EffectHeartBeat();

  // Scene references.
  Ref<Object> lWaitReady;
  Ref<Object> lWaitBattleEnd;
  Ref<Object> pvp;
  Ref<Object> pvp2v2;
  Ref<Label> time;
  Ref<Label> time2v2;
  std::vector<InGamePlayerInfoBar> playersInfo;
  Ref<Image> healthbarPlayer1;
  Ref<Image> healthbarPlayer2;
  std::vector<SpriteName> listHealthBar;
  Color colorLose = Color::Rgb(0x808080);
  Ref<Image> sPlayerShip;
  Ref<Image> sOpponentShip;

  // The match.
  int score = 0;
  int tempScore = 0;
  int tempScoreBonus = 0;
  // Each the sum of a relayed score and its bonus, which may not fit an int.
  std::int64_t myScore = 0;
  int life = 0;
  std::int64_t opponentScore = 0;
  int tempOpponentScore = 0;
  int tempOpponentScoreBonus = 0;
  int timeCount = 0;
  Countdown target;
  bool flagHeartbeat = false;
  bool isEnded = false;
  std::string myCode;

  // The 2v2 layout: four rows (the own player, the teammate, the two opponents), two team scores and the
  // team bar. What the link tells waits in `coop` for the next frame.
  void ShowFirstFrameTeams();
  void RefreshTeamAvatars();
  void ShowCoopFrame();
  void ShowTeamScores(int own, int opposing);
  void ShowLives(const std::array<int, CoopMatchState::kRows>& lives);
  void ShowTeammateShield(int type);
  void LeaveTeamMatchWithoutServer();
  void LeaveStartedMatch();
  void OnCoopRoomInfo(const SCCoopPvPRoomInfo& info);
  void StartGame2v2();
  void OnSCCoopPvPOut(const SCCoopPvPPlayerOut& out);
  void OnSCCoopPvPDied(const SCCoopPvPPlayerDied& died);
  void OnEnemyDie(int id);
  static void Grounded(const Ref<PlayerInit>& player);

  Ref<Image> healthbarTeam1;
  Ref<Image> healthbarTeam2;
  std::vector<Ref<Image>> listAvatar;
  std::vector<Ref<Label>> listName;
  std::vector<Ref<Image>> listFlag;
  std::vector<Ref<Image>> listVipIcon;
  std::vector<Ref<Image>> listShip;
  std::vector<Ref<Object>> listSpriteQuit;
  // Three a row, in row order.
  std::vector<Ref<Object>> listLifeIcon;
  // 0 the own team's, 1 the opposing team's.
  std::vector<Ref<Label>> listScore;
  std::string myTeammateCode;
  bool isTeamMatchStarted = false;
  CoopMatchState coop;
};

}  // namespace korvane
