/*
 * Runs the armory's three tabs, which all pass through Open: it switches pages and captions and
 * refuses a tab that is already open, so a second tap sends no second request. Rune and
 * contributor answers arrive through the war's topics, which are listened to while the popup is
 * enabled; the war result goes straight from its own request to the list. Apart from that, the
 * first opening of the rune tab measures the panel, and RestorePanel later gives these measures to
 * the lists.
 */
#include "social/clan_war/popup_armory.h"

#include "app/popups/popup_manager.h"
#include "core/game_context.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"
#include "online/clan_war/clan_war_tables.h"
#include "online/protocol/clan_war_messages.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "social/clan_war/member_lists.h"

namespace korvane {
namespace {

// By place in the amounts' list.
constexpr std::string_view kRunes[] = {"might", "dimension", "reality", "intelligent", "eternal", "spirit"};
constexpr int kActiveFont = 30;
constexpr int kInactiveFont = 20;
constexpr Color kInactiveCaption{0.62f, 0.66f, 0.74f, 1};
constexpr float kMeasureSeconds = 0.5f;

// Gives 0 both when no war state is cached yet and when the state has no entry for the rune, so a
// description can always be filled.
int ConfiguredValue(std::string_view rune) {
  const ClanWarInfo* info = CachedClanWarInfo();
  if (!info) return 0;
  const auto& configs = info->dictionaryClanWarRuneConfig;
  const auto found = configs.find(rune);
  return found == configs.end() ? 0 : found->second.value;
}

}  // namespace

USES_ASSETS("sprite", "2vs2_list_tab_1", "2vs2_list_tab_0");

void PopupArmory::Describe(Schema<PopupArmory>& s) {
  s.Base<Component>().Fields(
      FIELD(gRune).Required(), FIELD(gContributor).Required(), FIELD(gWarResult).Required(),
      FIELD(lMightRune).Required(), FIELD(lDimensionRune).Required(), FIELD(lRealityRune).Required(),
      FIELD(lIntelligentRune).Required(), FIELD(lEternalRune).Required(), FIELD(lSpiritRune).Required(),
      FIELD(listLabelRune).Required(), FIELD(sBtnRune).Required(), FIELD(sBtnContributor).Required(),
      FIELD(sBtnWarResult).Required(), FIELD(lBtnRune).Required(), FIELD(lBtnContributor).Required(),
      FIELD(lBtnWarResult).Required(), FIELD(fxloading).Required(), FIELD(lWarDayNotComeYet).Required(),
      FIELD(panel).Required(), FIELD(warResult).Required());
  s.Operations(OP(bRune), OP(bContributor), OP(bWarResult), OP(bBack));
}
REGISTER_COMPONENT(PopupArmory);

void PopupArmory::OnEnabled() {
  FillRuneDescriptions();
  Online().clanWar.runes.Add(this, [this](const SCClanWarGetRunes& answer) { OnClanwarGetRune(answer); });
  // Only ends the loading sign; the contributor list listens to the same topic and takes the
  // members itself.
  Online().clanWar.contributors.Add(this,
                                    [this](const SCClanWarGetContributor&) { fxloading->SetActive(false); });
  // Open reads a tab's sprite to tell whether it is open. Without this reset, a popup closed on
  // the runes would find that tab still active when it opens again, and bRune would return without
  // asking. The handlers above are added before bRune sends its request.
  for (const Ref<Image>& tab : {sBtnRune, sBtnContributor, sBtnWarResult})
    tab->SetSprite(TAB_DEACTIVE);
  bRune();
}

void PopupArmory::OnDisabled() {
  Online().clanWar.runes.Remove(this);
  Online().clanWar.contributors.Remove(this);
  // Closing stops the measuring routine, which the next opening starts again.
  isMeasuring = false;
}

// The configured value in the rune's colour; the percentage runes keep their sign beside it.
void PopupArmory::FillRuneDescriptions() {
  // In the order of kRunes, since one index serves both; a rune added or moved there must be added
  // or moved here.
  const Ref<Label> labels[] = {lMightRune,       lDimensionRune, lRealityRune,
                               lIntelligentRune, lEternalRune,   lSpiritRune};
  for (size_t rune = 0; rune < std::size(kRunes); ++rune) {
    // A value of 15 becomes [ecae4d]15%[-] for a percentage rune and [ecae4d]15[-] for another;
    // the closing tag ends the colour, so the rest of the sentence keeps its own.
    const std::string value = fmt::format("[ecae4d]{}{}[-]", ConfiguredValue(kRunes[rune]),
                                          ClanWarTables::IsPercentRune(kRunes[rune]) ? "%" : "");
    labels[rune]->SetText(Localize(ClanWarTables::RuneTerm(kRunes[rune]), {{"value", value}}));
  }
}

bool PopupArmory::Open(Tab tab) {
  // These three arrays follow the order of the Tab enum, whose value is the index into each.
  const Ref<Image> tabs[] = {sBtnRune, sBtnContributor, sBtnWarResult};
  const Ref<Label> captions[] = {lBtnRune, lBtnContributor, lBtnWarResult};
  const Ref<Object> pages[] = {gRune, gContributor, gWarResult};
  const int opened = ToInt(tab);
  if (tabs[opened]->Sprite() != TAB_DEACTIVE) return false;
  lWarDayNotComeYet->SetActive(false);
  fxloading->SetActive(false);
  for (int other = 0; other < 3; ++other) {
    const bool isOpen = other == opened;
    pages[other]->SetActive(isOpen);
    tabs[other]->SetSprite(isOpen ? TAB_ACTIVE : TAB_DEACTIVE);
    captions[other]->SetFontSize(isOpen ? kActiveFont : kInactiveFont);
    captions[other]->SetColor(isOpen ? kWhite : kInactiveCaption);
  }
  return true;
}

void PopupArmory::bRune() {
  if (!Open(Tab::Rune)) return;
  Online::Picks().opponent = nullptr;
  // Measures once in the popup's life, as isSetData is never reset. isMeasuring keeps a quick
  // change to another tab and back from starting a second routine within the wait.
  if (!isSetData && !isMeasuring) {
    isMeasuring = true;
    StartRoutine(Wait5s());
  }
  Online::Act(this, CSClanWarGetRunes::OfThisWeek(),
              {.failed = [this](const ActionFailure& failure) { StopWaiting(failure); }});
}

void PopupArmory::bContributor() {
  if (!Open(Tab::Contributor)) return;
  Online::Picks().opponent = nullptr;
  // Must come after Open, which turns the loading sign off for each tab it opens.
  fxloading->SetActive(true);
  Online::Act(this, CSClanWarGetContributor::OfThisWeek(),
              {.failed = [this](const ActionFailure& failure) { StopWaiting(failure); }});
}

void PopupArmory::bWarResult() {
  if (!Open(Tab::WarResult)) return;
  CSClanWarHistoryDetail request{.clanId = Online().clan.clanId};
  // Names this week's own fight from the cached war state; without one, only the clan's id is
  // filled in and the other fields keep their defaults.
  if (const ClanWarInfo* info = CachedClanWarInfo()) {
    request.seasonId = info->seasonId;
    request.weekId = info->weekId;
    request.weekIndex = info->weekIndex;
    request.weekFightId = info->weekFightId;
    request.teamId = info->teamId;
  }
  // No loading sign was started for this tab, so a failure is only reported, without StopWaiting.
  Online::Act(this, request,
              {.answered = [this](const SCClanWarHistoryDetail& week) { warResult->Show(week); },
               .failed = [](const ActionFailure& failure) { ShowFailure(failure); }});
}

// The lists show what they had; the answers, refused ones too, reach them through the war's topics.
void PopupArmory::StopWaiting(const ActionFailure& failure) {
  fxloading->SetActive(false);
  ShowFailure(failure);
}

void PopupArmory::bBack() {
  PopupManager::HideArmoryPopup();
}

void PopupArmory::OnClanwarGetRune(const SCClanWarGetRunes& answer) {
  fxloading->SetActive(false);
  for (const ClanWarRuneInfo& rune : answer.runes) {
    // The place of a name in kRunes is also its label's place: "reality" is 2. A name not found
    // gives 6, the length of the list, and is skipped. Runes that the answer leaves out keep the
    // amount shown before.
    const auto place = std::ranges::find(kRunes, rune.name) - std::begin(kRunes);
    if (place < std::ssize(kRunes) && place < std::ssize(listLabelRune))
      listLabelRune[place]->SetText(GameContext::FormatNumber(rune.amount));
  }
}

// Measures the panel once it has settled, for the lists to return to.
Routine PopupArmory::Wait5s() {
  co_await RealSeconds(kMeasureSeconds);
  co_await NextFrame();
  isSetData = true;
  vt3 = panel->LocalPosition2D();
  if (const Ref<Widget> area = panel->GetComponent<Widget>()) vt4 = area->Size();
  if (const Ref<ScrollView> view = panel->GetComponent<ScrollView>()) vt2 = view->Offset();
}

void PopupArmory::RestorePanel(Object& shown) const {
  // Before the first measurement the stored values are all zero, and applying them would move the
  // list's panel to the origin.
  if (!isSetData) return;
  // The position is local, so the panel lands on the measured place only if its parent has the
  // same origin and scale as the popup panel's.
  shown.SetLocalPosition2D(vt3);
  if (const Ref<Widget> area = shown.GetComponent<Widget>()) area->SetSize(vt4);
  if (const Ref<ScrollView> view = shown.GetComponent<ScrollView>()) view->SetOffset(vt2);
}

}  // namespace korvane
