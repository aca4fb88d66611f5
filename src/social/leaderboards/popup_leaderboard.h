// The leaderboard popup: world, local and friends tabs over the campaign, 1v1, 2v2 or mega-tournament
// league, as the registry chose when it opened the popup. It keeps track of the tab on screen and asks for
// its board on the dispatcher; the loader fetches it and the tab's list draws it.
#pragma once

#include <string>

#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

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

  const std::string& LoadRank() const { return loadRank; }

  void OnCreated() override;
  void OnEnabled() override;

 private:
  void Click(int tab);
  void OnLoad(int tab, bool isMega);
  void Select(int tab);
  void ShowLoading(bool on);

  std::string loadRank;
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
