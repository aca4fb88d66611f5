// The clan war's leaderboard: the world and the local ranking of clans, each in its list, and the details
// of a listed clan with its members. A board is fetched at the first request of the run and then at most
// once in ten seconds; in between, its list draws again the ranking that it kept from the last answer.
// The popup opens a board through the loader; each list takes its board's answers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/back_key.h"
#include "online/protocol/clan_messages.h"
#include "social/clan_war/clan_war_list.h"
#include "social/friends/friend_lists.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

// The reload rule, for each board: ask the server, or leave the list to draw what it kept.
struct ActionFailure;

class SendListenerManagerClanWar : public Component {
 public:
  static void Describe(Schema<SendListenerManagerClanWar>& s);

  // Whether it asked.
  bool Load(bool isLocal, std::function<void(const ActionFailure&)> failed);
};

// One clan of a ranking: place (a frame for the first three), emblem, name, league with its stars, trophies,
// glory and members. A tap asks for the clan's details.
class InfiniteItemWorldClanWar : public Component {
 public:
  static constexpr std::string_view AVATAR = "avt_Avt_";
  static constexpr std::string_view PVP_TOP1_SPRITE_NAME = "PVP_top1_frame";
  static constexpr std::string_view PVP_TOP2_SPRITE_NAME = "PVP_top2_frame";
  static constexpr std::string_view PVP_TOP3_SPRITE_NAME = "PVP_top3_frame";
  static void Describe(Schema<InfiniteItemWorldClanWar>& s);

  void SetData(const ClanInfo& clan, int oldIndex);
  void OnClick();
  void OnPress();
  void OnRelease();

  Ref<ClanWarList> listPopulator;
  int itemDataIndex = 0;

 private:
  Ref<Image> sBigFrame;
  Ref<Image> sAvatar;
  Ref<Label> lId;
  Ref<Label> lName;
  Ref<Label> lTrophy;
  Ref<Label> lGloryPoint;
  Ref<Label> lTotalMember;
  Ref<Image> sRank;
  std::vector<Ref<Object>> listStars;
  ClanInfo m_Clan;
};

class InfiniteItemLocalClanWar : public InfiniteItemWorldClanWar {
 public:
  static void Describe(Schema<InfiniteItemLocalClanWar>& s);
};

// The world board's list. It listens for its whole life, also while its tab is hidden, so that it knows
// which board was drawn last.
class InfiniteListWorldClanWar : public ClanWarList {
 public:
  static void Describe(Schema<InfiniteListWorldClanWar>& s);

  // No element offers it; a ranking row only opens the clan.
  void Join(const ClanInfo& clan);
  const std::vector<ClanInfo>& Clans() const { return listClan; }
  // Again, the ranking of the last answer.
  void DrawKept() { Fill(); }

  void OnCreated() override;

 protected:
  bool isLocal = false;
  int RecordCount() const override { return static_cast<int>(listClan.size()); }
  void BindRecord(Object& row, int realIndex, int itemDataIndex) override;
  void RepositionList() override;

 private:
  std::vector<ClanInfo> listClan;
};

class InfiniteListLocalClanWar : public InfiniteListWorldClanWar {
 public:
  InfiniteListLocalClanWar() { isLocal = true; }
  static void Describe(Schema<InfiniteListLocalClanWar>& s);
};

// The members of a clan whose details are shown: master, vice masters and members. Hides the last clan's
// while enabled until the popup shows the next.
class InfiniteListPopulatorClanInfo : public FriendshipList {
 public:
  static void Describe(Schema<InfiniteListPopulatorClanInfo>& s);
  void OnEnabled() override;
};

class PopupLeaderboardClanWar : public Component {
 public:
  static constexpr std::string_view SELECTED_SPRITE_NAME = "PVP_local_titler_a";
  static constexpr std::string_view UNSELECTED_SPRITE_NAME = "PVP_local_titler_d";
  static void Describe(Schema<PopupLeaderboardClanWar>& s);

  void OnClickBtnWorld() { Click(false); }
  void OnClickBtnLocal() { Click(true); }
  void OnClickClosePopup();
  // As the popup shows: the local board, asked for again unless it was within ten seconds.
  void OpenLocal() { Open(true); }
  void ShowClanInfo(const ClanInfo& clan);
  // The master, the vice masters in reverse order, then the members as they came.

  const std::string& LoadRank() const { return loadRank; }

  void OnCreated() override;
  void OnEnabled() override;
  void OnFrame() override;

  void AskClan(int64_t id);

 private:
  void Click(bool isLocal);
  void Open(bool isLocal);
  void Select(bool isLocal);

  Ref<Object> panelClanInfo;
  Ref<Image> avatarClanInfo;
  Ref<Label> nameClanInfo;
  Ref<Label> memberClanInfo;
  Ref<Label> scoreValueClanInfo;
  Ref<Label> typeValueClanInfo;
  Ref<Label> levelRequiredValueClanInfo;
  std::string loadRank;
  Ref<Object> loading;
  Ref<Label> lTitle;
  Ref<Object> scrollviewWorld;
  Ref<Object> scrollviewLocal;
  Ref<Image> sBtnWorld;
  Ref<Image> sBtnLocal;
  Ref<SendListenerManagerClanWar> loader;
  Ref<InfiniteListWorldClanWar> worldList;
  Ref<InfiniteListLocalClanWar> localList;
  Ref<InfiniteListPopulatorClanInfo> clanMembers;
  std::optional<ClanInfo> ci;
  BackKey backKey;
  // Counts the board's openings: a clan asked for in an earlier one opens no card.
  int openings = 0;
};

}  // namespace korvane
