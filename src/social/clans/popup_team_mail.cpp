/*
 * Lets a player pick a letter, tick clan members and send it to them as one request. Opening the
 * popup selects the first letter and builds the list from the shared clan state; each later clan
 * answer rebuilds it until the popup is disabled. The ticks live in the list, keyed by member
 * code, so rows and popup read and write the same marks, while `codes` holds which members count
 * and in what order. Whoever writes marks from outside a row must refresh the rows afterwards.
 */
#include "social/clans/popup_team_mail.h"

#include <algorithm>

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/protocol/clan_messages.h"
#include "online/protocol/events.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr const char* kActive = "button_primary";
constexpr const char* kDeactive = "button_secondary";

constexpr RefusalText kMailRefusals[] = {{SCClanMailNotify::STATUS_UNAUTHORITY, "msg_permission_error"}};

}  // namespace

USES_ASSETS("term", "msg_team_mail_nobody", "msg_permission_error", "msg_wait_until_ready",
            "msg_you_not_member_in_clan");

void ItemContentTeamMail::Describe(Schema<ItemContentTeamMail>& s) {
  s.Base<Component>().Fields(FIELD(sprite).Required(), FIELD(id));
  s.Operations(OP(OnClick));
}
REGISTER_COMPONENT(ItemContentTeamMail);

void ItemContentTeamMail::OnClick() {
  if (const Ref<PopupTeamMail> popup = object->GetComponentInParent<PopupTeamMail>()) popup->Choose(id);
}

void ItemContentTeamMail::ShowChosen(bool chosen) {
  sprite->SetSprite(chosen ? kActive : kDeactive);
}

void InfiniteItemTeamMail::Describe(Schema<InfiniteItemTeamMail>& s) {
  s.Base<PlayerRow>().Fields(FIELD(sCheckBox).Required(), FIELD(lScore).Required());
}
REGISTER_COMPONENT(InfiniteItemTeamMail);

// A row with no state shows unticked, and a player without clan data shows 0 points.
void InfiniteItemTeamMail::ShowState() {
  const int* state = State();
  sCheckBox->SetActive(state && *state == 1);
  lScore->SetText(
      GameContext::FormatNumber(m_player && m_player->playerClan ? m_player->playerClan->score : 0));
}

void InfiniteItemTeamMail::OnClick() {
  int* state = State();
  if (!state) return;
  *state = *state == 1 ? 0 : 1;
  ShowState();
  const Ref<PopupTeamMail> popup = object->GetComponentInParent<PopupTeamMail>();
  // Only unticking is reported, since ticking a member can't make "everybody" false.
  if (*state == 0 && popup) popup->CheckSelectAll();
}

void PopupTeamMail::Describe(Schema<PopupTeamMail>& s) {
  s.Base<Component>().Fields(FIELD(listTeamMail).Required(), FIELD(lNoClanMember).Required(),
                             FIELD(sSelectAll).Required(), FIELD(listContent).Required());
  s.Operations(OP(bSelectAll), OP(bSend), OP(bClose));
}
REGISTER_COMPONENT(PopupTeamMail);

void PopupTeamMail::OnEnabled() {
  // Left or dissolved since the clan's screen was drawn: there is nobody to write to.
  if (!Online().clan.clanInfo) {
    PopupManagerOrlen::ShowTextNotifiToast(Localize("msg_you_not_member_in_clan"), false);
    return PopupManager::HideTeamMailPopup();
  }
  Choose(0);
  Build(false);
  Online().clan.myClan.Add(this, [this](const SCMyClan&) { Build(true); });
}

void PopupTeamMail::OnDisabled() {
  Online().clan.myClan.Remove(this);
}

// If the clan is gone by a later refresh, the list empties, clanId becomes 0 and the label for an
// empty list shows; the popup stays open.
void PopupTeamMail::Build(bool keepsChoice) {
  // Read before anything changes, because Chosen() walks the old `codes` and the marks of the list
  // about to be refilled.
  const std::vector<std::string> chosen = keepsChoice ? Chosen() : std::vector<std::string>{};
  std::vector<std::shared_ptr<Pvp::Player>> players;
  const std::shared_ptr<ClanInfo>& clan = Online().clan.clanInfo;
  clanId = clan ? clan->id : 0;
  if (clan) {
    const auto add = [&players](const Pvp::Player& player) {
      // The player's own code is skipped, so he can't write to himself, and a clan of one counts
      // as empty.
      if (player.code != CachePvp::Code()) players.push_back(std::make_shared<Pvp::Player>(player));
    };
    // Master, vice masters, then members: this order carries over into `codes` and so into the
    // request.
    if (clan->master) add(*clan->master);
    for (const auto* list : {&clan->viceMaster, &clan->members})
      if (*list)
        for (const Pvp::Player& player : **list)
          add(player);
  }
  codes.clear();
  for (const auto& player : players)
    codes.push_back(player->code);
  lNoClanMember->SetActive(players.empty());
  listTeamMail->Show(std::move(players));
  // Marks return only for codes still in the clan. With A and B ticked and B gone, only A is
  // ticked again.
  for (const std::string& code : chosen)
    if (std::ranges::find(codes, code) != codes.end()) listTeamMail->StateOf(code) = 1;
  // "Everybody" stays while it still holds: a newcomer takes it off, and ticks by hand never set it.
  isCheckAll = keepsChoice && isCheckAll && !codes.empty() && Chosen().size() == codes.size();
  ShowSelectAll();
  RefreshRows();
}

void PopupTeamMail::RefreshRows() {
  for (const Ref<Object>& row : listTeamMail->Rows())
    if (const Ref<InfiniteItemTeamMail> item = row->GetComponent<InfiniteItemTeamMail>()) item->Refresh();
}

// Gives the ticked codes in list order, not in the order of ticking.
std::vector<std::string> PopupTeamMail::Chosen() {
  std::vector<std::string> chosen;
  for (const std::string& code : codes)
    if (listTeamMail->StateOf(code) == 1) chosen.push_back(code);
  return chosen;
}

void PopupTeamMail::ShowSelectAll() {
  sSelectAll->SetActive(isCheckAll);
}

// Item ids count from 0 but the request's type from 1, so id 2 is sent as type 3.
void PopupTeamMail::Choose(int id) {
  typeContent = id + 1;
  for (const Ref<ItemContentTeamMail>& item : listContent)
    item->ShowChosen(item->Id() == id);
}

// One member unticked, "everybody" no longer holds; ticking them all by hand does not set it.
void PopupTeamMail::CheckSelectAll() {
  isCheckAll = false;
  ShowSelectAll();
}

// Turning it off clears every mark, including those ticked by hand before it was turned on.
void PopupTeamMail::bSelectAll() {
  isCheckAll = !isCheckAll;
  ShowSelectAll();
  for (const std::string& code : codes)
    listTeamMail->StateOf(code) = isCheckAll ? 1 : 0;
  RefreshRows();
}

// An empty choice is refused first, then a press while an earlier mail still waits for its answer,
// so that one mail is under way at a time. The clan id sent is the one stored by the last build,
// which matches the listed members.
void PopupTeamMail::bSend() {
  const std::vector<std::string> chosen = Chosen();
  if (chosen.empty()) return PopupManagerOrlen::ShowTextNotifiToast(Localize("msg_team_mail_nobody"), false);
  if (Online::IsWaiting(Events::CLAN_MAIL))
    return PopupManagerOrlen::ShowTextNotifiToast(Localize("msg_wait_until_ready"), false);
  // The answer's handler says that the letters went.
  Online::Act(this, CSClanMailNotify{.type = typeContent, .members = chosen, .clanId = clanId},
              {.failed = [](const ActionFailure& failure) { ShowFailure(failure, kMailRefusals); }});
}

void PopupTeamMail::bClose() {
  PopupManager::HideTeamMailPopup();
}

}  // namespace korvane
