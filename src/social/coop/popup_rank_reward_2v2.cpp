// The chests of the 2v2 season: for each, the points it needs, what a win and a loss are worth there and
// what it pays; above them the pilot's points and the time the season has left.
#include <fmt/core.h>

#include "app/popups/popup_manager.h"
#include "core/game_context.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/protocol/mode_messages.h"
#include "online/state/online_state.h"
#include "online/state/player.h"
#include "social/pvp/pvp_faces.h"

namespace korvane {

USES_ASSETS("term", "season_score", "info_season_end", "info_season_start", "label_require", "win", "lose");

class PopupRankReward2v2 : public Component {
 public:
  static void Describe(Schema<PopupRankReward2v2>& s) {
    s.Base<Component>().Fields(FIELD(lSeasonScore).Required(), FIELD(lTimeValue).Required(),
                               FIELD(listChestName).Required(), FIELD(listChestSprite).Required(),
                               FIELD(listChestRequire).Required(), FIELD(listChestWin).Required(),
                               FIELD(listChestLose).Required(), FIELD(listChestReward).Required());
    s.Operations(OP(bClose));
  }

  // The lobby under the popup asks for the profile and the season as it opens, and their answers may come
  // after the popup has: it shows them as they come, as the lobby does.
  void OnEnabled() override {
    Online().account.changed.Add(this, [this] { ShowScore(); });
    Online().tournament.coopTournament.Add(this, [this](const SCCoopPvPTournamentInfo&) { ShowSeason(); });
    ShowScore();
    ShowSeason();
  }

  void OnDisabled() override {
    Online().account.changed.Remove(this);
    Online().tournament.coopTournament.Remove(this);
  }

  void bClose() { PopupManager::HideRankRewardPopup2v2(); }

 private:
  void ShowScore() {
    lSeasonScore->SetText(fmt::format("{}: [ffff00]{}[-]", Localize("season_score"),
                                      GameContext::FormatNumber(CachePvp::PvP2vs2SeasonData().score)));
  }

  void ShowSeason() {
    const auto& cached = Online().tournament.coopPvPTournamentInfo;
    if (!cached || !cached->info) return lTimeValue->SetText("");
    const PvP2vs2TournamentInfo& info = *cached->info;
    const bool isRunning = info.state != PvP2vs2TournamentInfo::END;
    const int64_t seconds =
        std::max<int64_t>(info.SecondsLeft(isRunning ? info.endTimeRemain : info.startTimeRemain), 0);
    lTimeValue->SetText(
        PvpFaces::SeasonDaysHoursText(isRunning ? "info_season_end" : "info_season_start", seconds));
    // Rows without a chest keep what they show.
    for (size_t i = 0; i < listChestName.size() && i < info.rewards.size(); ++i) {
      const PvP2vs2SeasonRewardData& chest = info.rewards.at(i);
      listChestName.at(i)->SetText(CachePvp::MedalRank2v2Title(chest.name));
      listChestSprite.at(i)->SetSprite(CachePvp::GetSpriteNameChest(chest.name));
      listChestRequire.at(i)->SetText(fmt::format("{} [ffff00]{}[-]", Localize("label_require"),
                                                  GameContext::FormatNumber(chest.scoreReward)));
      listChestWin.at(i)->SetText(fmt::format("{}: [ffff00]{}[-]", Localize("win"), chest.scoreWin));
      listChestLose.at(i)->SetText(fmt::format("{}: [ffff00]{}[-]", Localize("lose"), chest.scoreLose));
      const std::array<int, 3> pays = {chest.gold, chest.gem, chest.wing};
      for (size_t k = 0; k < 3 && 3 * i + k < listChestReward.size(); ++k)
        listChestReward.at(3 * i + k)->SetText(GameContext::FormatNumber(pays.at(k)));
    }
  }

  Ref<Label> lSeasonScore;
  Ref<Label> lTimeValue;
  std::vector<Ref<Label>> listChestName;
  std::vector<Ref<Image>> listChestSprite;
  std::vector<Ref<Label>> listChestRequire;
  std::vector<Ref<Label>> listChestWin;
  std::vector<Ref<Label>> listChestLose;
  std::vector<Ref<Label>> listChestReward;
};
REGISTER_COMPONENT(PopupRankReward2v2);

}  // namespace korvane
