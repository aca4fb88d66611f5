// The VIP popup, which pages through the levels, and the small screens around it: its explanation, the
// congratulation on a new level, and the strip in the shop.
#include "app/popups/popup_manager.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/sound/sound_manager.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/vip/vip_benefits.h"
#include "online/cache_pvp.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// The highest level is the number of thresholds, so levels run from 0, no VIP, to this.
constexpr int kTopLevel = CachePvp::kVipThresholds.size();
constexpr int kLiftOverShop = 12000;

// The points at which a level starts. Level 0 has no threshold and at() throws for it, as it does
// past kTopLevel.
int PointsFor(int level) {
  return CachePvp::kVipThresholds.at(level - 1);
}

// The brackets are the label's colour markup: the first opens yellow and [-] ends it.
std::string InYellow(int number) {
  return fmt::format("[ffff00]{}[-]", GameContext::FormatNumber(number));
}

std::string LevelName(int level) {
  return Localize("vip_key", {{"number", level}});
}

// The bar stops at full, but the text keeps the real numbers: 150 points against a level of 100
// fill the bar and read 150/100. The casts keep the division from being cut to 0 or a whole
// number.
void ShowProgress(Image& bar, Label& label, int level) {
  const int points = CachePvp::myVipPoint();
  bar.SetFillAmount(Clamp01(static_cast<float>(points) / static_cast<float>(PointsFor(level))));
  label.SetText(
      fmt::format("{}/{}", GameContext::FormatNumber(points), GameContext::FormatNumber(PointsFor(level))));
}

USES_ASSETS("term", "popup_vip_need_one_more_point");

// Two levels are kept apart here: the page the player has turned to, and the player's own level
// when the popup was last redrawn. Turning pages changes only the first. The second tells a change
// of points that moved the level from one that did not.
class PopupVip : public Component {
 public:
  static void Describe(Schema<PopupVip>& s) {
    s.Base<Component>().Fields(
        FIELD(sVipIcon).Required(), FIELD(lProgress).Required(), FIELD(lProgressValue).Required(),
        FIELD(sProgressBackground).Required(), FIELD(lCurrentVip).Required(), FIELD(lListNeed).Required(),
        FIELD(lVipBenefit).Required(), FIELD(sListBenefit).Required(), FIELD(lListBenefit).Required(),
        FIELD(buttonLeft).Required(), FIELD(buttonRight).Required());
    s.Operations(OP(ButtonLeft), OP(ButtonRight), OP(ButtonInfo), OP(ButtonClose));
  }

  // Points that the server grants, or a copy of the saved game takes, change no level that is celebrated, so
  // the popup follows the points themselves: the page shown stays, unless the level has moved past it.
  void OnEnabled() override {
    Messages::Subscribe(this, EventName::ChangeProperties::ChangeVip, [this] { OnChangeVip(); });
    Messages::Subscribe(this, EventName::ChangeProperties::ChangeVipPoint, [this] {
      // A moved level jumps to the page after it. Otherwise the same page is drawn again, for its
      // progress and missing points.
      if (CachePvp::myVip() != drawnLevel) return OnChangeVip();
      ShowInfo(shownLevel);
    });
    // Draws at once, since changes made while the popup was disabled reached no subscription.
    OnChangeVip();
  }

  void OnDisabled() override { Messages::UnsubscribeAll(this); }

  // Neither button checks its bounds: ShowInfo clamps the page, and hides the button that would
  // lead past an end.
  void ButtonLeft() { ShowInfo(shownLevel - 1); }
  void ButtonRight() { ShowInfo(shownLevel + 1); }
  void ButtonClose() { PopupManager::HideVipPopup(); }

  void ButtonInfo() {
    PopupManager::ShowVipInfo();
    // Opened from the shop, this popup is itself lifted by kLiftOverShop, so its explanation needs
    // the same lift.
    if (!PopupManager::Instance()->vipOpenedFromHome) PopupManager::ChangeVipInfoDepth(kLiftOverShop);
  }

 private:
  void OnChangeVip() {
    drawnLevel = CachePvp::myVip();
    lCurrentVip->SetText(LevelName(drawnLevel));
    // The page opens on the next level to reach: an own level of 3 shows page 4. At the top level
    // ShowInfo clamps it back to the last page.
    ShowInfo(drawnLevel + 1);
  }

  void ShowInfo(int level) {
    const int ownLevel = CachePvp::myVip();
    // Must come before the lookups below: PointsFor and VipBenefitTexts both index with the level
    // minus one and throw outside their tables.
    shownLevel = std::clamp(level, 1, kTopLevel);
    const bool isReached = shownLevel <= ownLevel;
    sVipIcon->SetSprite(VipIconName(shownLevel));
    lVipBenefit->SetTerm("popup_vip_benefit", {{"level_vip", shownLevel}});
    buttonLeft->SetActive(shownLevel > 1);
    buttonRight->SetActive(shownLevel < kTopLevel);

    lProgress->SetTerm("popup_vip_progress", {{"level_vip", shownLevel}});
    // At the top level each page shows the progress against the last threshold, while below it the
    // bar follows the page.
    ShowProgress(*sProgressBackground, *lProgressValue, ownLevel == kTopLevel ? kTopLevel : shownLevel);
    lListNeed->object->SetActive(!isReached);
    // Zero or negative on a page already reached, where the label was hidden just above, so that
    // number is not seen.
    const int missing = PointsFor(shownLevel) - CachePvp::myVipPoint();
    lListNeed->SetTerm(missing == 1 ? "popup_vip_need_one_more_point" : "popup_vip_need_more_points",
                       {{"vip_points", InYellow(missing)}, {"level_vip", InYellow(shownLevel)}});
    ShowBenefits(isReached);
  }

  // Fills the rows from the top: a line that sums up the level below, from level 2 on, then the
  // level's own benefits, then its icon. Level 6 has three benefits and so takes five rows; level
  // 1 has three and no line before them, so four.
  void ShowBenefits(bool isReached) {
    std::vector<std::string> lines = VipBenefitTexts(shownLevel);
    if (shownLevel > 1)
      lines.insert(lines.begin(), Localize("popup_vip_features", {{"level_vip", shownLevel - 1}}));
    lines.push_back(VipSystemDescription("ICON") + " " + LevelName(shownLevel));
    // Goes by the rows of the layout, not by the lines: spare rows are hidden, and lines beyond
    // the last row are not shown. A row with more lines in kBenefitsByLevel may thus need more
    // rows in the layout.
    for (size_t row = 0; row < lListBenefit.size(); ++row) {
      const bool isUsed = row < lines.size();
      lListBenefit[row]->object->SetActive(isUsed);
      // The bullets are a list of their own, matched to the labels by index. There must be at
      // least as many bullets as labels, or at() throws.
      sListBenefit.at(row)->object->SetActive(isUsed);
      sListBenefit.at(row)->SetSprite(isReached ? "VIP__check" : "VIP_dotlist");
      if (isUsed) lListBenefit[row]->SetText(lines[row]);
    }
  }

  Ref<Image> sVipIcon;
  Ref<Label> lProgress;
  Ref<Label> lProgressValue;
  Ref<Image> sProgressBackground;
  Ref<Label> lCurrentVip;
  Ref<Label> lListNeed;
  Ref<Label> lVipBenefit;
  std::vector<Ref<Image>> sListBenefit;
  std::vector<Ref<Label>> lListBenefit;
  Ref<Object> buttonLeft;
  Ref<Object> buttonRight;
  // The page on view, between 1 and kTopLevel once ShowInfo has run.
  int shownLevel = 1;
  // The player's level at the last OnChangeVip, which the points handler compares with the current
  // one.
  int drawnLevel = 0;
};
REGISTER_COMPONENT(PopupVip);
USES_ASSETS("term", "vip_key", "popup_vip_{benefit,progress,need_more_points,features}");
USES_ASSETS("sprite", "VIP__check", "VIP_dotlist");

class PopupVipInfo : public Component {
 public:
  static void Describe(Schema<PopupVipInfo>& s) { s.Base<Component>().Operations(OP(OnClickBack)); }
  void OnClickBack() { PopupManager::HideVipInfo(); }
};
REGISTER_COMPONENT(PopupVipInfo);

// Names the level held when it is refreshed, not the one that caused it to open, so a change in
// between shows the later level.
class PopupVipCongratulation : public Component {
 public:
  static void Describe(Schema<PopupVipCongratulation>& s) {
    s.Base<Component>().Fields(FIELD(sRank).Required(), FIELD(lRank).Required(), FIELD(lMessage).Required());
    s.Operations(OP(Refresh), OP(OnClickBack));
  }

  void Refresh() {
    const int level = CachePvp::myVip();
    // The points can also fall, and no level is nothing to celebrate.
    if (level == 0) return OnClickBack();
    lMessage->SetTerm("msg_congratulation_vip", {{"total_vip", level}});
    lRank->SetText(fmt::format("VIP {}", level));
    sRank->SetSprite(VipIconName(level));
  }

  void OnClickBack() { PopupManager::HideCongratulationVip(); }

  // A copy of the saved game taken meanwhile, another device's, holds its own level: the popup names that
  // one, or closes where it has none.
  void OnEnabled() override {
    // Enabling only subscribes; the texts are set by Refresh, which is also offered as an
    // operation.
    Online().account.session.loadedProfile.Add(this, [this] { Refresh(); });
  }
  void OnDisabled() override { Online().account.session.loadedProfile.Remove(this); }

 private:
  Ref<Image> sRank;
  Ref<Label> lRank;
  Ref<Label> lMessage;
};
REGISTER_COMPONENT(PopupVipCongratulation);
USES_ASSETS("term", "msg_congratulation_vip");

// Has three looks: an invitation to buy at level 0, progress to the next level in between, and a
// full bar with a closing text at the top.
class PanelVipInShop : public Component {
 public:
  static void Describe(Schema<PanelVipInShop>& s) {
    s.Base<Component>().Fields(FIELD(lNotVip).Required(), FIELD(lMorePoints).Required(),
                               FIELD(lProgressBar).Required(), FIELD(sVipIcon).Required(),
                               FIELD(sProgressBar).Required());
    s.Operations(OP(OnClickBtnInfo));
  }

  void OnCreated() override {
    Messages::Subscribe(this, EventName::ChangeProperties::ChangeVipPoint, [this] { ReloadUI(); });
  }

  // Redraws on each enabling as well, so the strip starts from the current points.
  void OnEnabled() override { ReloadUI(); }

  void OnClickBtnInfo() {
    SoundManager::PlayClickButton();
    PopupManager::ShowVipPopup(/*openFromHome=*/false);
    // Set after the popup is shown, to bring it above the shop.
    PopupManager::ChangePopupVipDepth(kLiftOverShop);
  }

 private:
  void ReloadUI() {
    const int level = CachePvp::myVip();
    lNotVip->object->SetActive(level == 0);
    lMorePoints->object->SetActive(level > 0);
    // Hides the bar's parent, so that whatever is grouped with the bar goes too.
    sProgressBar->object->Parent()->SetActive(level > 0);
    sVipIcon->SetSprite(level == 0 ? "btn_VIP" : VipIconName(level));
    if (level == 0)
      return lNotVip->SetText(ReplaceAll(Localize("purchaseToGetVip"), "VIP", "[FFFF00]VIP[-]"));

    // The bar aims at the next level, so level 3 measures against level 4. The top level has none
    // after it and measures against its own.
    ShowProgress(*sProgressBar, *lProgressBar, std::min(level + 1, kTopLevel));
    // Must return before the lines below, where PointsFor(level + 1) would be past the last
    // threshold.
    if (level == kTopLevel) return lMorePoints->SetTerm("msg_reach_max_vip");
    lMorePoints->SetTerm("msg_more_point_to_vip",
                         {{"point_number", InYellow(PointsFor(level + 1) - CachePvp::myVipPoint())},
                          {"vip_number", InYellow(level + 1)}});
  }

  Ref<Label> lNotVip;
  Ref<Label> lMorePoints;
  Ref<Label> lProgressBar;
  Ref<Image> sVipIcon;
  Ref<Image> sProgressBar;
};
REGISTER_COMPONENT(PanelVipInShop);
USES_ASSETS("term", "purchaseToGetVip", "msg_reach_max_vip", "msg_more_point_to_vip");
// The VIP in its words is coloured where it stands, which each language must write as it stands.
CONTENT_CHECK {
  const std::string shown = Localization::Language();
  for (const std::string& language : Localization::Languages()) {
    // Localize answers in the current language, so each one is made current in turn, and the
    // language found at the start is set again after the loop.
    Localization::SetLanguage(language);
    if (!Contains(Localize("purchaseToGetVip"), "VIP"))
      Log::Fault("The {} \"{}\" (purchaseToGetVip) holds no \"VIP\" to colour", language,
                 Localize("purchaseToGetVip"));
  }
  Localization::SetLanguage(shown);
}
USES_ASSETS("sprite", "btn_VIP");

}  // namespace
}  // namespace korvane
