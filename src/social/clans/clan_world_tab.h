// The clan popup's world tab: the world's best clans, or those that a search by name or ID found, each with
// its place and, for a pilot without a clan, the request to join. The best are asked for on the first showing
// after the tab was told to forget them (the popup's opening, a founding); until their answer has come, each
// showing asks again.
#pragma once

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
  void Forget();
  void bSearch();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Take(const std::vector<ClanInfo>& clans);
  void Redraw();

  Ref<RecyclingList> worldList;
  Ref<Label> lNoClanTopWorld;
  Ref<TextInput> inputSearch;
  std::vector<ClanInfo> shown;
  bool needsBest = true;
};

}  // namespace korvane
