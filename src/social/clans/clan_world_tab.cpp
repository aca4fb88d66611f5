#include "social/clans/clan_world_tab.h"

#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/ui/label.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/text_input.h"
#include "online/protocol/events.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "social/clans/popup_clan.h"

namespace korvane {
namespace {

// What an empty list says: of the world's best, that there is no clan yet; of a search, that none has the
// name.
constexpr char kNoneYet[] = "clan_none_yet";
constexpr char kNoneFound[] = "clan_none_found";

}  // namespace

USES_ASSETS("term", kNoneYet, kNoneFound);

void ClanWorldTab::Describe(Schema<ClanWorldTab>& s) {
  s.Base<Component>().Fields(FIELD(worldList).Required(), FIELD(lNoClanTopWorld).Required(),
                             FIELD(fxLoading).Required(), FIELD(inputSearch).Required());
  s.Operations(OP(bSearch));
}
REGISTER_COMPONENT(ClanWorldTab);

// The best clans are heard while another tab shows too, so that the answer to a request that this tab made
// is shown when it comes back, where it was asked for again.
void ClanWorldTab::OnCreated() {
  Online().clan.topWorld.Add(this, [this](const SCClanListTopWorld& answer) {
    if (answer.status != SCMessage::SUCCESS) return;
    needsBest = false;
    best = answer.clans;
    Take(best, kNoneYet);
  });
}

// A request made or the requests listed change which rows offer to join.
void ClanWorldTab::OnEnabled() {
  const ClanView& clan = Online().clan;
  clan.searched.Add(this, [this](const SCClanSearch& answer) {
    if (answer.status == SCMessage::SUCCESS) Take(answer.clans, kNoneFound);
  });
  clan.changed.Add(this, [this] { Redraw(); });
}

void ClanWorldTab::OnDisabled() {
  const ClanView& clan = Online().clan;
  clan.searched.Remove(this);
  clan.changed.Remove(this);
}

void ClanWorldTab::Forget() {
  needsBest = true;
  listed = false;
  shown.clear();
  best.clear();
}

void ClanWorldTab::Show() {
  object->SetActive(true);
  shown.empty() ? Take(best, kNoneYet, false) : Redraw();
  if (!needsBest) return;
  inputSearch->Clear();
  AskBest();
}

void ClanWorldTab::AskAgainIfMissing() {
  if (!listed) AskBest();
}

// A failure before any list has come says why in place of the list; after one, the list stays.
void ClanWorldTab::AskBest() {
  if (Online::IsWaiting(Events::CLAN_LIST_TOP_WORLD)) return;
  const ActionStart start =
      Online::Act(this, CSClanTopWorld{}, {.failed = [this](const ActionFailure& failure) {
                    fxLoading->SetActive(false);
                    if (listed) return ShowUnanswered(failure);
                    ShowListMissing(*lNoClanTopWorld, failure);
                  }});
  if (start != ActionStart::Started || listed) return;
  lNoClanTopWorld->object->SetActive(false);
  fxLoading->SetActive(true);
}

void ClanWorldTab::bSearch() {
  if (Online::IsWaiting(Events::CLAN_SEARCH)) return;
  // The clans found replace the list as they come, a late answer's too, and a search for nothing finds none;
  // a failure leaves the list as it was and says why.
  Online::Act(this, CSClanSearch{.name = inputSearch->Text()},
              {.failed = [](const ActionFailure& failure) { ShowFailure(failure); }});
}

void ClanWorldTab::Take(const std::vector<ClanInfo>& clans, std::string_view noneTerm, bool isAnswer) {
  shown = clans;
  if (isAnswer) {
    listed = true;
    fxLoading->SetActive(false);
  }
  // Only a list that has come says that it is empty; until then the label says why none came.
  if (listed) lNoClanTopWorld->SetTerm(noneTerm);
  Redraw();
}

void ClanWorldTab::Redraw() {
  if (listed) lNoClanTopWorld->object->SetActive(shown.empty());
  worldList->Show<ItemClan>(
      shown.size(), [this](ItemClan& row, int index) { row.SetData(shown.at(index), false, index + 1); });
}

}  // namespace korvane
