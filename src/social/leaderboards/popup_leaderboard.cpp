#include "social/leaderboards/popup_leaderboard.h"

#include <utility>

#include "app/popups/popup_manager.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/recycling_list.h"
#include "online/protocol/leaderboard_messages.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "social/leaderboards/leaderboard_list.h"
#include "social/leaderboards/send_listener_manager.h"

namespace korvane {
namespace {

constexpr std::string_view kStems[] = {"world", "local", "facebook"};

std::string KeyOf(int tab, bool isPvpFamily) {
  return std::string(kStems[tab]) + (isPvpFamily ? "_pvp" : "");
}

}  // namespace

USES_ASSETS("term", "leaderboard", "leaderboard_pvp");
USES_ASSETS("sprite", "PVP_local_titler_a", "PVP_local_titler_d");

void PopupLeaderboard::Describe(Schema<PopupLeaderboard>& s) {
  s.Base<Component>().Fields(FIELD(loader).Required(), FIELD(loading), FIELD(lTitle).Required(),
                             FIELD(scrollviewWorld).Required(), FIELD(scrollviewLocal).Required(),
                             FIELD(scrollviewFacebook).Required(), FIELD(sBtnWorld).Required(),
                             FIELD(sBtnLocal).Required(), FIELD(sBtnFacebook).Required());
  s.Operations(OP(OnClickBtnWorld), OP(OnClickBtnLocal), OP(OnClickBtnFacebook), OP(OnClickClosePopup),
               OP(ShowLocalBoard));
}
REGISTER_COMPONENT(PopupLeaderboard);

bool PopupLeaderboard::IsPvpFamily() {
  return PopupManager::Instance()->typeRank == PopupManager::RankFamily::Pvp || Online::Picks().LoadMegaRank;
}

void PopupLeaderboard::OnCreated() {
  Online().tournament.boardLoaded.Add(this, [this](const Pvp::Leaderboard&) { ShowLoading(false); });
  keptBoard.Add(this, [this](int, bool, bool) { ShowLoading(false); });
  Online().account.changed.Add(this, [this] { AskAgainForAccount(); });
}

// A sign-in to another account: the board shown, which marks the account left as the player's, is asked for
// again for the account signed in to.
void PopupLeaderboard::AskAgainForAccount() {
  const std::string& account = Online().account.loggedInAs;
  if (!object->IsActiveInScene() || account.empty() || std::exchange(shownFor, account) == account) return;
  for (int tab = 0; tab < 3; ++tab) {
    if (KeyOf(tab, IsPvpFamily()) != loadRank) continue;
    loader->Forget();
    return Load(tab, false);
  }
}

void PopupLeaderboard::OnClickBtnWorld() {
  Click(0);
}

void PopupLeaderboard::OnClickBtnLocal() {
  Click(1);
}

void PopupLeaderboard::OnClickBtnFacebook() {
  Click(2);
}

void PopupLeaderboard::OnClickClosePopup() {
  PopupManager::HideRankingPopup();
}

// The tab shown is asked for again only while its board is missing, as after a failure.
void PopupLeaderboard::Click(int tab) {
  const std::string wanted = KeyOf(tab, IsPvpFamily());
  if (loadRank == wanted) {
    if (!missing) return;
    loader->Forget();
    return Load(tab, false);
  }
  loadRank = wanted;
  const Ref<Object> views[] = {scrollviewWorld, scrollviewLocal, scrollviewFacebook};
  for (int other = 0; other < 3; ++other) {
    if (other != tab) views[other]->SetActive(false);
  }
  Load(tab, false);
}

// Each opening starts afresh, for one may come while the popup shows another league.
void PopupLeaderboard::ShowLocalBoard() {
  for (const Ref<Object>& view : {scrollviewWorld, scrollviewLocal, scrollviewFacebook}) {
    if (const Ref<InfiniteListPopulator> list = view->GetComponent<InfiniteListPopulator>()) list->Clear();
  }
  lTitle->SetText(Localize(IsPvpFamily() ? "leaderboard_pvp" : "leaderboard"));
  shownFor = Online().account.loggedInAs;
  Load(1, true);
}

void PopupLeaderboard::Load(int tab, bool forced) {
  ShowLoading(true);
  loadRank = KeyOf(tab, IsPvpFamily());
  Select(tab);
  loader->Route(*this, tab, forced);
}

// The other tabs' views are hidden too, for an empty view would still catch the touches meant for this one.
void PopupLeaderboard::Select(int tab) {
  const Ref<Image> buttons[] = {sBtnWorld, sBtnLocal, sBtnFacebook};
  const Ref<Object> views[] = {scrollviewWorld, scrollviewLocal, scrollviewFacebook};
  for (int other = 0; other < 3; ++other) {
    buttons[other]->SetSprite(other == tab ? SELECTED_SPRITE_NAME : UNSELECTED_SPRITE_NAME);
    if (other != tab) views[other]->SetActive(false);
  }
}

USES_ASSETS("term", "leaderboard_loading");

void PopupLeaderboard::ShowLoading(bool on) {
  missing = false;
  if (!loading) return;
  loading->GetComponent<Label>()->SetTerm("leaderboard_loading");
  loading->SetActive(on);
}

// The board's place says why it is missing, and a tap on its tab asks again; a refusal is only told.
void PopupLeaderboard::ShowMissing(const ActionFailure& failure) {
  ShowLoading(false);
  if (failure.kind == ActionFailure::Kind::Refused || !loading) return ShowFailure(failure);
  missing = true;
  ShowListMissing(*loading->GetComponent<Label>(), failure);
}

}  // namespace korvane
