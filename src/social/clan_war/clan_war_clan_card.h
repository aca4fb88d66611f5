// A clan of a war week's fight as a card over the screen that asked for it: its emblem, name and members'
// count, its glory, admission and required level, and its members with their runes and damages. The card
// asks for the clan itself and shows only its own answer, so that another screen's question does not open
// it. The war tab's day view and the history popup each carry one.
#pragma once

#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

struct CSClanWarHistoryDetail;
struct SCClanWarHistoryDetail;
class InfiniteListPopulatorClanInfoClanWar;

class ClanWarClanCard : public Component {
 public:
  static void Describe(Schema<ClanWarClanCard>& s);

  void Ask(const CSClanWarHistoryDetail& request);
  void Close();
  bool IsOpen() const;

  void OnEnabled() override;

 private:
  void Show(const SCClanWarHistoryDetail& clan);

  Ref<Object> panelClanInfo;
  Ref<Image> avatarClanInfo;
  Ref<Label> nameClanInfo;
  Ref<Label> memberClanInfo;
  Ref<Label> scoreValueClanInfo;
  Ref<Label> typeValueClanInfo;
  Ref<Label> levelRequiredValueClanInfo;
  Ref<InfiniteListPopulatorClanInfoClanWar> clanMembers;
  // The clan that this showing asked for, whose answer alone opens the card; 0 for none.
  int64_t askedClanId = 0;
};

}  // namespace korvane
