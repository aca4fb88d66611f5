#include "social/clans/clan_form.h"

#include <algorithm>

#include "app/popups/popup_manager_orlen.h"
#include "core/save/cache_game.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/text/utf8.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/text_input.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "social/clans/clan_card.h"

namespace korvane {
namespace {

constexpr float kToastSeconds = 1.5f;
constexpr int kRequiredLevelStep = 5;
// A founder has passed this level, and names his clan with at least this many characters.
constexpr int kFounderPassedLevel = 14;
constexpr int kLeastNameLength = 3;
constexpr int kMostRequiredLevel = 125;

// A plain refusal (a name that another clan has, or too long) is told in the server's words.
constexpr RefusalText kCreateRefusals[] = {{SCClanCreate::JOINED_CLAN, "msg_you_had_in_clan"},
                                           {SCClanCreate::LENGTH_NAME_INVALID, "msg_name_invalid"}};
constexpr RefusalText kEditRefusals[] = {{SCClanEdit::NOT_A_MASTER_CLAN, "msg_permission_error"},
                                         {SCClanEdit::CLAN_NOT_EXIST, "msg_clan_not_exist"}};

std::string RequiredLevelText(int level) {
  return level == 0 ? Localize("clan_any_level") : Localize("clan_required_level", {{"level", level}});
}

void ToastShortName() {
  PopupManagerOrlen::ShowTextNotifiToast(
      Localize("notifi_pvp_character", {{"number_character", kLeastNameLength}}), false, kToastSeconds);
}

void ToastFounderLevel() {
  PopupManagerOrlen::ShowTextNotifiToast(
      Localize("msg_unlock_by_level", {{"level_number", kFounderPassedLevel}}), false, kToastSeconds);
}

}  // namespace

USES_ASSETS("term", "clan_any_level", "clan_required_level", "clan_price", "clan_founder_level",
            "clan_edit_title", "clan_create_title", "msg_you_had_in_clan", "msg_name_invalid",
            "msg_permission_error", "msg_clan_not_exist", "notifi_pvp_character", "msg_unlock_by_level",
            "success", "error");

void ClanForm::Describe(Schema<ClanForm>& s) {
  s.Base<Component>().Fields(
      FIELD(lTitleCreate).Required(), FIELD(inputName).Required(), FIELD(sAvatarCreate).Required(),
      FIELD(lTypeCreate).Required(), FIELD(lRequiredLevel).Required(), FIELD(lNeedLevel).Required(),
      FIELD(lPrice).Required(), FIELD(buttonFinish).Required(), FIELD(buttonFinishDeactive).Required(),
      FIELD(bSave).Required(), FIELD(confirmSaveChange).Required(), FIELD(lTeamTypeConfirm).Required(),
      FIELD(lRequiredLevelConfirm).Required());
  s.Operations(OP(bPrevAvatar), OP(bNextAvatar), OP(bToggleType), OP(bLeftRequiredLevel),
               OP(bRightRequiredLevel), OP(bFinish), OP(bSaveEdit), OP(SaveConfirmSaveChange),
               OP(DontSaveConfirmSaveChange));
}
REGISTER_COMPONENT(ClanForm);

// The form closes with the server's yes to its own showing's save, late or not; a yes to an earlier showing's
// save is taken in by the one that stands open. Refusals are told by the actions that asked.
void ClanForm::OnEnabled() {
  Online().clan.created.Add(this, [this](const SCClanCreate& answer) {
    ShowFinishWaiting(false);
    if (answer.status == SCMessage::SUCCESS && answer.isAnswer) object->SetActive(false);
  });
  Online().clan.edited.Add(this, [this](const SCClanEdit& answer) {
    if (answer.status != SCMessage::SUCCESS) return;
    if (!savedHere) return TakeInSaved(answer.info);
    object->SetActive(false);
    ClanToast("success", true);
  });
}

// What this showing has not changed becomes what the server saved, so that its own save undoes nothing.
void ClanForm::TakeInSaved(const std::optional<ClanInfo>& saved) {
  if (!shownClan || !saved || saved->id != shownClan->id) return;
  const ClanInfo was = *std::exchange(shownClan, *saved);
  if (inputName->Text() == was.name) inputName->SetText(saved->name);
  if (avatar == AvatarOf(was)) avatar = AvatarOf(*saved);
  if (typeCreate == TypeOf(was)) typeCreate = TypeOf(*saved);
  if (levelRequired == RequiredLevelOf(was)) levelRequired = RequiredLevelOf(*saved);
  ShowCreateForm();
}

void ClanForm::OnDisabled() {
  Online().clan.created.Remove(this);
  Online().clan.edited.Remove(this);
}

bool ClanForm::Back() {
  if (confirmSaveChange->IsActiveSelf()) return DontSaveConfirmSaveChange(), true;
  if (!object->IsActiveSelf()) return false;
  if (!HasUnsavedChanges()) return object->SetActive(false), true;
  lTeamTypeConfirm->SetText(Localize(ClanInfo::AdmissionTerm(typeCreate)));
  lRequiredLevelConfirm->SetText(RequiredLevelText(levelRequired));
  confirmSaveChange->SetActive(true);
  return true;
}

void ClanForm::Create() {
  shownClan.reset();
  savedHere = false;
  avatar = 0;
  typeCreate = 0;
  levelRequired = 0;
  inputName->Clear();
  object->SetActive(true);
  ShowCreateForm();
}

// The master's form starts from the clan as the server last sent it.
void ClanForm::Edit(const ClanInfo& saved) {
  shownClan = saved;
  savedHere = false;
  avatar = AvatarOf(saved);
  typeCreate = TypeOf(saved);
  levelRequired = RequiredLevelOf(saved);
  inputName->SetText(saved.name);
  object->SetActive(true);
  ShowCreateForm();
}

void ClanForm::ShowCreateForm() {
  sAvatarCreate->SetSprite(ClanInfo::AvatarSprite(avatar));
  lTitleCreate->SetText(Localize(shownClan.has_value() ? "clan_edit_title" : "clan_create_title"));
  lTypeCreate->SetText(Localize(ClanInfo::AdmissionTerm(typeCreate)));
  lRequiredLevel->SetText(RequiredLevelText(levelRequired));
  lNeedLevel->SetText(Localize("clan_founder_level", {{"level", kFounderPassedLevel}}));
  lPrice->SetText(Localize("clan_price", {{"gems", CachePvp::sCClientConfig().gemToCreateTeam}}));
  for (const Ref<Label>& need : {lNeedLevel, lPrice})
    need->object->SetActive(!shownClan.has_value());
  buttonFinish->SetActive(!shownClan.has_value());
  buttonFinishDeactive->SetActive(false);
  bSave->SetActive(shownClan.has_value());
}

void ClanForm::bPrevAvatar() {
  avatar = (avatar + AVATARS - 1) % AVATARS;
  ShowCreateForm();
}

void ClanForm::bNextAvatar() {
  avatar = (avatar + 1) % AVATARS;
  ShowCreateForm();
}

void ClanForm::bLeftRequiredLevel() {
  levelRequired = std::max(0, levelRequired - kRequiredLevelStep);
  ShowCreateForm();
}

void ClanForm::bRightRequiredLevel() {
  levelRequired = std::min(kMostRequiredLevel, levelRequired + kRequiredLevelStep);
  ShowCreateForm();
}

void ClanForm::bToggleType() {
  typeCreate = typeCreate == ClanInfo::TYPE_CLOSED ? 0 : ClanInfo::TYPE_CLOSED;
  ShowCreateForm();
}

// The gems are checked here first, and again by the server against the profile, which goes up first.
void ClanForm::bSaveEdit() {
  if (!shownClan) return;
  const ClanInfo& saved = *shownClan;
  savedHere = true;
  ActOnClan(this,
            CSClanEdit{.id = saved.id,
                       .name = inputName->Text(),
                       .avatar = avatar,
                       .type = typeCreate,
                       .requiredLevel = levelRequired},
            kEditRefusals);
}

bool ClanForm::HasUnsavedChanges() const {
  if (!shownClan) return false;
  const ClanInfo& saved = *shownClan;
  return inputName->Text() != saved.name || avatar != AvatarOf(saved) || typeCreate != TypeOf(saved) ||
         levelRequired != RequiredLevelOf(saved);
}

int ClanForm::AvatarOf(const ClanInfo& clan) {
  return std::clamp(clan.avatar, 0, AVATARS - 1);
}

int ClanForm::TypeOf(const ClanInfo& clan) {
  return clan.IsClosed() ? ClanInfo::TYPE_CLOSED : 0;
}

int ClanForm::RequiredLevelOf(const ClanInfo& clan) {
  return std::clamp(clan.requiredLevel, 0, kMostRequiredLevel);
}

// The form closes when the server has taken the changes, as after its own Save.
void ClanForm::SaveConfirmSaveChange() {
  confirmSaveChange->SetActive(false);
  bSaveEdit();
}

void ClanForm::DontSaveConfirmSaveChange() {
  confirmSaveChange->SetActive(false);
  object->SetActive(false);
}

// The founding's limits are checked here first, and again by the server against the profile, which goes up
// first. The button waits for the answer, so that a second press sends nothing.
void ClanForm::bFinish() {
  if (Utf8Length(inputName->Text()) < kLeastNameLength) return ToastShortName();
  if (CacheGame::GetMaxLevel3Difficult() <= kFounderPassedLevel) return ToastFounderLevel();
  if (CachePvp::GetGem() < CachePvp::sCClientConfig().gemToCreateTeam)
    return PopupManagerOrlen::ShowQuestOpenIAPPopup(ResourceType::Gem);
  if (NetManager::Instance().IsOnline()) PvpUtil::SendUpdatePlayer("Clan", "Create");
  const ActionStart start = Online::Act(
      this,
      CSClanCreate{
          .avatar = avatar, .name = inputName->Text(), .type = typeCreate, .requiredLevel = levelRequired},
      {.failed = [this](const ActionFailure& failure) {
        ShowFinishWaiting(false);
        RefuseCreate(failure);
      }});
  if (start == ActionStart::Started) ShowFinishWaiting(true);
}

void ClanForm::ShowFinishWaiting(bool waiting) {
  if (shownClan.has_value()) return;
  buttonFinish->SetActive(!waiting);
  buttonFinishDeactive->SetActive(waiting);
}

// Refusals that the form can mend lead to the mending: the gem shop, the level, the name.
void ClanForm::RefuseCreate(const ActionFailure& failure) {
  if (failure.kind != ActionFailure::Kind::Refused) return ShowFailure(failure);
  switch (failure.status) {
    case SCClanCreate::NOT_ENOUGHT_GEM:
      return PopupManagerOrlen::ShowQuestOpenIAPPopup(ResourceType::Gem);
    case SCClanCreate::NOT_ENOUGHT_LEVEL:
      return ToastFounderLevel();
    case SCClanCreate::NAME_IS_EMPTY:
      return ToastShortName();
    default:
      return ShowFailure(failure, kCreateRefusals);
  }
}

}  // namespace korvane
