// A player of a clan with his role's badge (the master's or a vice master's) and his points in the clan: the
// rows of the own clan and those of a clan that the player looks at.
#pragma once

#include "social/friends/friend_lists.h"

namespace korvane {

class ClanMemberRow : public PlayerRow {
 public:
  static constexpr const char* ICON_MASTER = "Clan_Master_laber";
  static constexpr const char* ICON_VICE = "Clan_Vice_laber";
  static void Describe(Schema<ClanMemberRow>& s);

 protected:
  // The role that the player's clan record gives him.
  int Role() const;
  void ShowState() override;

 private:
  Ref<Image> sIconMember;
  Ref<Label> lScore;
};

// A player of a clan that the player looks at; a tap opens his profile.
class ItemClanInfo : public ClanMemberRow {
 public:
  static void Describe(Schema<ItemClanInfo>& s);
};

}  // namespace korvane
