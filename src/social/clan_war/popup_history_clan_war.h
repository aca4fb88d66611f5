// The clan's last war weeks: for each the date, the league, the clan's trophies with the week's gain or
// loss, and the three clans that fought it. Tapping one of those clans asks for its details and opens the
// clan-info panel with its members.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/back_key.h"
#include "core/prelude.h"
#include "online/state/relogin.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

struct SCClanWarHistory;

class PopupHistoryClanWar : public Component {
 public:
  static void Describe(Schema<PopupHistoryClanWar>& s);

  // Week (k - 1) / 3, clan (k - 1) % 3.
  void Button1() { AskDetail(1); }
  void Button2() { AskDetail(2); }
  void Button3() { AskDetail(3); }
  void Button4() { AskDetail(4); }
  void Button5() { AskDetail(5); }
  void Button6() { AskDetail(6); }
  void Button7() { AskDetail(7); }
  void Button8() { AskDetail(8); }
  void Button9() { AskDetail(9); }
  void ButtonBack();

  // "dd/MM/yyyy" of milliseconds since 1970, in UTC.
  static std::string DateOf(int64_t milliseconds);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  void Ask();
  void OnClanwarHistory(const SCClanWarHistory& answer);
  void AskDetail(int button);
  void ShowWeek(size_t slot);

  Ref<Object> lNoBattleRecord;
  std::vector<Ref<Object>> listLog;
  std::vector<Ref<Label>> listLabelDate;
  std::vector<Ref<Image>> listSpriteRank;
  std::vector<Ref<Image>> listSpriteAvatar;
  std::vector<Ref<Label>> listLabelName;
  std::vector<Ref<Label>> listLabelScore;
  std::vector<Ref<Image>> listSpriteAvatarRank;
  std::vector<Ref<Image>> listSpriteMe;
  std::vector<Ref<Label>> listLabelNameRank;
  std::vector<Ref<Label>> listLabelScoreRank;
  std::vector<Ref<Label>> listLabelTotalMemberRank;
  Color colorMe{0, 0.22f, 0.36f, 1};
  Color colorOther{0.25f, 0.25f, 0.3f, 1};

  std::shared_ptr<SCClanWarHistory> history;
  BackKey backKey;
  Relogin relogin;
  // The account whose clan's weeks were last asked for.
  std::optional<std::string> askedFor;
};

}  // namespace korvane
