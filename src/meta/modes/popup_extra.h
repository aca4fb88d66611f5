// The home screen's modes hub: a scrolling list of the modes beyond the campaign. Each entry checks its own
// gates and then opens its mode or says why not. Tournaments that are running move to the top.
#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"
#include "online/state/relogin.h"

namespace engine {
class Image;
class Label;
class ScrollView;
}  // namespace engine

namespace korvane {

struct SCCoopPvPTournamentInfo;
struct SCMegaTournament;

class PopupExtra : public Component {
 public:
  static void Describe(Schema<PopupExtra>& s);
  // "05:30" up to a day, and whole days beyond that.
  static std::string CountdownText(int64_t seconds);

  void OnClickBtnPvP();
  void OnClickBtnTournament();
  void OnClickBtn2VS2();
  void OnClickBtnCoOp();
  void OnClickBtnEndless();
  void OnClickBtnEvent();
  void OnClickBtnRotateEvent();
  void OnClickBtnBack();
  void LoadRotateEvent();
  void OnConnectSuccessed();
  void OnConnectFailed();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnMegaTournament(const SCMegaTournament& answer);
  void OnCoopPvPTournamentInfo(const SCCoopPvPTournamentInfo& answer);
  void AskOnLogin();
  void ShowRecord();  // The player's win rate and rank.
  void RefreshPositionMenu();
  void ShowLocked2vs2();

  Ref<ScrollView> scrollView;
  Ref<Label> lWinrate;
  Ref<Label> lRank;
  Ref<Label> lEndIn;
  Ref<Label> lStartX4;
  Ref<Label> lClaimedInReward;
  Ref<Label> lEndIn2VS2;
  Ref<Image> sEventRotateBanner;

  std::vector<Ref<Object>> listMenu;
  bool isMegaTournamentStart = false;
  bool is2vs2TournamentStart = false;
  // The server has been asked whether PvP may be entered, and nothing has called the entry off since (a
  // notice that opened over the modes).
  bool waitFromServer = false;
  bool canGoToPVP = false;
  Relogin relogin;
};

}  // namespace korvane
