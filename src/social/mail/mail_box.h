// The mailbox: the home screen's mail button with its badge, the popup with the feedback form, and the list
// of stored mails. A row shows the sender, the date, the text (opened with read more), up to three rewards
// and the mail's action, and deletes the mail after a confirmation. Claims go through the claim popup, which
// grants the rewards; the mail counts as claimed in the store before that.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/back_key.h"
#include "core/prelude.h"
#include "meta/catalog/korvane_mail.h"

namespace engine {
class Image;
class Label;
class RecyclingList;
class TextInput;
struct Message;
}  // namespace engine

namespace korvane {

class ButtonTopRightHome;
class ClanCard;

class ButtonMailBox : public Component {
 public:
  static void Describe(Schema<ButtonMailBox>& s);

  void ReloadUI();
  void bClickShowMailBox();

  void OnCreated() override;

 private:
  Ref<Object> backgroundNumber;
  Ref<Label> lNumber;
  Ref<ButtonTopRightHome> buttonTopRightHome;
};

class PopupMailBox : public Component {
 public:
  static constexpr const char* kPurgedDate = "06/03/2019";

  static void Describe(Schema<PopupMailBox>& s);

  void ButtonClose();
  void OpenSendMail();
  void CloseSendMail();
  void ButtonSendMail();
  void ButtonJoinClan();
  // Asks for the clan that a letter names, and opens its card with it.
  void ShowClan(int64_t clanId);
  void CloseClanInfo();

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  Routine PublishAtEndOfFrame(std::shared_ptr<DataJsonMail> mailbox);
  // Send stands grey while the feedback waits for the server's answer.
  void ShowSendable(bool sendable);

  Ref<Object> buttonSendmail;
  Ref<Object> sendMailObject;
  Ref<TextInput> iMail;
  Ref<Object> buttonSendActive;
  Ref<Object> buttonSendDeactive;
  Ref<ClanCard> panelClanInfo;
  int64_t askedClanId = 0;
  BackKey backKey;
};

class InfiniteItemPopupMail;

class InfiniteListPopupMail : public Component {
 public:
  static void Describe(Schema<InfiniteListPopupMail>& s);

  bool SetReceivedKorvaneMailWithId(const std::string& id);
  bool SetClaimedKorvaneMailWithId(const std::string& id);
  void DeleteKorvaneMailWithId(const std::string& id, int dataIndex);
  void itemClicked(int dataIndex);

  std::vector<KorvaneMail>& Mails() { return listKorvaneMail; }
  bool& IsOpened(int index) { return itemsPoolPopupMailClickReadmore[index]; }
  bool& IsDeleted(int index) { return itemsPoolPopupMailDeleted[index]; }
  void Relayout();

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void LoadedMailBox(const DataJsonMail& mailbox);
  // The claims of the letters shown, as the saved game now holds them; the letters opened stay open.
  void FollowClaims();
  // Marks the first stored mail with that id, and stores the list again.
  void ChangeStored(const std::string& id, void (*change)(KorvaneMail&));

  Ref<Object> lEmptyMail;
  Ref<RecyclingList> list;
  std::vector<KorvaneMail> listKorvaneMail;
  std::map<int, bool> itemsPoolPopupMailClickReadmore;
  std::map<int, bool> itemsPoolPopupMailDeleted;
};

class InfiniteItemPopupMail : public Component {
 public:
  static constexpr int kClosedHeight = 254;
  static constexpr int kAwardSlots = 3;

  static void Describe(Schema<InfiniteItemPopupMail>& s);

  // Whether the row offers this action; others show as ACTION_NOTHING.
  static int ShownAction(int action);

  void SetData(InfiniteListPopupMail& owner, int index);

  void ButtonReadmore();
  void ButtonReadless();
  void ButtonClaim();
  void ButtonGoUrl();
  void ButtonShop();
  void ButtonClan();
  void ButtonClanHome();
  void ButtonClanWar();
  void ButtonDelete();
  void bYesConfirmDelete();
  void bNoConfirmDelete();
  void OnClick();

  void OnCreated() override;
  void OnApplicationPause(bool paused) override;

 private:
  KorvaneMail* Mail();
  void ShowActions();
  void ShowClaimed(bool claimed);
  void ShowText();
  void Grant();
  Routine ReloadNextFrame();

  Ref<Image> sStarSystem;
  Ref<Image> sAvatar;
  Ref<Label> lName;
  Ref<Label> lDate;
  Ref<Object> gMasterIcon;
  Ref<Object> gViceMasterIcon;
  Ref<Object> buttonReadmore;
  Ref<Object> buttonReadless;
  Ref<Label> lMessage;
  Ref<Object> buttonDelete;
  Ref<Object> buttonClaim;
  Ref<Object> buttonClaimed;
  Ref<Object> buttonGoUrl;
  Ref<Object> buttonGoClanInfo;
  Ref<Object> buttonGoClanHome;
  Ref<Object> buttonGoClanWar;
  Ref<Object> buttonGoShop;
  Ref<Object> buttonDoNoThing;
  Ref<Object> buttonYesConfirm;
  Ref<Object> buttonNoConfirm;

  Ref<InfiniteListPopupMail> listPopulator;
  std::string facebookID;
  std::string mailId;
  int itemDataIndex = 0;
};

}  // namespace korvane
