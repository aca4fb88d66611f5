// The clan popup's war tab. Between war weeks, and for a clan or a member who does not take part, it shows
// the intro: the league, the season's reward, the registration. During a week it shows the day view: the
// days, then by phase the collection levels or the three boss rounds with the clans' damages and a live log.
// Everything comes from the server's last state (Online().clanWar.clanwarInfo), asked for whenever the tab
// shows.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/back_key.h"
#include "core/prelude.h"
#include "core/rewards/reward_item.h"
#include "online/state/online_state.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

struct ClanWarInfo;
struct SCClanWarGetLiveInfo;
struct SCClanWarHistoryDetail;
struct SCClanWarInfo;
class DayCollection;
class InfiniteListPopulatorClanInfoClanWar;

// Counts a label down in steps of a second of real time, against the device clock, and shows the final
// text once the count has passed 0.
Routine CountDownLabel(Ref<Label> label, int64_t remaining, std::function<std::string(int64_t)> show,
                       std::string finalText);

// Lights the tier's stars: "I" the middle one, "II" the outer ones, "III" all three.
void ShowTierStars(const std::vector<Ref<Object>>& stars, std::string_view tier);

class Intro : public Component {
 public:
  static void Describe(Schema<Intro>& s);

  void RefreshInfo();
  void ButtonJoin();
  void ButtonClaim();
  void ButtonClaimed();

  void OnEnabled() override;
  void OnDisabled() override;

  // The items of a season reward: gold, gems, and one box's draw for each chest.
  static std::vector<ItemVolumeKorvaneMail> SeasonRewardItems(int gold, int gem, int goldChest,
                                                              int diamondChest);

 private:
  void OnSeasonReward();
  void RefreshStatusYourTeam(int status);

  Ref<Object> iconWarning;
  Ref<Label> lEndIn;
  Ref<Object> gJoin;
  Ref<Label> lClanTrophy;
  Ref<Label> lCurrentReward;
  Ref<Label> lStatusClan;
  Ref<Label> lStartIn;
  Ref<Image> sRankTrophy;
  std::vector<Ref<Object>> listStarTrophy;
  Ref<Object> cantClaim;
  Ref<Object> canClaim;
  Ref<Object> buttonClaim;
  Ref<Object> buttonClaimed;
  std::vector<Ref<Image>> listSpriteReward;
  std::vector<Ref<Label>> listLabelReward;
  Ref<Object> noReward;
  Ref<Object> hasReward;
  Ref<Image> spriteRewardCantClaim;
  std::vector<Ref<Label>> listLabelRewardCantClaim;

  int remainTime = 14600;
  int64_t remainTimeEnd = 14600;
};

class DayCollection : public Component {
 public:
  static void Describe(Schema<DayCollection>& s);

  void CloseWelcome();
  void GetLiveInfo();
  void ButtonAmory();
  void ButtonFight();
  void ButtonLevel1() { ShowTarget(1); }
  void ButtonLevel2() { ShowTarget(2); }
  void ButtonLevel3() { ShowTarget(3); }
  void ButtonLeftLevelDetail() { ShowRound(currentRound - 1); }
  void ButtonRightLevelDetail() { ShowRound(currentRound + 1); }
  void ButtonShowLog();
  void ButtonClan1() { ShowClan(0); }
  void ButtonClan2() { ShowClan(1); }
  void ButtonClan3() { ShowClan(2); }
  void ButtonCloseClanInfo();
  void ButtonBack();

  void ShowTarget(int level);
  void ShowRound(int round);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ShowWelcomeDay(int day);
  void RefreshCurrentDay(int day);
  void ShowRank();
  void ShowReward(int level);
  void ShowClan(int index);
  void ShowBossBar(int64_t hp, int64_t damage);
  void OnLiveInfo(const SCClanWarGetLiveInfo& answer);
  void OnClanwarHistoryDetail(const SCClanWarHistoryDetail& detail);
  Routine PollShortLog();

  // Days.
  std::vector<Ref<Image>> listSpriteDay;
  std::vector<Ref<Object>> listSpriteAccept;
  std::vector<Ref<Label>> listLabelDay;
  Ref<Label> lTitleCollection;
  Ref<Label> lEndIn;
  // Welcome.
  Ref<Object> bgWelcome;
  Ref<Label> lWelcomeDay;
  Ref<Label> lWelcomeAction;
  // League.
  std::vector<Ref<Object>> listStar;
  Ref<Image> sRank;
  Ref<Label> lRank;
  Ref<Label> lScore;
  Ref<Label> lParticipation;
  // Collection phase.
  Ref<Object> gChooseLevel;
  std::vector<Ref<Object>> listGameObjectTarget;
  std::vector<Ref<Object>> listGameObjectAcceptLevelDetail;
  Ref<Label> lRecommendLevel;
  Ref<Object> gReward;
  std::vector<Ref<Image>> listSpriteReward;
  std::vector<Ref<Label>> listLabelReward;
  std::vector<Ref<Object>> listLockReward;
  Ref<Label> lCompleteLevel;
  // War phase.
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
  Ref<Object> gLog;
  std::vector<Ref<Object>> listLog;
  std::vector<Ref<Label>> listLogLabel;
  Ref<Object> buttonFightActive;
  Ref<Object> buttonFightDeactive;
  // A clan's card.
  Ref<Object> panelClanInfo;
  Ref<Image> avatarClanInfo;
  Ref<Label> nameClanInfo;
  Ref<Label> memberClanInfo;
  Ref<Label> scoreValueClanInfo;
  Ref<Label> typeValueClanInfo;
  Ref<Label> levelRequiredValueClanInfo;
  Ref<InfiniteListPopulatorClanInfoClanWar> clanMembers;

  // The state that the view shows, held so that a newer one does not pull it away.
  std::shared_ptr<SCClanWarInfo> held;
  const ClanWarInfo* info = nullptr;
  int currentRound = 1;
  int remainTimeEnd = 86600;
};

class ContentWar : public Component {
 public:
  static void Describe(Schema<ContentWar>& s);

  void ShowIntro();
  void ShowDayCollection();
  void ShowInfo();
  void ButtonShowReward();
  void ButtonShowHistory();
  void ButtonShowLeaderBoard();

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  void OnClanWarInfo();
  void RefreshInfo();
  void ShowNoClanNotice();
  Routine RefreshNextFrame();
  Routine WaitToStart(float seconds);

  Ref<Object> intro;
  Ref<Object> dayCollection;
  Ref<DayCollection> dayCollectionScript;
  Ref<Object> lDontHaveClan;
  RoutineHandle waiting;
  BackKey backKey;
};

}  // namespace korvane
