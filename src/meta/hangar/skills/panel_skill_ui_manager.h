// The strip of a device's seven rank skills, C to X, and the card that explains the one tapped. A ship's
// ranks X1 to X6 each improve one of the skills B to X, which then wears a silver mark.
#pragma once

#include <vector>

#include "core/device_types.h"
#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

class RankSkillIcon : public Component {
 public:
  static void Describe(Schema<RankSkillIcon>& s);

  void Show(Device device, Rank skillRank, Rank ownedRank);

 private:
  Ref<Image> sSkill;
  Ref<Label> lRank;
  Ref<Object> sMask;
  Ref<Object> sSilver;
};

class PanelSkillInfo : public Component {
 public:
  static void Describe(Schema<PanelSkillInfo>& s);

  void ShowRankInfo(Device device, Rank viewRank, Rank currentRank);
  void OnClickOutSidePanel() { object->SetActive(false); }

 private:
  Ref<Image> sActiveIcon;
  Ref<Label> lTitle;
  Ref<Label> lDes1;
  Ref<Label> lDes2;
};

class PanelSkillUIManager : public Component {
 public:
  static void Describe(Schema<PanelSkillUIManager>& s);

  void LoadSkills(Device shown);
  // The rank's number, from 1.
  void OnClickBtnSkill(int rank);

  void OnDisabled() override;

 private:
  std::vector<Ref<RankSkillIcon>> skillSprites;
  Ref<PanelSkillInfo> panelSkillInfo;
  Ref<Object> circleAround;
  Device device = AircraftTypeEnum::BataFD;
};

}  // namespace korvane
