// The mega tournament's lobby and its popups. The lobby shows when the tournament opens or ends, when the
// next ticket comes, the devices chosen for it, the losses so far and the reward track, a step for each
// number of wins, with a free reward below and a bonus reward above that gems unlock. Tickets are bought
// for gems; the free and the bonus rewards are also listed whole, four to a row. The server keeps the
// standing: every screen draws from Online().tournament.megaTournamentInfo, the last answer it sent.
#pragma once

#include <optional>
#include <vector>

#include "core/prelude.h"
#include "engine/scene/routine.h"
#include "engine/time/countdown.h"
#include "online/protocol/room_info.h"
#include "online/state/online_state.h"
#include "online/state/relogin.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

namespace korvane {

class AircraftAnimations;
class DeviceAnimations;
struct SCMegaTournamentInfo;

// "hh:mm:ss", the hours not wrapped at a day.
std::string HoursText(int64_t seconds);

struct ActionFailure;
// Why a reward's claim was not paid: offline, unanswered, or the server's refusal (the tournament ended,
// the reward taken already).
void ShowClaimFailure(const ActionFailure& failure);
// Why the bonus track was not unlocked; a refusal has the lobby ask anew.
void ShowUnlockFailure(const ActionFailure& failure);

class PopupTournament : public Component {
 public:
  static void Describe(Schema<PopupTournament>& s);

  static constexpr char SPRITE_WINGMAN_NOT_CHOSEN[] = "home_Dron_empty_slot";
  static constexpr char SPRITE_WING_NOT_CHOSEN[] = "home_Wing_empty_slot";
  static constexpr char BULLET[] = "hangar_bullet_0";
  static constexpr char RADIO_RED[] = "radio_btn_red";
  static constexpr char RADIO_BLACK[] = "radio_btn_black";

  void bStart();
  void bSelectAircraft();
  void bSelectLeftWingman();
  void bSelectRightWingman();
  void bSelectWing();
  void btnBack();
  void ShowLeaderboardTournament();
  void ShowLiveScoreTournament();
  void bShowBonusPopup();
  void bShowFreePopup();

  void RefreshSelected();
  void OnRefreshSelected();
  void OnMegaTournamentInfo(const std::shared_ptr<SCMegaTournamentInfo>& info);
  void RefreshInfo();
  // Asks for the standing, unless an ask waits.
  void AskStanding();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Routine CountDown2Minutes();
  Routine CountDownGainTicket();
  void ShowTime();
  void ShowShip();
  void ShowWingman(Image& icon, int type, bool isPair);
  // Without a tournament open there is no track to show and no match to start.
  void ShowOpen(bool open);
  void ResumeTime();

  Ref<Label> lTime;
  // Says that the figures are the last ones the server sent, and why, when it could not be asked.
  Ref<Label> lOldFigures;
  Ref<Label> lGainTicket;
  Ref<Label> lTimeGainTicket;
  Ref<Label> lStartButton;
  Ref<Button> bStartButton;
  Ref<Object> gTracks;
  Ref<Object> gNotify;
  Ref<Object> gTotalBonus;
  Ref<Label> lTotalBonus;
  Ref<AircraftAnimations> aircraftAnimations;
  Ref<Image> leftWingmanIcon;
  Ref<Image> rightWingmanIcon;
  Ref<Image> wingSelectIcon;
  Ref<DeviceAnimations> wingAnimations;
  Template gloryPointPrefab;
  Ref<Object> gWrapperGloryPoint;
  std::vector<Ref<Image>> listSpriteLosses;

  std::shared_ptr<SCMegaTournamentInfo> m;
  int64_t timeRemaining = 0;
  // From the last answer, so that the lobby shown again counts on from it while the next one comes.
  Countdown untilTimeRemaining;
  bool isEnd = false;
  int64_t timeRemainingGainTicket = 0;
  RoutineHandle countDown2Minutes;
  RoutineHandle countDownGainTicket;
  Relogin relogin;
};

// One step of the reward track: the bonus reward above, the free one below.
class ItemGloryPoint : public Component {
 public:
  static void Describe(Schema<ItemGloryPoint>& s);

  static constexpr char WINSTREAK_DEACTIVE[] = "Winstreak_point_o";
  static constexpr char WINSTREAK_ACTIVE[] = "Winstreak_point_on";
  static constexpr char GLORY_DEACTIVE[] = "tournament_count_BG";
  static constexpr char GLORY_ACTIVE[] = "Glory_slide_filled";

  void SetDataTop(int win, const std::optional<MegaTournamentItem>& bonus);
  void SetDataBottom(int win, const std::optional<MegaTournamentItem>& free);
  static bool IsPass(int win);
  static bool IsGotReward(int win, bool top);
  void ButtonTop();
  void ButtonBottom();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Press(bool top);

  Ref<Image> sNumberBackground;
  Ref<Image> sBackground;
  Ref<Label> lTextNumber;
  Ref<Object> buttonTop;
  Ref<Image> sRewardTop;
  Ref<Label> lRewardTop;
  Ref<Object> gLockTop;
  Ref<Object> gConfirmTop;
  Ref<Object> gFadeTop;
  Ref<Object> buttonBottom;
  Ref<Image> sRewardBottom;
  Ref<Label> lRewardBottom;
  Ref<Object> gLockBottom;
  Ref<Object> gConfirmBottom;
  Ref<Object> gFadeBottom;

  std::optional<MegaTournamentItem> item_top;
  std::optional<MegaTournamentItem> item_bottom;
  int m_win = 0;
};

class PopupBuyTicket : public Component {
 public:
  static void Describe(Schema<PopupBuyTicket>& s);

  void PressButtonBuy1Ticket() { Buy(0); }
  void PressButtonBuy5Ticket() { Buy(1); }
  void bBack();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Buy(size_t offer);

  Ref<Label> lBuy1Ticket;
  Ref<Label> lBuy1TicketValue;
  Ref<Label> lBuy5Ticket;
  Ref<Label> lBuy5TicketValue;
  // Covers the offers while a purchase waits for the server.
  Ref<Object> panelLoading;
};

}  // namespace korvane
