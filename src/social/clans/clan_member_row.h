// A player of a clan with his role's badge (the master's or a vice master's) and his points: the rows of the
// own clan, of a clan that the player looks at, and of the glory chest.
#pragma once

#include "social/friends/friend_lists.h"

namespace korvane {

class ClanMemberRow : public PlayerRow {
 public:
  static constexpr const char* ICON_MASTER = "Clan_Master_laber";
  static constexpr const char* ICON_VICE = "Clan_Vice_laber";
  ClanMemberRow() { nameAsTyped = true; }
  static void Describe(Schema<ClanMemberRow>& s);

 protected:
  // The role that the player's clan record gives him.
  int Role() const;
  void ShowState() override;
  // What the row counts for him: his points in the clan.
  virtual int64_t Points() const;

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
