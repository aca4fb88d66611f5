// A clan's card over another popup: its emblem, name, members, score, admission and level, its members in
// order of rank, and a join button. The popup that shows the card decides what joining does.
#pragma once

#include <functional>

#include <cstdint>
#include <span>
#include <string>

#include "core/prelude.h"
#include "online/session/online_action.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

struct ClanInfo;
class ClanCard;
class FriendshipList;

// Asks to join the clan; the server checks the level against the profile, which goes up first. A failure
// says why. The yes comes on Online().clan.joinRequested, late or not. A card that asks shows the request
// made while it waits, and its join button again after a failure.
void AskToJoinClan(engine::Owner owner, int64_t clanId, Ref<ClanCard> card = {});
// Takes the clan's invitation; a refusal says why, and the yes comes on Online().clan.invitationAccepted. A
// card that takes it greys its join button while it waits and closes at the yes, then `accepted` runs; after
// a failure other than a refusal it offers the button again, since a refused invitation is spent or its clan
// cannot take the pilot.
void AcceptInvitation(engine::Owner owner, int64_t clanId, Ref<ClanCard> card = {},
                      std::function<void()> accepted = {});

// A clan action whose failure needs only its toast, of the refusals that it names; its yes reaches the
// screens through the clan's topics.
template <class Request>
void ActOnClan(engine::Owner owner, const Request& request, std::span<const RefusalText> refusals = {}) {
  Online::Act(owner, request,
              {.failed = [refusals](const ActionFailure& failure) { ShowNamedFailure(failure, refusals); }});
}

// The clan screens' toast of a term.
void ClanToast(const std::string& term, bool success = false);
// A clan's members of its places, in red once it is full and in white while it has room, after the caption
// when there is one.
void ShowMemberCount(engine::Label& label, int totalMember, int size, const std::string& caption = "");

class ClanCard : public Component {
 public:
  static void Describe(Schema<ClanCard>& s);

  // Shows the card empty and closed to joining, for the clan that an answer will bring.
  void Open(int64_t clanId);
  void Close();
  bool IsOpen() const;
  int64_t ClanId() const { return clanId; }

  // How the members are listed: as the profile's clan panel lists them, or as the server sent them.
  enum class Order { ByRole, AsSent };
  // Fills the card when the record is the clan it was opened for; false otherwise.
  bool Fill(const ClanInfo& clan, Order order = Order::ByRole);
  // A request to join is out: only the greyed button shows.
  void ShowRequested();
  void ShowJoin();
  // The card of an invitation, which can decline it.
  void ShowDeny(bool shown);

  Ref<Image> avatarClanInfo;
  Ref<Label> nameClanInfo;
  Ref<Label> memberClanInfo;
  Ref<Label> scoreValueClanInfo;
  Ref<Label> typeValueClanInfo;
  Ref<Label> levelRequiredValueClanInfo;
  Ref<Object> buttonJoinClanInfo;
  Ref<Object> buttonJoinDeactiveClanInfo;
  Ref<Object> buttonDenyInvite;
  Ref<FriendshipList> clanMemberList;

 private:
  int64_t clanId = 0;
};

}  // namespace korvane
