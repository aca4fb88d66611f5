/*
 * Each button holds a flag that says whether it comes first, and the group on their parent lays
 * them out from that flag. A tap on the toggle goes through bClick, which flips isOpen before Open
 * or Close slides the buttons. Shortly after creation the group settles into its closed state, and
 * later changes of a flag reach it through SetShowFirst and RePosition. Places are counted from
 * zero downwards, and only buttons that take one advance the count.
 */
#include "app/widgets/group_button_top_right_home.h"

#include "core/save/cache_game.h"
#include "engine/content/schema.h"
#include "engine/tween/tween.h"
#include "kit/delay.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"

namespace korvane {
namespace {

constexpr char kCommunityButton[] = "B_Community";
constexpr char kGloryButton[] = "B_Glory";
constexpr int kLastLevelWithCommunityFirst = 21;
constexpr float kSlideSeconds = 0.1f;
// Time for each button to find out whether it comes first.
constexpr float kSettleSeconds = 0.1f;

Tween Slide(Ref<Object> button, float height) {
  // A closing slide that still ran after a quick second tap could end by hiding a button that has
  // just been opened.
  Tweens::Kill(button);
  return Tweens::MoveLocalY(button, height, kSlideSeconds).InRealTime();
}

}  // namespace

void ButtonTopRightHome::Describe(Schema<ButtonTopRightHome>& s) {
  s.Base<Component>().Fields(FIELD(canShow), FIELD(_showFirst));
}
REGISTER_COMPONENT(ButtonTopRightHome);

void ButtonTopRightHome::OnCreated() {
  // The limit is inclusive: at 21 the button still comes first, at 22 it no longer does by this
  // rule.
  if (object->name == kCommunityButton && CacheGame::GetMaxLevel3Difficult() <= kLastLevelWithCommunityFirst)
    SetShowFirst(true);
}

void ButtonTopRightHome::SetShowFirst(bool on) {
  _showFirst = on;
  const Ref<GroupButtonTopRightHome> group = object->Parent()->GetComponent<GroupButtonTopRightHome>();
  // Clearing the flag of a visible button lays nothing out, so it stays where it is for now.
  if (group && (on || !object->IsActiveInScene())) group->RePosition();
}

bool ButtonTopRightHome::JoinsOpenColumn() const {
  if (!canShow || object->name == kGloryButton) return false;
  return object->name != kCommunityButton || CachePvp::sCClientConfig().turnOnTeam != 0;
}

void GroupButtonTopRightHome::Describe(Schema<GroupButtonTopRightHome>& s) {
  s.Base<Component>().Fields(FIELD(space));
  s.Operations(OP(bClick));
}
REGISTER_COMPONENT(GroupButtonTopRightHome);

void GroupButtonTopRightHome::OnCreated() {
  for (const Ref<Object>& child : object->Children()) {
    listButton.push_back(child->GetComponent<ButtonTopRightHome>());
    child->SetLocalPosition(Vec3{0});
  }
  const auto settle = [this] {
    // The player may have opened the column during the delay, and settling would hide the buttons
    // that he sees.
    if (isOpen) return;
    for (const Ref<ButtonTopRightHome>& button : listButton)
      button->object->SetActive(button->showFirst());
    RePosition();
  };
  Delay(this, kSettleSeconds, settle, TimeKind::Real);
}

void GroupButtonTopRightHome::bClick() {
  isOpen = !isOpen;
  isOpen ? Open() : Close();
}

void GroupButtonTopRightHome::Open() {
  int place = 0;
  // Two passes keep the first buttons on top. With A, B and C listed, only B first and a space of
  // 105, B goes to -105, A to -210 and C to -315.
  for (const bool first : {true, false}) {
    for (const Ref<ButtonTopRightHome>& button : listButton) {
      if (button->showFirst() != first) continue;
      // One that stood in the closed column would otherwise lie under the button that takes its place.
      button->object->SetActive(button->JoinsOpenColumn());
      if (button->JoinsOpenColumn()) Slide(button->object, HeightOf(place++));
    }
  }
}

// The column closes to what it showed before it opened: the buttons that come first stay in it, in their
// places, and the others slide back under the toggle.
void GroupButtonTopRightHome::Close() {
  int place = 0;
  for (const Ref<ButtonTopRightHome>& button : listButton) {
    if (button->showFirst()) {
      button->object->SetActive(true);
      Slide(button->object, HeightOf(place++));
    } else {
      // Hidden only once the slide is over, so that the way back can be seen.
      Slide(button->object, 0).OnComplete(button, [button] { button->object->SetActive(false); });
    }
  }
}

void GroupButtonTopRightHome::RePosition() {
  // While the column is open a changed flag is merely kept; Close reads it later.
  if (isOpen) return;
  int place = 0;
  for (const Ref<ButtonTopRightHome>& button : listButton) {
    if (!button->showFirst()) continue;
    button->object->SetActive(true);
    button->object->SetLocalPosition({0, HeightOf(place++), 0});
  }
}

}  // namespace korvane
