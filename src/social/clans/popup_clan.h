// The clan popup: a switch over four tabs, My Clan, chat, world and clan war, each a component of its own
// that listens to its own topics. It opens on the chat tab, or on My Clan for a pilot without a clan, who has
// no chat to read. The current tab is the one whose button shows the selected sprite. Over the tabs the popup
// keeps what they share: a clan's card, the glory chest's button and the wait of a gift or a join request.
#pragma once

#include <cstdint>

#include "core/back_key.h"
#include "core/prelude.h"
#include "online/state/relogin.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

struct ClanInfo;
struct SCTournamentInfo;
class ClanCard;
class ClanChatTab;
class ClanMyTab;
class ClanWorldTab;

// One clan of the suggestions or the invitations.
class ItemClan : public Component {
 public:
  static void Describe(Schema<ItemClan>& s);

  // At its place in the list, which counts from 1.
  void SetData(const ClanInfo& clan, bool isInvitation, int position);
  void bInfo();
  void bJoin();
  void bAccept();
  void bDeny();

 private:
  int64_t clanId = 0;
  bool fromInvite = false;
  Ref<Label> lId;
  Ref<Image> sAvatar;
  Ref<Label> lName;
  Ref<Label> lMember;
  Ref<Label> lScore;
  Ref<Label> lType;
  Ref<Object> buttonJoin;
  Ref<Object> buttonRequested;
  Ref<Object> buttonAccept;
  Ref<Object> buttonDeny;
};

class PopupClan : public Component {
 public:
  static constexpr const char* SELECTED_SPRITE_NAME = "PVP_local_titler_a";
  static constexpr const char* UNSELECTED_SPRITE_NAME = "PVP_local_titler_d";

  static void Describe(Schema<PopupClan>& s);

  void bBack();
  // A clan's card over the popup; joining from it asks to join, or takes the invitation it came from.
  void ShowClanInfo(int64_t clanId, bool fromInvite);
  void bJoinClanInfo();
  void bDenyClan();
  void bBackClanInfo();
  void bMyClan();
  void bWorld();
  void bChat();
  // The war tab: bWar checks that the server lets the war be played; the war's own openers skip that.
  void bWar();
  void bWarActiveClanWar();
  void bGloryChest();

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  // The device's back key: what lies over the popup first, then its own panels, then the popup.
  void StepBack();
  // The my-clan answer, taken by the My Clan tab: the glory chest, the war's warning, and a pilot who has
  // just lost his clan taken from its chat.
  void OnClanLoaded();
  void OnTournamentInfo(const SCTournamentInfo& answer);
  Routine CountDown2Minutes();
  bool IsCurrent(const Ref<Image>& tab) const;
  void SelectTab(const Ref<Image>& tab);
  // Hides every tab's content.
  void HideTabs();
  void ActivePanelWar(bool withButtons);
  void DeactivePanelWar();
  void ShowWarWarning();

  Ref<ClanCard> panelClanInfo;
  Ref<ClanMyTab> myClanObject;
  Ref<ClanChatTab> chatObject;
  Ref<ClanWorldTab> worldObject;
  Ref<Object> gWar;
  Ref<Object> groupButonClanWar;
  Ref<Image> sBtnMyClan;
  Ref<Image> sBtnChat;
  Ref<Image> sBtnWorld;
  Ref<Image> sBtnWar;
  Ref<Object> iconWarning;
  Ref<Object> buttonGloryChest;
  Ref<Label> lStatusTime;
  Ref<Object> panelLoading;

  BackKey backKey;
  bool fromInvite = false;
  // A login that comes back asks for the clan again.
  Relogin relogin;
  bool isGloryChestActive = false;
  int64_t timeRemaining = 0;
};

}  // namespace korvane
