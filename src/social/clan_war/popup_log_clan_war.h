// The live log of a war round: the three clans with their glory and their points in each war round, the
// boss's hit points left, and every member's hit, newest first. While shown it asks for the full log
// every five seconds of real time; the log list then takes in only the lines of its own answers that it does
// not have yet, since another screen's short log comes as the same message.
#pragma once

#include <vector>

#include "online/protocol/clan_war_messages.h"
#include "social/clan_war/clan_war_list.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

class InfiniteListLogClanWar;

// One hit: "[time] [clan] name has dealt N damage with RUNE"; the short form leaves out time and rune.
class InfiniteItemLogClanWar : public Component {
 public:
  static void Describe(Schema<InfiniteItemLogClanWar>& s);

  void SetData(const ClanWarDayMemberLog& line, int oldIndex);
  // The rune's title, or empty text for a name that is no rune.
  static std::string GetNameRune(std::string_view rune);
  // The line as the list shows it.
  static std::string LineText(const ClanWarDayMemberLog& line, bool isLong, const std::string& clanName,
                              const std::string& name);
  void OnClick();
  void OnPress();
  void OnRelease();

  Ref<InfiniteListLogClanWar> listPopulator;
  int itemDataIndex = 0;

 private:
  Ref<Label> lLog;
  ClanWarDayMemberLog m_Player;
};

class InfiniteListLogClanWar : public ClanWarList {
 public:
  static void Describe(Schema<InfiniteListLogClanWar>& s);

  // Takes in a full log, newest first.
  void Take(const SCClanWarGetLiveInfo& answer);
  const std::vector<ClanWarDayMemberLog>& Lines() const { return listPlayer; }

  // In the log popup the lines have their long form.
  bool isInPopup = false;

  void OnEnabled() override;

 protected:
  int RecordCount() const override { return static_cast<int>(listPlayer.size()); }
  void BindRecord(Object& row, int realIndex, int itemDataIndex) override;
  void RepositionList() override;

 private:
  // Puts a new line on top. A view at the top shows it; one scrolled down keeps showing its lines.
  void AddContent(const ClanWarDayMemberLog& line);
  Routine Wait1Frame(std::vector<ClanWarDayMemberLog> logs);

  std::vector<ClanWarDayMemberLog> listPlayer;
};

class PopupLogClanWar : public Component {
 public:
  static void Describe(Schema<PopupLogClanWar>& s);

  void ButtonBack();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnClanwarLiveInfo(const SCClanWarGetLiveInfo& answer);
  Routine LogShort();

  Ref<Label> lTotal;
  std::vector<Ref<Image>> listAvatar;
  std::vector<Ref<Label>> listNameClan;
  std::vector<Ref<Label>> listTrophyClan;
  std::vector<Ref<Label>> listScoreClan1;
  std::vector<Ref<Label>> listScoreClan2;
  std::vector<Ref<Label>> listScoreClan3;
  Ref<Label> lBossHealth;
  Ref<Image> sBossHealth;
  Ref<InfiniteListLogClanWar> logClanWar;
};

}  // namespace korvane
