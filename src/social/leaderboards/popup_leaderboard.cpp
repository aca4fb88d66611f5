#include "social/leaderboards/popup_leaderboard.h"

#include "app/popups/popup_manager.h"
#include "core/event_name.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/recycling_list.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

using Board = EventName::LoadLeaderboard;

constexpr std::string_view kStems[] = {"world", "local", "facebook"};
// By tab: the request, the request of the mega tournament, and the answers, fresh and kept, of both.
constexpr Board kLoad[] = {Board::LoadWorldRank, Board::LoadLocalRank, Board::LoadFacebookRank};
constexpr Board kLoadMega[] = {Board::LoadWorldMegaRank, Board::LoadLocalMegaRank,
                               Board::LoadFacebookMegaRank};
constexpr Board kLoaded[] = {
    Board::LoadedWorldRank,          Board::LoadedCacheWorldRank,     Board::LoadedLocalRank,
    Board::LoadedCacheLocalRank,     Board::LoadedFacebookRank,       Board::LoadedCacheFacebookRank,
    Board::LoadedWorldMegaRank,      Board::LoadedCacheWorldMegaRank, Board::LoadedLocalMegaRank,
    Board::LoadedCacheLocalMegaRank, Board::LoadedFacebookMegaRank,   Board::LoadedCacheFacebookMegaRank};

std::string KeyOf(int tab, bool isPvpFamily) {
  return std::string(kStems[tab]) + (isPvpFamily ? "_pvp" : "");
}

}  // namespace

USES_ASSETS("term", "leaderboard");
USES_ASSETS("sprite", "PVP_local_titler_a", "PVP_local_titler_d");

void PopupLeaderboard::Describe(Schema<PopupLeaderboard>& s) {
  s.Base<Component>().Fields(FIELD(loading), FIELD(lTitle).Required(), FIELD(scrollviewWorld).Required(),
                             FIELD(scrollviewLocal).Required(), FIELD(scrollviewFacebook).Required(),
                             FIELD(sBtnWorld).Required(), FIELD(sBtnLocal).Required(),
                             FIELD(sBtnFacebook).Required());
  s.Operations(OP(OnClickBtnWorld), OP(OnClickBtnLocal), OP(OnClickBtnFacebook), OP(OnClickClosePopup));
}
REGISTER_COMPONENT(PopupLeaderboard);

bool PopupLeaderboard::IsPvpFamily() {
  return PopupManager::Instance()->typeRank == PopupManager::RankFamily::Pvp || Online::Picks().LoadMegaRank;
}

void PopupLeaderboard::OnCreated() {
  for (int tab = 0; tab < 3; ++tab) {
    Messages::Subscribe(this, kLoad[tab], [this, tab] { OnLoad(tab, false); });
    Messages::Subscribe(this, kLoadMega[tab], [this, tab] { OnLoad(tab, true); });
  }
  for (const Board loaded : kLoaded)
    Messages::Subscribe(this, loaded, [this] { ShowLoading(false); });
}

void PopupLeaderboard::OnEnabled() {
  for (const Ref<Object>& view : {scrollviewWorld, scrollviewLocal, scrollviewFacebook}) {
    if (const Ref<RecyclingList> list = view->GetComponent<RecyclingList>()) list->Clear();
  }
  lTitle->SetText(IsPvpFamily() ? "PVP " + Localize("leaderboard") : Localize("leaderboard"));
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

void PopupLeaderboard::Click(int tab) {
  const std::string wanted = KeyOf(tab, IsPvpFamily());
  if (loadRank == wanted) return;
  loadRank = wanted;
  const Ref<Object> views[] = {scrollviewWorld, scrollviewLocal, scrollviewFacebook};
  for (int other = 0; other < 3; ++other) {
    if (other != tab) views[other]->SetActive(false);
  }
  Messages::Send(Online::Picks().LoadMegaRank ? kLoadMega[tab] : kLoad[tab]);
}

void PopupLeaderboard::OnLoad(int tab, bool isMega) {
  ShowLoading(true);
  const PopupManager::RankFamily kind = PopupManager::Instance()->typeRank;
  if (tab != 2 && isMega) loadRank = KeyOf(tab, true);
  if (tab != 2 && !isMega) loadRank = KeyOf(tab, kind == PopupManager::RankFamily::Pvp);
  Select(tab);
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

void PopupLeaderboard::ShowLoading(bool on) {
  if (loading) loading->SetActive(on);
}

}  // namespace korvane
