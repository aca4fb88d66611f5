// The leaderboard popup: world, local and friends tabs over the campaign, 1v1, 2v2 or mega-tournament
// league, as the registry chose when it opened the popup. It keeps track of the tab on screen and asks its
// loader for the tab's board; the tab's list draws it, fresh from the server or kept.
#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/scene/event.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

class SendListenerManager;

struct ActionFailure;

class PopupLeaderboard : public Component {
 public:
  static constexpr std::string_view SELECTED_SPRITE_NAME = "PVP_local_titler_a";
  static constexpr std::string_view UNSELECTED_SPRITE_NAME = "PVP_local_titler_d";

  static void Describe(Schema<PopupLeaderboard>& s);
  // The 1v1 and mega-tournament boards, which share their tab keys.
  static bool IsPvpFamily();

  void OnClickBtnWorld();
  void OnClickBtnLocal();
  void OnClickBtnFacebook();
  void OnClickClosePopup();
  // As the popup opens: the local board, asked for even if it is on screen.
  void ShowLocalBoard();
  void ShowLoading(bool on);
  void ShowMissing(const ActionFailure& failure);

  const std::string& LoadRank() const { return loadRank; }
  // The loader's word that a tab's kept board is to be drawn again: the tab, whether it is the mega
  // tournament's, and whether it is drawn even if it is on screen.
  Event<int, bool, bool> keptBoard;

  void OnCreated() override;

 private:
  void Click(int tab);
  void Load(int tab, bool forced);
  void AskAgainForAccount();
  void Select(int tab);

  std::string loadRank;
  // The account that the board shown was asked for.
  std::string shownFor;
  // The board shown could not be asked for.
  bool missing = false;
  Ref<SendListenerManager> loader;
  Ref<Object> loading;
  Ref<Label> lTitle;
  Ref<Object> scrollviewWorld;
  Ref<Object> scrollviewLocal;
  Ref<Object> scrollviewFacebook;
  Ref<Image> sBtnWorld;
  Ref<Image> sBtnLocal;
  Ref<Image> sBtnFacebook;
};

}  // namespace korvane
