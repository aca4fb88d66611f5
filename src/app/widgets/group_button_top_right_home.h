// The fold-out column of buttons at the right of the home screen. Closed, it shows only the buttons that ask
// to come first; open, all of them. Every child of the group is a ButtonTopRightHome.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace korvane {

class ButtonTopRightHome : public Component {
 public:
  static void Describe(Schema<ButtonTopRightHome>& s);

  bool showFirst() const { return _showFirst; }
  void SetShowFirst(bool on);
  bool JoinsOpenColumn() const;

  void OnCreated() override;

  bool canShow = true;

 private:
  bool _showFirst = false;
};

class GroupButtonTopRightHome : public Component {
 public:
  static void Describe(Schema<GroupButtonTopRightHome>& s);

  // Closing brings the column back to the buttons that come first.
  void bClick();
  // Lays the closed column out.
  void RePosition();
  // The chat's button, which rests where the open column reaches, makes way meanwhile.
  bool IsOpen() const { return isOpen; }

  void OnCreated() override;

 private:
  void Open();
  void Close();
  float HeightOf(int place) const { return -space * (place + 1); }

  std::vector<Ref<ButtonTopRightHome>> listButton;
  bool isOpen = false;
  float space = 105;
};

}  // namespace korvane
