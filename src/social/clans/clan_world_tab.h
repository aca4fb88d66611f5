// The clan popup's world tab: the world's best clans, or those that a search by name or ID found, each with
// its place and, for a pilot without a clan, the request to join. The best are asked for on the first showing
// after the tab was told to forget them (the popup's opening, a founding); until their answer has come, each
// showing asks again, and so does a tap on the tab while nothing is listed. Until a list has come, the tab
// shows its wait, or why none came, rather than that no clan was found.
#pragma once

#include <string_view>
#include <vector>

#include "core/prelude.h"
#include "online/protocol/clan_messages.h"

namespace engine {
class Label;
class RecyclingList;
class TextInput;
}  // namespace engine

namespace korvane {

class ClanWorldTab : public Component {
 public:
  static void Describe(Schema<ClanWorldTab>& s);

  void Show();
  void AskAgainIfMissing();
  void Forget();
  void bSearch();

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void AskBest();
  // Shows `clans`, and `noneTerm` where there are none. An answer also ends the wait.
  void Take(const std::vector<ClanInfo>& clans, std::string_view noneTerm, bool isAnswer = true);
  void Redraw();

  Ref<RecyclingList> worldList;
  Ref<Label> lNoClanTopWorld;
  Ref<Object> fxLoading;
  Ref<TextInput> inputSearch;
  std::vector<ClanInfo> shown;
  // As they last came: a search that found none gives way to them at the tab's next showing.
  std::vector<ClanInfo> best;
  bool needsBest = true;
  // Whether a list, the best or one found, has come since the tab last forgot.
  bool listed = false;
};

}  // namespace korvane
