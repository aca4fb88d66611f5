/*
 * Follows a running fight by polling: a header of clans and rounds, the boss's health and a
 * scrolling damage log. LogShort repeats the request, and an answer takes two ways, to the list's
 * Take through the request's callback and to the header through the liveInfo subscription. Take
 * keeps listPlayer with the newest line first, adding what is new or replacing the whole. The list
 * shows it by BindRecord, which hands a line to a row, and the row builds its text. After a change
 * to listPlayer the list has to be told the new count.
 */
#include "social/clan_war/popup_log_clan_war.h"

#include <algorithm>
#include <limits>

#include "app/popups/popup_manager.h"
#include "core/game_context.h"
#include "engine/content/schema.h"
#include "engine/scene/timers.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr float kPollSeconds = 5;
constexpr float kResetDelay = 0.02f;
constexpr size_t kClans = 3;
// Also the index of the total's label, which follows those of the three rounds in a clan's score
// list.
constexpr size_t kRounds = 3;
constexpr int64_t kDayMilliseconds = 86'400'000;
// The lines that the list keeps: the server's full log of a hundred, and fifty more for a reader who has
// scrolled down while new ones came.
constexpr size_t kLinesKept = 150;

struct Named {
  std::string_view name;
  std::string_view term;
};
constexpr Named kRuneTitles[] = {
    {"might", "title_might_rune"},     {"dimension", "title_dimension_rune"},
    {"reality", "title_reality_rune"}, {"intelligent", "title_intelligent_rune"},
    {"eternal", "title_eternal_rune"}, {"spirit", "title_spirit_rune"},
};

// The time of day in UTC, "HH:mm:ss".
std::string TimeOfDay(int64_t milliseconds) {
  // The remainder is taken twice so that a time before 1970 also lands inside a day: -1000 becomes
  // 86,399,000 ms, or 23:59:59.
  const int64_t seconds = ((milliseconds % kDayMilliseconds + kDayMilliseconds) % kDayMilliseconds) / 1000;
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string Trimmed(std::string text) {
  // The parameter is unsigned because std::isspace is undefined for negative values, which the
  // bytes of non-ASCII text can be where char is signed.
  const auto isBlank = [](unsigned char c) { return std::isspace(c) != 0; };
  text.erase(text.begin(), std::ranges::find_if_not(text, isBlank));
  while (!text.empty() && isBlank(static_cast<unsigned char>(text.back())))
    text.pop_back();
  return text;
}

// Gives a null reference past the end, so a missing label is skipped by the caller's test.
template <class T>
Ref<T> At(const std::vector<Ref<T>>& list, size_t index) {
  return index < list.size() ? list[index] : Ref<T>{};
}

}  // namespace

USES_ASSETS("term", "label_total", "msg_has_deal", "title_with", "title_might_rune", "title_dimension_rune",
            "title_reality_rune", "title_intelligent_rune", "title_eternal_rune", "title_spirit_rune");

void InfiniteItemLogClanWar::Describe(Schema<InfiniteItemLogClanWar>& s) {
  s.Base<Component>().Fields(FIELD(lLog).Required());
  s.Operations(OP(OnClick), OP(OnPress), OP(OnRelease));
}
REGISTER_COMPONENT(InfiniteItemLogClanWar);

// A rune that is not in the table gives an empty name.
std::string InfiniteItemLogClanWar::GetNameRune(std::string_view rune) {
  const auto found = std::ranges::find(kRuneTitles, rune, &Named::name);
  return found == std::end(kRuneTitles) ? "" : Localize(found->term);
}

// The own clan's lines stand out in yellow. Clan and player names come escaped, so that they are drawn as
// they are, marks and all.
std::string InfiniteItemLogClanWar::LineText(const ClanWarDayMemberLog& line, bool isLong,
                                             const std::string& clanName, const std::string& name) {
  const std::string_view colour = line.clanId == Online().clan.clanId ? "fff600" : "ffffff";
  // The who part below ends with a colour left open, so that the sentence's own words between name
  // and value take it. This value closes that colour, shows the number without it and opens it
  // again for the rest; the "[-]" after the sentence closes it for good.
  const std::string value = "[-] " + GameContext::FormatNumber(line.damage) + "[4dc4bd]";
  // The brackets around the clan's name are escaped so that they are drawn, not read as a colour
  // mark.
  const std::string who =
      fmt::format("[{}]{}{}{} {}[-] [4dc4bd]", colour, EscapeMarkup("["), clanName, EscapeMarkup("]"), name);
  const std::string named = isLong ? fmt::format("[4dc4bd][{}][-] {}", TimeOfDay(line.time), who) : who;
  const std::string dealt = Localize("msg_has_deal", {{"name", named}, {"value", value}});
  // The short form ends here, without time or rune. A long line with no rune ends in the same way.
  if (!isLong || line.rune.empty()) return dealt + "[-]";
  return fmt::format("{}[-] {} [00ccff]{}[-]", dealt, Localize("title_with"), GetNameRune(line.rune));
}

void InfiniteItemLogClanWar::SetData(const ClanWarDayMemberLog& line, int oldIndex) {
  m_Player = line;
  // Long names are cut short, so that the damage and the rune show whole.
  const bool isLong = listPopulator && listPopulator->isInPopup;
  lLog->SetTextWithNames({line.clanName, line.name}, [&](const std::vector<std::string>& names) {
    return LineText(line, isLong, names[0], names[1]);
  });
}

// A row passes its taps and presses to the list that bound it, under itemDataIndex. Before it is
// bound it has no list and ignores them.
void InfiniteItemLogClanWar::OnClick() {
  if (listPopulator) listPopulator->itemClicked(itemDataIndex);
}

void InfiniteItemLogClanWar::OnPress() {
  if (listPopulator) listPopulator->itemIsPressed(itemDataIndex, true);
}

void InfiniteItemLogClanWar::OnRelease() {
  if (listPopulator) listPopulator->itemIsPressed(itemDataIndex, false);
}

void InfiniteListLogClanWar::Describe(Schema<InfiniteListLogClanWar>& s) {
  s.Base<ClanWarList>();
}
REGISTER_COMPONENT(InfiniteListLogClanWar);

void InfiniteListLogClanWar::OnEnabled() {
  // With nothing held, the first answer after opening goes through Take's replacing branch.
  listPlayer.clear();
}

// The log grows at its front and the server sends its newest lines, so those above the newest held are new;
// a log without it is a new round's, or holds only new lines, and replaces the list.
void InfiniteListLogClanWar::Take(const SCClanWarGetLiveInfo& answer) {
  std::vector<ClanWarDayMemberLog> logs = answer.logs.value_or(std::vector<ClanWarDayMemberLog>{});
  // An empty list holds no newest line to look for, and end() then stands for "not found".
  const auto newestHeld = listPlayer.empty() ? logs.end() : std::ranges::find(logs, listPlayer.front());
  if (newestHeld == logs.end()) {
    StartRoutine(Wait1Frame(std::move(logs)));
    return;
  }
  // Walks from the line just above the newest held up to the front. With E, D, C, B received and C
  // held in front, it adds D and then E, each at the front, which leaves E, D, C. If C is already
  // first in the answer, nothing is added.
  for (auto line = std::make_reverse_iterator(newestHeld); line != logs.rend(); ++line)
    AddContent(*line);
  // Lines are cut from the back, where the oldest are, and the list must hear the smaller count or
  // it would go on offering rows without a line.
  if (listPlayer.size() > kLinesKept) {
    listPlayer.resize(kLinesKept);
    list->SetCount(listPlayer.size());
  }
}

// The lines come by value because the routine outlives the call that started it: a reference would
// dangle by the time the frame has passed.
Routine InfiniteListLogClanWar::Wait1Frame(std::vector<ClanWarDayMemberLog> logs) {
  co_await NextFrame();
  if (logs.size() > kLinesKept) logs.resize(kLinesKept);
  listPlayer = std::move(logs);
  Fill();
}

// Puts one line in front. This pushes the others down by a row, so for a reader who has scrolled,
// the view moves down as much: with rows 40 apart, an offset of 120 becomes 160 and the same lines
// stay in sight. At offset 0 the view stays put and the new line shows.
void InfiniteListLogClanWar::AddContent(const ClanWarDayMemberLog& line) {
  listPlayer.insert(listPlayer.begin(), line);
  const Ref<ScrollView> view = list->View();
  const float offset = view->Offset();
  // The distance between two rows, from two that are bound.
  float pitch = 0;
  // Not every index need have a row, so the search goes on to the first neighbouring pair that
  // does. If there is none, pitch stays 0 and the offset is left alone.
  for (int index = 0; index + 1 < list->Count() && pitch == 0; ++index) {
    const Ref<Object> upper = list->RowAt(index);
    const Ref<Object> lower = list->RowAt(index + 1);
    if (upper && lower) pitch = upper->LocalPosition2D().y - lower->LocalPosition2D().y;
  }
  list->SetCount(listPlayer.size());
  if (offset > 0 && pitch > 0) view->SetOffset(offset + pitch);
}

void InfiniteListLogClanWar::BindRecord(Object& row, int realIndex, int itemDataIndex) {
  // An index outside the records is ignored, and the row keeps what it showed.
  if (realIndex < 0 || realIndex >= RecordCount()) return;
  const Ref<InfiniteItemLogClanWar> shown = row.GetComponent<InfiniteItemLogClanWar>();
  // The list has to be set before SetData, which reads isInPopup through it; without it the line
  // would come out in the short form.
  shown->listPopulator = this;
  shown->itemDataIndex = itemDataIndex;
  shown->SetData(listPlayer[realIndex], itemDataIndex);
}

void InfiniteListLogClanWar::RepositionList() {
  AfterSeconds(this, kResetDelay, [this] { list->View()->ResetPosition(); });
}

void PopupLogClanWar::Describe(Schema<PopupLogClanWar>& s) {
  s.Base<Component>().Fields(FIELD(lTotal).Required(), FIELD(listAvatar).Required(),
                             FIELD(listNameClan).Required(), FIELD(listTrophyClan).Required(),
                             FIELD(listScoreClan1).Required(), FIELD(listScoreClan2).Required(),
                             FIELD(listScoreClan3).Required(), FIELD(lBossHealth).Required(),
                             FIELD(sBossHealth).Required(), FIELD(logClanWar).Required());
  s.Operations(OP(ButtonBack));
}
REGISTER_COMPONENT(PopupLogClanWar);

void PopupLogClanWar::OnEnabled() {
  // The term is made for a sentence with a number, but here it serves as a heading, so its
  // placeholder and colons are cut out. "Total: %{numer}" would become "Total".
  std::string total = Localize("label_total");
  for (const std::string_view removed : {std::string_view("%{numer}"), std::string_view(":")}) {
    for (size_t at = total.find(removed); at != std::string::npos; at = total.find(removed))
      total.erase(at, removed.size());
  }
  lTotal->SetText(Trimmed(total));
  // Set before the first poll, so that rows are bound in the long form from the start.
  logClanWar->isInPopup = true;
  // Subscribed before the polling starts, so that the first answer also fills the header.
  Online().clanWar.liveInfo.Add(this,
                                [this](const SCClanWarGetLiveInfo& answer) { OnClanwarLiveInfo(answer); });
  StartRoutine("LogShort", LogShort());
}

void PopupLogClanWar::OnDisabled() {
  Online().clanWar.liveInfo.Remove(this);
}

void PopupLogClanWar::ButtonBack() {
  PopupManager::HideLogClanWarPopup();
}

Routine PopupLogClanWar::LogShort() {
  while (true) {
    // A poll, which no tap waits for: a failure leaves the log as it stands until the next.
    Online::Act(this, CSClanWarGetLiveInfo::Of(CSClanWarGetLiveInfo::FULL_LOG),
                {.answered = [this](const SCClanWarGetLiveInfo& answer) { logClanWar->Take(answer); }});
    // The wait runs from the sending of the request, which is not itself awaited, so a slow answer
    // does not hold up the next poll.
    co_await RealSeconds(kPollSeconds);
  }
}

// The first three clans and their first three rounds: the header has no room for more.
void PopupLogClanWar::OnClanwarLiveInfo(const SCClanWarGetLiveInfo& answer) {
  // Picks a clan's score labels by its index. It has kClans entries, and the loop's limit keeps i
  // within them.
  const std::vector<Ref<Label>>* scores[] = {&listScoreClan1, &listScoreClan2, &listScoreClan3};
  for (size_t i = 0; i < std::min(kClans, answer.clanWarTeamInfos.size()); ++i) {
    const ClanWarTeamInfo& clan = answer.clanWarTeamInfos[i];
    if (const Ref<Image> avatar = At(listAvatar, i)) ClanWarSprites::ShowAvatar(*avatar, clan.avatar);
    if (const Ref<Label> name = At(listNameClan, i)) name->SetForeignText(clan.clanName);
    if (const Ref<Label> glory = At(listTrophyClan, i))
      glory->SetText(GameContext::FormatNumber(static_cast<int32_t>(clan.glory)));
    // Adds up just the rounds shown. The total's label is rewritten after each one, so rounds of
    // 10, 20 and 5 take it through 10 and 30 to 35.
    int64_t sum = 0;
    for (size_t round = 0; round < std::min(kRounds, clan.points.size()); ++round) {
      sum += clan.points[round];
      if (const Ref<Label> points = At(*scores[i], round)) points->SetNumber(clan.points[round]);
      if (const Ref<Label> totalLabel = At(*scores[i], kRounds)) totalLabel->SetNumber(sum);
    }
  }
  // The text and the bar are drawn from one value, so they cannot disagree.
  const BossHealth boss = BossHealth::Of(answer.totalBossHp, answer.totalBossDamage);
  lBossHealth->SetText(boss.Text());
  sBossHealth->SetFillAmount(boss.Fill());
}

}  // namespace korvane
