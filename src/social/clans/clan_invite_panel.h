// The panel that invites a pilot to the clan by his code: the code is looked up, the pilot's card shown, and
// then the invitation sent. Its background grows for the card from a top that stays, and its buttons keep to
// its foot.
#pragma once

#include <memory>

#include "core/prelude.h"
#include "social/friends/friend_lists.h"

namespace engine {
class Image;
class TextInput;
}  // namespace engine

namespace korvane {

struct SCPlayerInfo;

class ClanInvitePanel : public Component {
 public:
  static void Describe(Schema<ClanInvitePanel>& s);

  void Open();
  void OnChangeInputInviteMember();
  void bFindMemberInvite();
  void bSendMemberInvite();
  void bCancelInviteMember();

 private:
  enum class InviteStep { Idle, LookingUp, Found, Sent };
  void ShowInviteStep(InviteStep step);
  void OnPlayerInfo(const SCPlayerInfo& answer);

  Ref<TextInput> inputInvite;
  Ref<Object> buttonFindInviteMember;
  Ref<Object> buttonFindInviteMemberDeactive;
  Ref<PlayerRow> itemInviteMember;
  Ref<Object> buttonSendInviteMember;
  Ref<Object> buttonSendInviteMemberDeactive;
  Ref<Image> sBackgroundInviteMember;
  Ref<Object> gInviteFoot;
  std::shared_ptr<Pvp::Player> playerFound;
  InviteStep shownStep = InviteStep::Idle;
  // Counts the look-ups, the IDs typed and the openings: only the answer to the last look-up, while its ID
  // stands, finds a pilot.
  int lookUps = 0;
};

}  // namespace korvane
