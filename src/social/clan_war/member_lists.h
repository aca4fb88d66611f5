// The members of a clan in the war. The clan-info list shows one clan's members of a week fight (the day
// view's, the history's and the armory's panel), with the damage each dealt in the war rounds and the runes
// he used; a tap opens the member's profile. The armory's war-result tab shows the same rows for the own
// clan, and its contributor tab the members with the runes they hold and their 1v1 league.
#pragma once

#include <string>
#include <vector>

#include "online/protocol/clan_war_messages.h"
#include "social/clan_war/clan_war_list.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

struct SCPlayerInfo;

// What a member row and a contributor row share: the picture, which a row asks of the avatar cache and
// takes when it arrives.
class ClanWarMemberRow : public Component {
 public:
  static void Describe(Schema<ClanWarMemberRow>& s);

  void OnClick();
  void OnPress();
  void OnRelease();
  void OnCreated() override;

  Ref<ClanWarList> listPopulator;
  int itemDataIndex = 0;

 protected:
  // The default picture, then the player's once the cache has it.
  void ShowAvatar(const std::string& facebookId);
  void ShowVip(int vipPoints);
  void ShowFlag(const std::string& country);
  // "Empty" in every slot, then the given names in order; names past the slots are not shown.
  void ShowRunes(const std::vector<std::string>& names);

  std::vector<Ref<Image>> listRunes;
  Ref<Image> sAvatar;
  Ref<Image> sVipIcon;
  Ref<Image> sFlag;
  Ref<Label> lName;
  Ref<Label> lId;
  std::string facebookID;
};

// One member of a clan in a week fight.
class ItemClanInfoClanWar : public ClanWarMemberRow {
 public:
  static constexpr std::string_view ICON_MASTER = "Clan_Master_laber";
  static constexpr std::string_view ICON_VICE = "Clan_Vice_laber";
  static void Describe(Schema<ItemClanInfoClanWar>& s);

  // Sets everything that can differ, for the row has shown another member before.
  void SetData(const ClanWarHistoryMemberInfo& member);
  const ClanWarHistoryMemberInfo& Member() const { return m_Player; }

 private:
  Ref<Image> sIconMember;
  Ref<Label> lDamage;
  ClanWarHistoryMemberInfo m_Player;
};

// The armory's war-result row shows what the clan-info row shows.
class InfiniteItemWarResult : public ItemClanInfoClanWar {
 public:
  static void Describe(Schema<InfiniteItemWarResult>& s);
};

// One member of the own clan with his runes.
class InfiniteItemContributorClanWar : public ClanWarMemberRow {
 public:
  static void Describe(Schema<InfiniteItemContributorClanWar>& s);

  void SetData(const ClanWarContributorMemberInfo& member);

 private:
  std::vector<Ref<Label>> listLabelRunes;
  Ref<Label> lMedalRank;
  Ref<Image> sMedalRank;
};

// A list of week-fight members, filled by the clan card that holds it. Its rows of the last fill stay
// hidden until the next. A tap asks for the member's profile, which opens over the popup.
class InfiniteListPopulatorClanInfoClanWar : public ClanWarList {
 public:
  static void Describe(Schema<InfiniteListPopulatorClanInfoClanWar>& s);

  void OnEnabled() override;

  // Once enabled.
  void Show(std::vector<ClanWarHistoryMemberInfo> members);
  const std::vector<ClanWarHistoryMemberInfo>& Members() const { return listClanWarHistoryMemberInfo; }

 protected:
  int RecordCount() const override { return static_cast<int>(listClanWarHistoryMemberInfo.size()); }
  void BindRecord(Object& row, int realIndex, int itemDataIndex) override;
  void OnItemClicked(int realIndex) override;

 private:
  std::vector<ClanWarHistoryMemberInfo> listClanWarHistoryMemberInfo;
};

// The armory's war-result tab: the own clan's members of this week's fight, or a notice that the war day
// has not come while none has fought.
class InfiniteListWarResult : public ClanWarList {
 public:
  static void Describe(Schema<InfiniteListWarResult>& s);

  void Show(const SCClanWarHistoryDetail& answer);

 protected:
  int RecordCount() const override { return static_cast<int>(listWorldClanWarHistoryMemberInfo.size()); }
  void BindRecord(Object& row, int realIndex, int itemDataIndex) override;
  void RepositionList() override;

 private:
  Ref<Object> lWardayHasntComeYet;
  std::vector<ClanWarHistoryMemberInfo> listWorldClanWarHistoryMemberInfo;
};

// The armory's contributor tab. An answer that failed or lists nobody leaves the rows as they were.
class InfiniteListContributorClanWar : public ClanWarList {
 public:
  static void Describe(Schema<InfiniteListContributorClanWar>& s);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 protected:
  int RecordCount() const override { return static_cast<int>(listWorldClanWarContributorMemberInfo.size()); }
  void BindRecord(Object& row, int realIndex, int itemDataIndex) override;
  void RepositionList() override;

 private:
  void OnClanwarGetContributor(const SCClanWarGetContributor& answer);

  // Shows where in the list the view stands, while it moves and for a second after.
  Ref<Image> scrollIndicator;
  float indicatorAlpha = 0;
  float stillSeconds = 0;
  std::vector<ClanWarContributorMemberInfo> listWorldClanWarContributorMemberInfo;
};

}  // namespace korvane
