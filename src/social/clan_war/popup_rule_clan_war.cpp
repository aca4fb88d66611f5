/*
 * Fills the two information popups each time they are shown. The rules popup localizes three texts
 * and swaps their colour placeholders for label markup. The rewards popup runs through OpenTab,
 * which both the tab buttons and OnEnabled call: it switches page, button and caption together,
 * then fills what the tab needs from the cached clan war state. That state may be null, so the
 * trophy count falls back to 0 and the season tab to its "no reward" view.
 */
#include "social/clan_war/popup_rule_clan_war.h"

#include "app/popups/popup_manager.h"
#include "core/game_context.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/clan_war/clan_war_tables.h"
#include "online/protocol/clan_war_messages.h"
#include "social/clan_war/content_war.h"

namespace korvane {
namespace {

// Ends first, since "%{purple}" would otherwise also match inside "%{end_purple}".
constexpr std::pair<std::string_view, std::string_view> kColours[] = {
    {"%{end_purple}", "[-]"}, {"%{end_blue}", "[-]"},    {"%{end_red}", "[-]"},     {"%{end_yellow}", "[-]"},
    {"%{end_green}", "[-]"},  {"%{end_orange}", "[-]"},  {"%{purple}", "[b228f9]"}, {"%{blue}", "[1d97ff]"},
    {"%{red}", "[cb3b3c]"},   {"%{yellow}", "[efc623]"}, {"%{green}", "[6cc22c]"},  {"%{orange}", "[e06216]"},
};

// Order matters in both arrays: the rank labels index them by position, leagues from bronze to
// legend and three tiers within each.
constexpr std::string_view kLeagueTerms[] = {"rank_pvp_bronze", "rank_pvp_silver", "rank_pvp_gold",
                                             "rank_pvp_legend"};
constexpr std::string_view kTierSuffixes[] = {" I", " II", " III"};

// Replaces in place, left to right. The searched text must not be empty, or each search would
// match at once and the loop would never end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a replacement is never scanned again.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

USES_ASSETS("term", "msg_collection_day_2", "msg_war_day_3", "msg_war_day_4", "title_clan_trophy",
            "rank_pvp_{bronze,silver,gold,legend}");

void PopupRuleClanWar::Describe(Schema<PopupRuleClanWar>& s) {
  s.Base<Component>().Fields(FIELD(lCollection2).Required(), FIELD(lWarDay3).Required(),
                             FIELD(lWarDay4).Required());
  s.Operations(OP(ButtonBack));
}
REGISTER_COMPONENT(PopupRuleClanWar);

// Works on its own copy, one table row at a time. For example "%{red}5%{end_red}" becomes
// "[cb3b3c]5[-]"; a placeholder that is not in the table stays as written.
std::string PopupRuleClanWar::Coloured(std::string text) {
  for (const auto& [placeholder, markup] : kColours)
    ReplaceAll(text, placeholder, markup);
  return text;
}

void PopupRuleClanWar::OnEnabled() {
  // The placeholders are the texts' own, so the terms are read raw and coloured here.
  lCollection2->SetText(Coloured(Localize("msg_collection_day_2")));
  lWarDay3->SetText(Coloured(Localize("msg_war_day_3")));
  lWarDay4->SetText(Coloured(Localize("msg_war_day_4")));
}

void PopupRuleClanWar::ButtonBack() {
  PopupManager::HideRuleClanWarPopup();
}

// The methods below use these references without a null check, hence Required on all of them.
void PopupRewardInfo::Describe(Schema<PopupRewardInfo>& s) {
  s.Base<Component>().Fields(
      FIELD(listLabelRank).Required(), FIELD(gTopCurrentReward).Required(), FIELD(gReward).Required(),
      FIELD(gContributor).Required(), FIELD(gEndSeason).Required(), FIELD(sBtnReward).Required(),
      FIELD(sBtnContributor).Required(), FIELD(sBtnEndSeason).Required(), FIELD(lBtnReward).Required(),
      FIELD(lBtnContributor).Required(), FIELD(lBtnEndSeason).Required(), FIELD(lClanTrophy).Required(),
      FIELD(gClantrophy).Required(), FIELD(gRewardEndSeason).Required(), FIELD(gNoRewardEndSeason).Required(),
      FIELD(sCurrentRank).Required(), FIELD(listStarCurrentRank).Required(), FIELD(sCurrentReward).Required(),
      FIELD(listLabelCurrentReward).Required(), FIELD(fxloading).Required());
  s.Operations(OP(bReward), OP(bContributor), OP(bWarResult), OP(bBack));
}
REGISTER_COMPONENT(PopupRewardInfo);

void PopupRewardInfo::OnEnabled() {
  // Twelve labels are four leagues of three tiers: label 7 gives 7 / 3 = 2 and 7 % 3 = 1, so gold
  // with " II". The bound of 12 keeps the league index inside its array even if the content holds
  // more labels.
  for (int i = 0; i < std::ssize(listLabelRank) && i < 12; ++i)
    listLabelRank[i]->SetText(fmt::format("{}{}", Localize(kLeagueTerms[i / 3]), kTierSuffixes[i % 3]));
  // Forgets the tab of the last showing. If the popup was closed on tab 0, OpenTab(0) would
  // otherwise return early and leave the old trophy count.
  activeTab = -1;
  for (const Ref<Image>& tab : {sBtnReward, sBtnContributor, sBtnEndSeason})
    tab->SetSprite(TAB_DEACTIVE);
  OpenTab(0);
}

void PopupRewardInfo::OpenTab(int tab) {
  if (tab == activeTab) return;
  activeTab = tab;
  fxloading->SetActive(false);
  // The three arrays share one order, which is also the tab number: 0 rewards, 1 contributors, 2
  // season end. A new tab has to go into each of them and into the loop's bound.
  const Ref<Object> pages[] = {gReward, gContributor, gEndSeason};
  const Ref<Image> buttons[] = {sBtnReward, sBtnContributor, sBtnEndSeason};
  const Ref<Label> captions[] = {lBtnReward, lBtnContributor, lBtnEndSeason};
  for (int i = 0; i < 3; ++i) {
    pages[i]->SetActive(i == tab);
    buttons[i]->SetSprite(i == tab ? TAB_ACTIVE : TAB_DEACTIVE);
    captions[i]->SetColor(i == tab ? Color{1, 1, 1, 1} : Color{0.5f, 0.5f, 0.5f, 1});
    captions[i]->SetFontSize(i == tab ? 30 : 20);
  }
  // Extras outside the pages: tab 2 shows the current reward, tab 0 the trophies, and tab 1
  // neither.
  gTopCurrentReward->SetActive(tab == 2);
  gClantrophy->SetActive(tab == 0);
  const ClanWarInfo* info = CachedClanWarInfo();
  if (tab == 0) {
    lClanTrophy->SetText(fmt::format("{}: {}", Localize("title_clan_trophy"),
                                     GameContext::FormatNumber(info ? info->trophy : 0)));
  }
  if (tab == 2) ShowEndSeason();
}

void PopupRewardInfo::ShowEndSeason() {
  const ClanWarInfo* info = CachedClanWarInfo();
  if (!info || !info->hasCurrentSeasonReward) {
    gRewardEndSeason->SetActive(false);
    gNoRewardEndSeason->SetActive(true);
    return;
  }
  gRewardEndSeason->SetActive(true);
  gNoRewardEndSeason->SetActive(false);
  const std::string_view rank = ClanWarTables::RankSprite(info->levelCode);
  // A level code without a rank sprite gets the lowest bronze picture, and the method ends before
  // the chest, the amounts and the stars.
  if (rank.empty()) {
    sCurrentRank->SetSprite("ClanWar_Rank_Bronze_0");
    return;
  }
  sCurrentRank->SetSprite(rank);
  sCurrentReward->SetSprite(ClanWarTables::SeasonChestSprite(info->levelCode));
  // The preview may be missing, and the three labels are filled by position: gold, gems, chests.
  if (const auto preview = ClanWarTables::SeasonPreview(info->levelCode, info->levelName);
      preview && listLabelCurrentReward.size() >= 3) {
    listLabelCurrentReward[0]->SetText(GameContext::FormatNumber(preview->gold));
    listLabelCurrentReward[1]->SetText(GameContext::FormatNumber(preview->gem));
    listLabelCurrentReward[2]->SetText(GameContext::FormatNumber(preview->chests));
  }
  if (ClanWarTables::TierStars(info->levelName) != std::array{false, false, false})
    ShowTierStars(listStarCurrentRank, info->levelName);
}

void PopupRewardInfo::bBack() {
  PopupManager::HideRewardInfoClanWarPopup();
}

}  // namespace korvane
