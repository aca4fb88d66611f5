/*
 * Runs the in-game mailbox: the home button with its badge, the popup with its send form and clan
 * card, the list of letters and the reused row that draws one letter. The popup reads the stored
 * mailbox, purges and saves it, and raises it on Online().mail.loaded, from where the list fills
 * its rows. A row holds no letter of its own but a position, through which it reads and changes
 * the list's letter. Claims and deletions are written to the store first and then to the list in
 * memory, so both must be kept in step. Whether a reward is paid is settled by ClaimedLetters,
 * which has to be asked before the claim is recorded there.
 */
#include "social/mail/mail_box.h"

#include <algorithm>

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/count_badge.h"
#include "app/widgets/group_button_top_right_home.h"
#include "core/analytics/firebase_log_tessar.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/save/bounded_sum.h"
#include "core/save/settled_purchases.h"
#include "core/sound/sound_manager.h"
#include "core/source_sink.h"
#include "engine/base/strings.h"
#include "engine/content/schema.h"
#include "engine/net/link.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/time/date_time.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/text_input.h"
#include "meta/shop/popup_shop.h"
#include "online/cache_pvp.h"
#include "online/protocol/clan_messages.h"
#include "online/protocol/config_messages.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "social/avatars/cache_avatar_manager.h"
#include "social/clans/clan_card.h"
#include "social/mail/mail_messages.h"
#include "social/pvp/pvp_faces.h"

namespace korvane {
namespace {

using MailboxPtr = std::shared_ptr<DataJsonMail>;

constexpr float kToastSeconds = 1.5f;
constexpr float kThanksSeconds = 3;
constexpr float kClosedText = 43;
// What a row needs beside its message: ShowText makes the row as high as the text plus this, so a
// closed row is 43 + 211 = 254 high.
constexpr float kRowChrome = 211;
constexpr char kDefaultAvatar[] = "avatar_default";

// The UTC calendar date of a time in milliseconds.
std::string DateOf(int64_t milliseconds) {
  // PopupMailBox::OnEnabled compares this text with kPurgedDate, so a change of format here
  // changes which letters are purged.
  return DateTime::FromEpochMilliseconds(milliseconds).Format("dd/MM/yyyy");
}

// Keys outside 1 to 52, and 43 within it, are not listed; IsHiddenKey hides them, whatever their
// value.
bool IsListedKey(int key) {
  return key >= 1 && key <= 52 && key != 43;
}

// Rewards that the claim shows but does not grant, and so no row shows.
bool IsHiddenKey(int key) {
  // For example 35 is hidden by the first range and 43 and 53 by the last test, while 37 and 44
  // are shown.
  return (key >= 33 && key <= 36) || (key >= 40 && key <= 42) || (key >= 45 && key <= 47) ||
         !IsListedKey(key);
}

// For these keys a row shows the icon with an empty count, whatever value the item carries.
bool ShowsNoCount(int key) {
  return key == 6 || key == 7 || key == 8 || key == 26 || key == 27;
}

// The event is handed the mailbox by reference; the caller's shared pointer keeps it alive while
// the listeners run.
void Publish(const MailboxPtr& mailbox) {
  Online().mail.loaded.Raise(*mailbox);
}

}  // namespace

USES_ASSETS("sprite", kDefaultAvatar);
USES_ASSETS("term", "system", "msg_content_cant_empty", "msg_thank_send_mail",
            "notifi_pvp_disconnect_server");

void ButtonMailBox::Describe(Schema<ButtonMailBox>& s) {
  // The required parts are used below without a null test. The home button group is optional, so
  // OnCreated looks for it on the same object and ReloadUI tests it.
  s.Base<Component>().Fields(FIELD(backgroundNumber).Required(), FIELD(lNumber).Required(),
                             FIELD(buttonTopRightHome));
  s.Operations(OP(bClickShowMailBox), OP(ReloadUI));
}
REGISTER_COMPONENT(ButtonMailBox);

void ButtonMailBox::OnCreated() {
  if (!buttonTopRightHome) buttonTopRightHome = object->GetComponent<ButtonTopRightHome>();
  Online().mail.countChanged.Add(this, [this] { ReloadUI(); });
  // Draws the count that is already there, as the event above is for changes.
  ReloadUI();
}

// A negative count is taken as zero and cannot eat up the other: -3 and 4 make 4 waiting, not 1.
// With none waiting the badge is hidden and its old text left as it is.
void ButtonMailBox::ReloadUI() {
  // Either count may be any number that the server or a file gave it.
  const int waiting =
      BoundedSum(std::max(CachePvp::NewMailNumber(), 0), std::max(CachePvp::NewMailNumberForce(), 0));
  if (buttonTopRightHome) buttonTopRightHome->SetShowFirst(waiting != 0);
  backgroundNumber->SetActive(waiting != 0);
  if (waiting != 0) ShowBadgeCount(lNumber, waiting);
}

void ButtonMailBox::bClickShowMailBox() {
  // Tested before anything else, so a client that may not use mail gets the update popup and keeps
  // its counts.
  const SCVersionConfig config = CachePvp::sCVersionConfig();
  if (!config.canMail) return PopupManager::ShowForceUpdatePopup(config.isMaintainMail);
  PopupManager::ShowMailPopup();
  // The held letters show whatever happens; the new ones wait, counted, for a server that answers.
  if (CachePvp::NewMailNumber() != 0)
    Online::Act(this, CSMail{}, {.failed = [](const ActionFailure& failure) { ShowFailure(failure); }});
  // Only the forced count is zeroed by the click itself. The other is left alone here, so it still
  // shows on the badge if the request fails.
  CachePvp::SetNewMailNumberForce(0);
  FirebaseLogTessar::LogClickButton("MailBox");
}

void PopupMailBox::Describe(Schema<PopupMailBox>& s) {
  s.Base<Component>().Fields(FIELD(buttonSendmail).Required(), FIELD(sendMailObject).Required(),
                             FIELD(iMail).Required(), FIELD(buttonSendActive).Required(),
                             FIELD(buttonSendDeactive).Required(), FIELD(panelClanInfo).Required());
  s.Operations(OP(ButtonClose), OP(OpenSendMail), OP(CloseSendMail), OP(ButtonSendMail), OP(ButtonJoinClan),
               OP(CloseClanInfo));
}
REGISTER_COMPONENT(PopupMailBox);

// The form is offered from so many VIP points on, which the server may grant while the mailbox is open.
void PopupMailBox::OnEnabled() {
  // Run once now and again at each change of VIP points, reading both the points and the threshold
  // afresh.
  const auto offerForm = [this] {
    buttonSendmail->SetActive(CachePvp::myVipPoint() >= CachePvp::sCClientConfig().vipPointForSendMail);
  };
  offerForm();
  Messages::Subscribe(this, EventName::ChangeProperties::ChangeVipPoint, offerForm);
  const auto mailbox = std::make_shared<DataJsonMail>(StoredMailbox());
  std::vector<KorvaneMail>& mails = mailbox->listKorvaneMail;
  // The purge comes before the save, so the letters of that date leave the store as well as the
  // screen.
  std::erase_if(mails, [](const KorvaneMail& mail) { return DateOf(mail.eventTime) == kPurgedDate; });
  CachePvp::SetKorvaneMailJson(mailbox->ToJson());
  // The routine outlives this call, hence the shared pointer: the mailbox must still exist when
  // the frame ends.
  StartRoutine(PublishAtEndOfFrame(mailbox));
  // The form and the card may have been left open when the popup was last hidden, so each opening
  // closes both.
  CloseSendMail();
  panelClanInfo->Close();
}

// Undoes the subscription that OnEnabled makes at every opening.
void PopupMailBox::OnDisabled() {
  Messages::UnsubscribeAll(this);
}

// The card opens with the clan that a letter names, once the server has sent it; another screen may ask for
// a clan too, and a clan asked for earlier may come late, so only the last asked for opens it.
void PopupMailBox::ShowClan(int64_t clanId) {
  // Recorded before asking, so it marks any earlier request as outdated: after asking for 7 and
  // then 9, the late answer for 7 finds 9 here and is dropped.
  askedClanId = clanId;
  Online::Act(this, CSClanInfo{.id = clanId},
              {.answered =
                   [this, clanId](const SCClanInfo& answer) {
                     // An answer may have no clan in it, may be about a clan that another screen
                     // wanted, or may have been overtaken by a newer request; in each case the
                     // card stays as it is.
                     if (!answer.info || answer.info->id != clanId || askedClanId != clanId) return;
                     panelClanInfo->Open(clanId);
                     panelClanInfo->Fill(*answer.info);
                   },
               .failed = [](const ActionFailure& failure) { ShowFailure(failure); }});
}

void PopupMailBox::CloseClanInfo() {
  panelClanInfo->Close();
}

// The clan joined is the one on the card, not that of a row, which may have been reused for
// another letter since the card was asked for.
void PopupMailBox::ButtonJoinClan() {
  AcceptInvitation(this, panelClanInfo->ClanId(), panelClanInfo,
                   [] { PopupManagerOrlen::ShowTextNotifiToast(Localize("success"), true, kToastSeconds); });
}

// Raises the mailbox as OnEnabled left it, purged, without reading the store again.
Routine PopupMailBox::PublishAtEndOfFrame(std::shared_ptr<DataJsonMail> mailbox) {
  co_await EndOfFrame();
  Publish(mailbox);
}

// The back key takes the same path as the close button, so both close one layer in the same order.
void PopupMailBox::OnFrame() {
  if (backKey.Accept()) ButtonClose();
}

void PopupMailBox::ButtonClose() {
  // What may lie over the mailbox is listed ahead of the mailbox itself, so an entry for a new
  // overlay belongs before BackKey::Otherwise. The clan and claim popups are given with a
  // condition only and no closing step from here.
  backKey.Walk({
      {[this] { return panelClanInfo->IsOpen(); }, [this] { CloseClanInfo(); }},
      {PopupManagerOrlen::IsActiveShopPopup, PopupManagerOrlen::StepBackInShop},
      {PopupManager::IsVideoRewardPopupActive, PopupManager::HideVideoRewardPopup},
      {PopupManager::IsSpecialVideoRewardPopupActive, PopupManager::HideSpecialVideoRewardPopup},
      {PopupManager::IsClanPopupActive},
      {PopupManager::IsClaimPopupActive},
      {[this] { return sendMailObject->IsActiveSelf(); }, [this] { CloseSendMail(); }},
      {BackKey::Otherwise, PopupManager::HideMailPopup},
  });
}

void PopupMailBox::OpenSendMail() {
  iMail->Clear();
  // A mail sent successfully leaves the send button inactive, so it has to be made ready again for
  // the next one.
  ShowSendable(true);
  sendMailObject->SetActive(true);
}

void PopupMailBox::CloseSendMail() {
  sendMailObject->SetActive(false);
}

// Thanked for once the server has the text; offline or unanswered, the text stays to be sent again.
void PopupMailBox::ButtonSendMail() {
  // Trimming serves this test only: a text of blanks is refused, but any other is sent with its
  // blanks as typed.
  if (Trim(iMail->Text()).empty())
    return PopupManagerOrlen::ShowTextNotifiToast(Localize("msg_content_cant_empty"), false, kToastSeconds);
  // Switched off before the request goes out, so that a second tap does not send the text twice
  // while the answer is awaited.
  ShowSendable(false);
  Online::Act(this, CSMailToServer{.content = iMail->Text()},
              {.answered =
                   [this](const SCMailToServer&) {
                     PopupManagerOrlen::ShowTextNotifiToast(Localize("msg_thank_send_mail"), true,
                                                            kThanksSeconds);
                     // The text is left in the field here; OpenSendMail clears it when the form is
                     // next opened.
                     CloseSendMail();
                   },
               .failed =
                   [this](const ActionFailure& failure) {
                     // The form is still open with its text, so turning the button back on is all
                     // that a new try needs.
                     ShowSendable(true);
                     ShowFailure(failure);
                   }});
}

// The button is two objects, of which exactly one is active after this call.
void PopupMailBox::ShowSendable(bool sendable) {
  buttonSendActive->SetActive(sendable);
  buttonSendDeactive->SetActive(!sendable);
}

void InfiniteListPopupMail::Describe(Schema<InfiniteListPopupMail>& s) {
  s.Base<Component>().Fields(FIELD(lEmptyMail).Required(), FIELD(list).Required());
}
REGISTER_COMPONENT(InfiniteListPopupMail);

// Subscribed for the list's whole life, unlike the profile event, which OnEnabled and OnDisabled
// follow only while the list is enabled.
void InfiniteListPopupMail::OnCreated() {
  Online().mail.loaded.Add(this, [this](const DataJsonMail& mailbox) { LoadedMailBox(mailbox); });
}

// A copy of the saved game taken meanwhile, another device's, may have claimed a letter, or lack the reward
// of one that this game claimed, which is to be claimed again.
void InfiniteListPopupMail::OnEnabled() {
  Online().account.session.loadedProfile.Add(this, [this] { FollowClaims(); });
}

void InfiniteListPopupMail::OnDisabled() {
  Online().account.session.loadedProfile.Remove(this);
}

// Copies only the claim state from the store, matching letters by id. The order of the list stays,
// so the rows' positions and an open delete question remain valid; a letter that the store lacks
// is left unchanged.
void InfiniteListPopupMail::FollowClaims() {
  const DataJsonMail stored = StoredMailbox();
  for (KorvaneMail& mail : listKorvaneMail) {
    const auto found = std::ranges::find(stored.listKorvaneMail, mail.id, &KorvaneMail::id);
    if (found == stored.listKorvaneMail.end()) continue;
    mail.hasClaimed = found->hasClaimed;
    mail.action = found->action;
  }
  list->Refresh();
}

// The letters of another account, which the device keeps for it, are not shown.
void InfiniteListPopupMail::LoadedMailBox(const DataJsonMail& mailbox) {
  // The given mailbox is copied in only while the flag is set, and the flag is used up by that.
  // Otherwise the letters already held stay, and only their delete questions are withdrawn.
  if (Online::Picks().mailNeedsReload) {
    listKorvaneMail = mailbox.listKorvaneMail;
    Online::Picks().mailNeedsReload = false;
  } else {
    for (KorvaneMail& mail : listKorvaneMail)
      mail.hasConfirm = 0;
  }
  std::erase_if(listKorvaneMail, [](const KorvaneMail& mail) { return !IsForThisAccount(mail); });
  // Tested after the filter, so a mailbox that holds only another account's letters counts as
  // empty.
  lEmptyMail->SetActive(listKorvaneMail.empty());
  // Both marks are kept by list position, which may mean another letter from now on, so they start
  // anew with each load.
  itemsPoolPopupMailClickReadmore.clear();
  itemsPoolPopupMailDeleted.clear();
  list->Show<InfiniteItemPopupMail>(
      listKorvaneMail.size(), [this](InfiniteItemPopupMail& row, int index) { row.SetData(*this, index); });
}

// For a row that has changed its own height, so that the rows around it are placed again.
void InfiniteListPopupMail::Relayout() {
  list->Refresh();
}

// Reads the whole stored mailbox, changes one letter and saves it all, so nothing of the store is
// cached between calls. An unknown id changes no letter. The change is a plain function pointer: a
// lambda passed here must capture nothing.
void InfiniteListPopupMail::ChangeStored(const std::string& id, void (*change)(KorvaneMail&)) {
  DataJsonMail stored = StoredMailbox();
  const auto found = std::ranges::find(stored.listKorvaneMail, id, &KorvaneMail::id);
  if (found != stored.listKorvaneMail.end()) change(*found);
  CachePvp::SetKorvaneMailJson(stored.ToJson());
}

// Marks the reward as received but leaves the action alone, so a link or shop letter keeps its
// button. The store and ClaimedLetters are updated first, so false means only that the list in
// memory has no such letter, not that nothing was recorded.
bool InfiniteListPopupMail::SetReceivedKorvaneMailWithId(const std::string& id) {
  const auto received = [](KorvaneMail& mail) { mail.hasClaimed = 1; };
  ChangeStored(id, received);
  ClaimedLetters::Add(id);
  const auto found = std::ranges::find(listKorvaneMail, id, &KorvaneMail::id);
  if (found == listKorvaneMail.end()) return false;
  received(*found);
  return true;
}

bool InfiniteListPopupMail::SetClaimedKorvaneMailWithId(const std::string& id) {
  const auto claimed = [](KorvaneMail& mail) {
    // The changed action is what turns the claim button into the claimed one when ShowActions next
    // runs.
    mail.action = KorvaneMail::ACTION_CLAIMED;
    mail.hasClaimed = 1;
  };
  ChangeStored(id, claimed);
  ClaimedLetters::Add(id);
  const auto found = std::ranges::find(listKorvaneMail, id, &KorvaneMail::id);
  if (found == listKorvaneMail.end()) return false;
  claimed(*found);
  return true;
}

// The letter goes from the store at once, but in memory only its position is marked. Erasing it
// there would shift the letters after it while the rows still hold their old positions.
void InfiniteListPopupMail::DeleteKorvaneMailWithId(const std::string& id, int dataIndex) {
  DataJsonMail stored = StoredMailbox();
  stored.Delete(id);
  CachePvp::SetKorvaneMailJson(stored.ToJson());
  itemsPoolPopupMailDeleted[dataIndex] = true;
}

// A system mail has no one to show.
void InfiniteListPopupMail::itemClicked(int dataIndex) {
  // A row may still hold a position from a longer list.
  if (dataIndex < 0 || dataIndex >= static_cast<int>(listKorvaneMail.size())) return;
  const KorvaneMail& mail = listKorvaneMail.at(dataIndex);
  // The popup gets its own copy of the player, which stays valid when the list of letters is
  // replaced.
  if (!mail.IsFromSystem()) PopupManager::ShowProfilePopup(std::make_shared<Pvp::Player>(*mail.player));
}

void InfiniteItemPopupMail::Describe(Schema<InfiniteItemPopupMail>& s) {
  s.Base<Component>().Fields(
      FIELD(sStarSystem).Required(), FIELD(sAvatar).Required(), FIELD(lName).Required(),
      FIELD(lDate).Required(), FIELD(gMasterIcon).Required(), FIELD(gViceMasterIcon).Required(),
      FIELD(buttonReadmore).Required(), FIELD(buttonReadless).Required(), FIELD(lMessage).Required(),
      FIELD(buttonDelete).Required(), FIELD(buttonClaim).Required(), FIELD(buttonClaimed).Required(),
      FIELD(buttonGoUrl).Required(), FIELD(buttonGoClanInfo).Required(), FIELD(buttonGoClanHome).Required(),
      FIELD(buttonGoClanWar).Required(), FIELD(buttonGoShop).Required(), FIELD(buttonDoNoThing).Required(),
      FIELD(buttonYesConfirm).Required(), FIELD(buttonNoConfirm).Required());
  s.Operations(OP(ButtonReadmore), OP(ButtonReadless), OP(ButtonClaim), OP(ButtonGoUrl), OP(ButtonShop),
               OP(ButtonClan), OP(ButtonClanHome), OP(ButtonClanWar), OP(ButtonDelete), OP(bYesConfirmDelete),
               OP(bNoConfirmDelete), OP(OnClick));
}
REGISTER_COMPONENT(InfiniteItemPopupMail);

// Reduces an action to one that has a button: a code not named here becomes ACTION_NOTHING, so
// ShowActions finds a button for whatever a letter carries.
int InfiniteItemPopupMail::ShownAction(int action) {
  switch (action) {
    case KorvaneMail::ACTION_GO_URL:
    case KorvaneMail::ACTION_GO_SHOP:
    case KorvaneMail::ACTION_CLAIM:
    case KorvaneMail::ACTION_CLAIMED:
    case KorvaneMail::ACTION_CLAN_INFO:
    case KorvaneMail::ACTION_CLAN_HOME:
    case KorvaneMail::ACTION_CLAN_WAR:
      return action;
    default:
      return KorvaneMail::ACTION_NOTHING;
  }
}

// A picture may arrive after the row was drawn. The row looks up the id it shows now, so after
// reuse it does not take the earlier player's picture; it only looks here, as SetData has already
// made the request.
void InfiniteItemPopupMail::OnCreated() {
  Messages::Subscribe(this, EventName::LoadProfile::RefreshAvatar, [this] {
    const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
    if (const auto picture = cache && !facebookID.empty() ? cache->Find(facebookID) : nullptr)
      sAvatar->SetPicture(picture);
  });
}

// Null without a list or when the position is past its end. The pointer goes into the list's
// vector, so it is good only until the letters are replaced or erased: ask again and do not keep
// it.
KorvaneMail* InfiniteItemPopupMail::Mail() {
  if (!listPopulator) return nullptr;
  std::vector<KorvaneMail>& mails = listPopulator->Mails();
  return itemDataIndex < static_cast<int>(mails.size()) ? &mails.at(itemDataIndex) : nullptr;
}

void InfiniteItemPopupMail::SetData(InfiniteListPopupMail& owner, int index) {
  // The list and the position must be set before Mail() is called, as it reads both. The index
  // must be one of the list's, for the result is used below without a test.
  listPopulator = Ref<InfiniteListPopupMail>(&owner);
  itemDataIndex = index;
  const KorvaneMail& mail = *Mail();
  // Kept by value, so that a deletion or a return from a link can name the letter without going
  // through the list.
  mailId = mail.id;
  const bool deleted = owner.IsDeleted(index);
  // A letter that is not deleted gets all its children switched on, whatever the row showed
  // before, so the steps below have to switch off again each part that does not apply.
  for (const Ref<Object>& child : object->Children())
    child->SetActive(!deleted);
  if (const Ref<Widget> area = object->GetComponent<Widget>()) area->SetHeight(deleted ? 0 : kClosedHeight);
  if (deleted) return;

  gMasterIcon->SetActive(false);
  gViceMasterIcon->SetActive(false);
  // Set first, so that a player whose picture is not there yet shows the default and not the
  // picture of the row's last player.
  sAvatar->SetSprite(kDefaultAvatar);
  facebookID.clear();
  if (mail.IsFromSystem()) {
    lName->SetTerm("system");
    sStarSystem->object->SetActive(true);
  } else {
    facebookID = mail.player->facebookId;
    const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
    // When nothing is returned, the refresh message handled in OnCreated brings the picture later.
    if (const auto picture = cache && !facebookID.empty() ? cache->FindOrRequest(facebookID) : nullptr)
      sAvatar->SetPicture(picture);
    lName->SetForeignText(PvpFaces::DisplayName(*mail.player));
    sStarSystem->object->SetActive(false);
    if (mail.player->playerClan) {
      // Clan type 2 shows the master's icon and 1 the vice master's; with any other type, or no
      // clan, both stay off.
      gMasterIcon->SetActive(mail.player->playerClan->type == 2);
      gViceMasterIcon->SetActive(mail.player->playerClan->type == 1);
    }
  }
  lDate->SetText(DateOf(mail.eventTime));

  int slot = 0;
  for (const ItemVolumeKorvaneMail& item : mail.items) {
    // Rewards beyond the slots are not drawn, but a claim still passes on the full list of items.
    if (slot == kAwardSlots) break;
    // The slot is used up before the key is tested, so a hidden reward leaves a gap: keys 5, 33
    // and 9 show Award0 and Award2, with Award1 off.
    const Ref<Object> award = object->FindDescendant(fmt::format("Award{}", slot++));
    const bool shown = !IsHiddenKey(item.key);
    award->SetActive(shown);
    if (!shown) continue;
    award->FindDescendant("Icon")->GetComponent<Image>()->SetSprite(
        KorvaneMail::GetSpriteName(item.key, item.value).Sprite());
    const Ref<Label> count = award->FindDescendant("Count")->GetComponent<Label>();
    count->SetText(ShowsNoCount(item.key) ? "" : GameContext::FormatNumber(item.value));
  }
  // Switches off the slots that this letter does not fill and that the row's last letter may have.
  for (; slot < kAwardSlots; ++slot)
    object->FindDescendant(fmt::format("Award{}", slot))->SetActive(false);
  ShowClaimed(!mail.items.empty() && mail.hasClaimed != 0);
  ShowActions();
  // Has the last word on the row's height, replacing the closed height set near the top when the
  // letter has been opened.
  ShowText();
}

// The claimed overlays of a mail without rewards are off, so a reused row shows none of another's.
void InfiniteItemPopupMail::ShowClaimed(bool claimed) {
  for (int slot = 0; slot < kAwardSlots; ++slot) {
    object->FindDescendant(fmt::format("Award{}", slot))->FindDescendant("Claimed")->SetActive(claimed);
  }
}

// Shows either the one button of the letter's action with the delete button, or the yes and no of
// the delete question. The question is kept in the letter and not in the row, so it is still there
// after the row has been reused.
void InfiniteItemPopupMail::ShowActions() {
  const KorvaneMail* mail = Mail();
  if (!mail) return;
  const int action = ShownAction(mail->action);
  const bool confirming = mail->hasConfirm == 1;
  const std::pair<int, Ref<Object>> buttons[] = {
      {KorvaneMail::ACTION_NOTHING, buttonDoNoThing},    {KorvaneMail::ACTION_GO_URL, buttonGoUrl},
      {KorvaneMail::ACTION_GO_SHOP, buttonGoShop},       {KorvaneMail::ACTION_CLAIM, buttonClaim},
      {KorvaneMail::ACTION_CLAIMED, buttonClaimed},      {KorvaneMail::ACTION_CLAN_INFO, buttonGoClanInfo},
      {KorvaneMail::ACTION_CLAN_HOME, buttonGoClanHome}, {KorvaneMail::ACTION_CLAN_WAR, buttonGoClanWar},
  };
  for (const auto& [code, button] : buttons)
    button->SetActive(!confirming && code == action);
  buttonDelete->SetActive(!confirming);
  buttonYesConfirm->SetActive(confirming);
  buttonNoConfirm->SetActive(confirming);
}

void InfiniteItemPopupMail::ShowText() {
  const KorvaneMail* mail = Mail();
  if (!mail || !listPopulator) return;
  // The list keeps this by position, so a message stays open while its row is scrolled away.
  const bool opened = listPopulator->IsOpened(itemDataIndex);
  buttonReadmore->SetActive(!opened);
  buttonReadless->SetActive(opened);
  lMessage->SetForeignText(mail->Message());
  lMessage->SetHeight(opened ? 0 : kClosedText);
  // An opened message is measured after its text is set, and is not made smaller than a closed
  // one: a text 120 high gives a row of 331, one 20 high still gives 254.
  const float textHeight = opened ? std::max(kClosedText, lMessage->Height()) : kClosedText;
  if (const Ref<Widget> area = object->GetComponent<Widget>()) area->SetHeight(textHeight + kRowChrome);
}

void InfiniteItemPopupMail::ButtonReadmore() {
  listPopulator->IsOpened(itemDataIndex) = true;
  // The row takes its new height before the list is laid out again; the other way round the list
  // would place the rows by the old height.
  ShowText();
  listPopulator->Relayout();
}

void InfiniteItemPopupMail::ButtonReadless() {
  listPopulator->IsOpened(itemDataIndex) = false;
  ShowText();
  listPopulator->Relayout();
}

void InfiniteItemPopupMail::ButtonClaim() {
  KorvaneMail* mail = Mail();
  // The claim changes the action to ACTION_CLAIMED, so a second tap ends here.
  if (!mail || ShownAction(mail->action) != KorvaneMail::ACTION_CLAIM) return;
  // A copy, so the reward popup does not depend on the letter staying in the list.
  const std::vector<ItemVolumeKorvaneMail> items = mail->items;
  // Named claimed by the saved game while this row showed it unclaimed: it was claimed on another device,
  // whose copy this game took with its reward (StoredMailbox), and pays nothing here.
  const bool isPaid = ClaimedLetters::Holds(mail->id);
  // This adds the id to ClaimedLetters, so Holds must be asked before it; asked after, it would be
  // true for each letter and no reward would be shown. The claim is also recorded before the popup
  // opens.
  listPopulator->SetClaimedKorvaneMailWithId(mail->id);
  ShowClaimed(!items.empty());
  ShowActions();
  if (!isPaid) PopupManager::ShowClaimPopup(items, Why_SourceSink::Mail, Where_SourceSink::Unknown);
}

// Pays the reward of a letter that is earned by following its button, a link or the shop. Without
// rewards, or once received, it does nothing, so repeated visits pay once.
void InfiniteItemPopupMail::Grant() {
  KorvaneMail* mail = Mail();
  if (!mail || mail->items.empty() || mail->hasClaimed != 0) return;
  const std::vector<ItemVolumeKorvaneMail> items = mail->items;
  // As a claim's (ButtonClaim).
  const bool isPaid = ClaimedLetters::Holds(mail->id);
  // As in ButtonClaim, this must come after the question to ClaimedLetters. The action stays, so
  // the letter's button goes on working.
  listPopulator->SetReceivedKorvaneMailWithId(mail->id);
  ShowClaimed(true);
  if (!isPaid) PopupManager::ShowClaimPopup(items, Why_SourceSink::Mail, Where_SourceSink::Unknown);
}

// The link goes through the link rules: only web and store addresses, as one argument.
void InfiniteItemPopupMail::ButtonGoUrl() {
  const KorvaneMail* mail = Mail();
  if (!mail || mail->action != KorvaneMail::ACTION_GO_URL) return;
  // Noted before the link opens, since opening it may pause the app, and the return is matched by
  // this id.
  Online::Picks().openedMailId = mail->id;
  engine::OpenLink(mail->url);
}

void InfiniteItemPopupMail::OnApplicationPause(bool paused) {
  // Each row hears of the return, but only one whose letter was opened goes on. Going into the
  // background is ignored.
  if (paused || Online::Picks().openedMailId.empty() || Online::Picks().openedMailId != mailId) return;
  // Cleared before the grant, so a later return to the app does not count as another visit.
  Online::Picks().openedMailId.clear();
  Grant();
}

void InfiniteItemPopupMail::ButtonShop() {
  SoundManager::PlayShowPopup();
  PopupManagerOrlen::ShowShopPopup();
  if (const Ref<PopupShop> shop = PopupShop::Instance()) shop->ShowPanelInShop(TypePanelShowInShop::Upgrade);
  Online::Picks().openedMailId.clear();
  // The shop opens inside the game, so there is no return to wait for and the reward is given at
  // once.
  Grant();
}

// An invitation's letter: the mailbox shows the clan's card, whose button takes the invitation.
void InfiniteItemPopupMail::ButtonClan() {
  const KorvaneMail* mail = Mail();
  // A clan id of 0 means that the letter names no clan.
  if (!mail || mail->clanId == 0) return;
  if (const Ref<PopupMailBox> box = object->GetComponentInParent<PopupMailBox>()) box->ShowClan(mail->clanId);
}

void InfiniteItemPopupMail::ButtonClanHome() {
  PopupManager::ShowClanPopup();
}

void InfiniteItemPopupMail::ButtonClanWar() {
  PopupManager::ShowWardayPopup();
}

// Only asks: nothing is deleted until bYesConfirmDelete, and bNoConfirmDelete takes the question
// back.
void InfiniteItemPopupMail::ButtonDelete() {
  if (KorvaneMail* mail = Mail()) mail->hasConfirm = 1;
  ShowActions();
}

void InfiniteItemPopupMail::bNoConfirmDelete() {
  if (KorvaneMail* mail = Mail()) mail->hasConfirm = 0;
  ShowActions();
}

void InfiniteItemPopupMail::bYesConfirmDelete() {
  // Uses the row's own copy of the id for the store and the position for the mark in memory; the
  // two must belong to the same letter, as SetData sets them.
  listPopulator->DeleteKorvaneMailWithId(mailId, itemDataIndex);
  StartRoutine(ReloadNextFrame());
}

Routine InfiniteItemPopupMail::ReloadNextFrame() {
  co_await NextFrame();
  // The store is read after the wait, so what is raised includes anything saved during that frame.
  Publish(std::make_shared<DataJsonMail>(StoredMailbox()));
}

// The list checks the position and decides whether the letter has a sender to show.
void InfiniteItemPopupMail::OnClick() {
  if (listPopulator) listPopulator->itemClicked(itemDataIndex);
}

}  // namespace korvane
