// The war tab during a war week, as parts on one object that each show their own piece of the server's
// state as it was when the view opened: the days, the day's end and the league (WarDayHeader); on a
// collection day the three levels and their rewards (CollectionLevels); on a war day the three boss rounds
// with the clans' damages (WarRounds) and a live log (WarLog); and a clan's card (ClanWarClanCard).
// DayCollection holds the welcome, the buttons to the armory, the start and the log, the back key, and asks
// for the live figures every few seconds on a war day.
#pragma once

#include <memory>
#include <vector>

#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

struct BossHealth;
struct ClanWarInfo;
struct SCClanWarGetLiveInfo;
struct SCClanWarInfo;

// The state that a part shows, held so that a newer one does not pull it away.
struct HeldWarState {
  std::shared_ptr<SCClanWarInfo> held;
  const ClanWarInfo* info = nullptr;

  // False while the server has sent none.
  bool Take();
};

struct ActionFailure;

class DayCollection : public Component {
 public:
  static void Describe(Schema<DayCollection>& s);

  void CloseWelcome();
  void GetLiveInfo();
  void ButtonAmory();
  void ButtonFight();
  void ButtonShowLog();
  void ButtonBack();
  // Whether the figures shown are the last ones that the server sent, because it could not be asked, and why.
  void ShowOldFigures(const ActionFailure& failure);
  void HideOldFigures();
  bool ShowsOldFigures() const;
  // Draws the view afresh for the state that the server sent since it showed, the day's welcome kept open.
  void Redraw();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ShowWelcomeDay(int day);
  Routine PollShortLog();
  Routine PollAgainAfterLog();

  Ref<Label> lOldFigures;
  Ref<Object> bgWelcome;
  Ref<Label> lWelcomeDay;
  Ref<Label> lWelcomeAction;
};

class WarDayHeader : public Component {
 public:
  static void Describe(Schema<WarDayHeader>& s);

  void OnEnabled() override;

 private:
  void ShowDays(int day);
  void ShowLeague();

  std::vector<Ref<Image>> listSpriteDay;
  std::vector<Ref<Object>> listSpriteAccept;
  std::vector<Ref<Label>> listLabelDay;
  Ref<Label> lTitleCollection;
  Ref<Label> lEndIn;
  std::vector<Ref<Object>> listStar;
  Ref<Image> sRank;
  Ref<Label> lRank;
  Ref<Label> lScore;
  Ref<Label> lParticipation;
  HeldWarState state;
};

// A level can be started once the one before it is done.
class CollectionLevels : public Component {
 public:
  static void Describe(Schema<CollectionLevels>& s);

  void ButtonLevel1() { ShowTarget(1); }
  void ButtonLevel2() { ShowTarget(2); }
  void ButtonLevel3() { ShowTarget(3); }
  void ShowTarget(int level);

  void OnEnabled() override;

 private:
  void ShowReward(int level);

  Ref<Object> gChooseLevel;
  std::vector<Ref<Object>> listGameObjectTarget;
  std::vector<Ref<Object>> listGameObjectAcceptLevelDetail;
  Ref<Label> lRecommendLevel;
  Ref<Label> lCompleteLevel;
  Ref<Label> lLevelDetail;
  Ref<Object> gReward;
  std::vector<Ref<Image>> listSpriteReward;
  std::vector<Ref<Label>> listLabelReward;
  std::vector<Ref<Object>> listLockReward;
  Ref<Object> buttonFightActive;
  Ref<Object> buttonFightDeactive;
  HeldWarState state;
};

// A round that has not begun shows when it will; the running one follows the live figures.
class WarRounds : public Component {
 public:
  static void Describe(Schema<WarRounds>& s);

  void ButtonLeftLevelDetail() { ShowRound(currentRound - 1); }
  void ButtonRightLevelDetail() { ShowRound(currentRound + 1); }
  void ButtonClan1() { AskClan(0); }
  void ButtonClan2() { AskClan(1); }
  void ButtonClan3() { AskClan(2); }
  void ShowRound(int round);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void AskClan(int index);
  void ShowBossBar(const BossHealth& boss);
  void OnLiveInfo(const SCClanWarGetLiveInfo& answer);

  Ref<Label> lLevelDetail;
  Ref<Object> gButtonLeft;
  Ref<Object> gButtonRight;
  Ref<Object> gRankTeam;
  std::vector<Ref<Image>> listAvatar;
  std::vector<Ref<Label>> listName;
  std::vector<Ref<Label>> listDamage;
  std::vector<Ref<Label>> listPoints;
  std::vector<Ref<Image>> listBosses;
  Ref<Label> lDamageBoss;
  Ref<Image> sProgressBoss;
  Ref<Object> gNextRound;
  Ref<Label> lRoundStartValue;
  Ref<Label> lDamageBossNextRound;
  Ref<Image> sProgressBossNextRound;
  std::vector<Ref<Object>> listBossesNextRound;
  Ref<Object> buttonFightActive;
  Ref<Object> buttonFightDeactive;
  HeldWarState state;
  int currentRound = 1;
};

// The last hits of the day, three at most; the log popup has them all.
class WarLog : public Component {
 public:
  static void Describe(Schema<WarLog>& s);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnLiveInfo(const SCClanWarGetLiveInfo& answer);

  Ref<Object> gLog;
  std::vector<Ref<Object>> listLog;
  std::vector<Ref<Label>> listLogLabel;
};

}  // namespace korvane
