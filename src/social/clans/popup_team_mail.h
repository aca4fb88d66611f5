// The clan's team mail: a master or vice master picks one of six letters, ticks the members who are to get
// it and sends it. The server checks the right and writes the letters.
#pragma once

#include <vector>

#include "core/prelude.h"
#include "social/friends/friend_lists.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

// One of the six kinds of letter.
class ItemContentTeamMail : public Component {
 public:
  static void Describe(Schema<ItemContentTeamMail>& s);
  void OnClick();
  void ShowChosen(bool chosen);
  int Id() const { return id; }

 private:
  Ref<Image> sprite;
  int id = 0;
};

// A member with his points in the clan and his check mark; the list keeps the mark by his code (1 ticked).
class InfiniteItemTeamMail : public PlayerRow {
 public:
  static void Describe(Schema<InfiniteItemTeamMail>& s);
  void OnClick() override;
  void Refresh() { ShowState(); }

 private:
  void ShowState() override;
  Ref<Object> sCheckBox;
  Ref<Label> lScore;
};

class PopupTeamMail : public Component {
 public:
  static void Describe(Schema<PopupTeamMail>& s);

  void Choose(int id);
  void bSelectAll();
  void CheckSelectAll();
  void bSend();
  void bClose();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // Every build, the first and each later one, starts with nobody ticked.
  // The members shown; a refresh of the clan (a reconnection's) keeps those who were chosen.
  void Build(bool keepsChoice);
  std::vector<std::string> Chosen();
  void RefreshRows();
  void ShowSelectAll();

  Ref<FriendshipList> listTeamMail;
  Ref<Object> lNoClanMember;
  Ref<Object> sSelectAll;
  std::vector<Ref<ItemContentTeamMail>> listContent;
  std::vector<std::string> codes;  // the members shown, in order
  int64_t clanId = 0;              // the clan whose members they are
  bool isCheckAll = false;
  int typeContent = 1;
};

}  // namespace korvane
