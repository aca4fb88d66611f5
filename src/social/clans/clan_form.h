// The form that founds a clan or, for its master, changes its settings: the name, the emblem, the admission
// and the level required. A founding is checked here first and again by the server; the form closes when the
// server has taken it. Leaving the settings with changes not saved asks first.
#pragma once

#include <optional>

#include "core/prelude.h"
#include "online/protocol/clan_messages.h"

namespace engine {
class Image;
class Label;
class TextInput;
}  // namespace engine

namespace korvane {

struct ActionFailure;

class ClanForm : public Component {
 public:
  static constexpr int AVATARS = ClanInfo::AVATARS;

  static void Describe(Schema<ClanForm>& s);

  void Create();
  // The master's form starts from the clan as the server last sent it.
  void Edit(const ClanInfo& saved);
  // Closes the question or the form, or asks first when the settings have changed; false when closed.
  bool Back();

  void bPrevAvatar();
  void bNextAvatar();
  void bToggleType();
  // The required level, in steps of 5 from 0 (any level) to 125.
  void bLeftRequiredLevel();
  void bRightRequiredLevel();
  void bFinish();
  void bSaveEdit();
  // The two answers when the master leaves his settings with changes not saved.
  void SaveConfirmSaveChange();
  void DontSaveConfirmSaveChange();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ShowCreateForm();
  // The settings differ from the clan as the server last sent it.
  bool HasUnsavedChanges() const;
  void TakeInSaved(const std::optional<ClanInfo>& saved);
  // A clan's settings as the form shows them.
  static int AvatarOf(const ClanInfo& clan);
  static int TypeOf(const ClanInfo& clan);
  static int RequiredLevelOf(const ClanInfo& clan);
  // The founding's button while it waits for the server's word.
  void ShowFinishWaiting(bool waiting);
  void RefuseCreate(const ActionFailure& failure);

  Ref<Label> lTitleCreate;
  Ref<TextInput> inputName;
  Ref<Image> sAvatarCreate;
  Ref<Label> lTypeCreate;
  Ref<Label> lRequiredLevel;
  // What founding asks: the level cleared and the gems.
  Ref<Label> lNeedLevel;
  Ref<Label> lPrice;
  Ref<Object> buttonFinish;
  Ref<Object> buttonFinishDeactive;
  Ref<Object> bSave;
  Ref<Object> confirmSaveChange;
  Ref<Label> lTeamTypeConfirm;
  Ref<Label> lRequiredLevelConfirm;
  // The clan whose settings are shown; none while founding.
  std::optional<ClanInfo> shownClan;
  // Whether this showing of the settings has asked to save them: a yes to an earlier showing's, come late,
  // leaves these open, since it did not save what they show.
  bool savedHere = false;
  int avatar = 0;
  int typeCreate = 0;
  int levelRequired = 0;
};

}  // namespace korvane
