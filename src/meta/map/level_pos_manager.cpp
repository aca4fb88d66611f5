/*
 * Scrolls through the whole campaign with a single page of nodes. When the view's centre has
 * moved, OnFrame asks LevelNear which level each node should carry, replaces those that differ,
 * steps the scenery and announces the world if it changed. ReloadScrollview does the same work for
 * a jump, redrawing all nodes and resetting the planets. Both rest on initLocalPos, which
 * OnCreated fills before any node is moved.
 */
#include "meta/map/level_pos_manager.h"

#include "app/popups/popup_manager.h"
#include "core/event_name.h"
#include "core/save/cache_game.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/ui/scroll_view.h"
#include "game/scene/backgrounds/parallax.h"
#include "meta/map/change_difficult_campaign.h"
#include "meta/map/level_item_obj.h"
#include "meta/map/level_node.h"
#include "meta/map/map_friends_panel.h"
#include "online/cache_pvp.h"
#include "online/protocol/leaderboard_messages.h"
#include "online/protocol/login_messages.h"
#include "online/session/login.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// 126 levels at 14 a page give 9 pages. The total has to be a multiple of the page, because the
// division would drop a part page and its levels would get no node.
constexpr int kPages = GameContext::TOTAL_LEVEL / LevelPosManager::kLevelsPerPage;

}  // namespace

void LevelPosManager::Describe(Schema<LevelPosManager>& s) {
  s.Base<Component>().Fields(FIELD(parallaxObjects), FIELD(parallaxPlanets), FIELD(endNode).Required(),
                             FIELD(levelPrefab).Required(), FIELD(scrollview).Required(),
                             FIELD(listLevelNode).Required(), FIELD(offsetToBoundY),
                             FIELD(backgroundFriends).Required());
  s.Operations(OP(ReloadScrollview), OP(ReloadScroll));
}
REGISTER_COMPONENT(LevelPosManager);

void LevelPosManager::OnCreated() {
  // Eight page heights up for 9 pages: 8 * 3278 = 26224.
  endNode->SetLocalPosition2D(endNode->LocalPosition2D() + Vec2{0, (kPages - 1) * DELTA_Y});
  for (const Ref<LevelNode>& node : listLevelNode) {
    initLocalPos.push_back(node->object->LocalPosition2D());
    node->SetLevelItemObject(Instantiate(levelPrefab, node->object)->GetComponent<LevelItemObj>());
  }
  backgroundFriends->object->SetActive(false);
  JoinOnlineSession();
}

void LevelPosManager::JoinOnlineSession() {
  const SessionTopics& session = Online().account.session;
  session.syncFromClientToServer.Add(this, [](const DataSync&) { Login::KeepLocalSave(); });
  session.syncFromServerToClient.Add(this, Login::TakeServerSave);
  // A copy of the saved game taken meanwhile, another device's, may have reached other levels and stars: the
  // map goes to its highest level, as it does when it opens.
  session.loadedProfile.Add(this, [this] {
    ReloadScrollview();
    // Needed after the reload as well, because that announces the world only if it changed, while
    // the stars may differ within the same world.
    ShowSavedLevels();
  });
  if (!CachePvp::FacebookId().empty()) Online::Act(this, CSLeaderboard{CSLeaderboard::kFriendsCampaign}, {});
  // Comes last, so that the handlers above are in place before the login can answer.
  if (Login::TakeSyncRequest()) Login::Begin();
}

void LevelPosManager::OnStarted() {
  Messages::Subscribe(this, ChangeDifficultCampaign::kChangedMessage, [this] { OnChangeDifficultMode(); });
  ReloadScrollview();
}

void LevelPosManager::OnChangeDifficultMode() {
  ReloadScrollview();
  // The world may be the same, but its stars are not.
  Messages::Send(kWorldMessage, currentWorld);
}

// In place, so that the map does not move under the finger.
void LevelPosManager::ShowSavedLevels() {
  for (const Ref<LevelNode>& node : listLevelNode)
    node->SetLevel(node->Level());
  Messages::Send(kWorldMessage, currentWorld);
}

void LevelPosManager::ReloadScrollview() {
  // HeightOf needs a level that exists, so a maximum outside the range is shown as the nearest
  // end.
  const int level =
      std::clamp(CacheGame::GetMaxLevel(CacheGame::GetDifficultCampaign()), 1, GameContext::TOTAL_LEVEL);
  // Shifts the offset by the distance from the level to the centre. With the centre at 1000 and
  // the level at 4000 the offset falls by 3000, which raises the centre to the level.
  scrollview->SetOffset(scrollview->Offset() + ViewCentre() - HeightOf(level));
  // Stored now so that OnFrame does not hand the jump to the scenery as one huge step.
  lastY = ViewCentre();
  // Nodes whose level stays the same are redrawn too, since the difficulty or the save behind them
  // may be new.
  for (int node = 0; node < kLevelsPerPage; ++node)
    PlaceNode(node, LevelNear(node, lastY));
  for (const Ref<ParallaxPlanet>& planet : parallaxPlanets)
    planet->ResetPosition();
  AnnounceWorld(lastY);
}

void LevelPosManager::ReloadScroll() {
  for (const Ref<LevelNode>& node : listLevelNode)
    node->ReloadData();
}

void LevelPosManager::OnFrame() {
  const float centre = ViewCentre();
  // A view at rest gives exactly the same value as before, so an idle frame ends here.
  if (centre == lastY) return;
  for (int node = 0; node < kLevelsPerPage; ++node) {
    const int level = LevelNear(node, centre);
    if (level != listLevelNode.at(node)->Level()) PlaceNode(node, level);
  }
  AnnounceWorld(centre);
  MoveScenery(centre);
  // The panel lists the friends of one level, so it closes as soon as the map moves.
  backgroundFriends->object->SetActive(false);
  // Set last, because MoveScenery works out its step from the old value.
  lastY = centre;
}

float LevelPosManager::ViewCentre() const {
  return scrollview->VisibleContent().Centre().y;
}

float LevelPosManager::RecyclingMargin() const {
  return scrollview->ViewLength() / 2 + offsetToBoundY;
}

float LevelPosManager::HeightOf(int level) const {
  // Level 30 is on page 29 / 14 = 2 at place 29 % 14 = 1, so it lies two page heights above level
  // 2.
  const int page = (level - 1) / kLevelsPerPage;
  return initLocalPos.at((level - 1) % kLevelsPerPage).y + page * DELTA_Y;
}

// The lowest of the node's levels that has not fallen behind the view, however far the view has jumped.
int LevelPosManager::LevelNear(int node, float centre) const {
  const float behind = centre - RecyclingMargin() - initLocalPos.at(node).y;
  // Rounds up to the first page that clears the lower margin. For a node at y 100 and a margin at
  // 3500, 3400 / 3278 gives 2 and a height of 6656; page 1 would leave it at 3378, below the
  // margin. The clamp keeps nodes on real levels at both ends of the map.
  const int page = std::clamp(static_cast<int>(std::ceil(behind / DELTA_Y)), 0, kPages - 1);
  return page * kLevelsPerPage + node + 1;
}

void LevelPosManager::PlaceNode(int node, int level) {
  listLevelNode.at(node)->object->SetLocalPosition2D({initLocalPos.at(node).x, HeightOf(level)});
  listLevelNode.at(node)->SetLevel(level);
}

void LevelPosManager::MoveScenery(float centre) {
  const Vec2 step{0, centre - lastY};
  for (const Ref<ParallaxObject>& layer : parallaxObjects)
    layer->DoParalax(step);
  for (const Ref<ParallaxPlanet>& planet : parallaxPlanets) {
    if (step.y > 0) {
      // The edge passed is the one behind the movement: below the view on the way up, above it on
      // the way down.
      planet->DoParallaxUp(step, centre - RecyclingMargin(), DELTA_Y);
    } else {
      planet->DoParallaxDown(step, centre + RecyclingMargin(), DELTA_Y);
    }
  }
}

// The world of the first level at or above the view's centre.
void LevelPosManager::AnnounceWorld(float centre) {
  // A level scrolled to the centre may come out slightly below it in floating point. Without this
  // allowance the search would go on to the next level, which after a world's last level is the
  // next world.
  constexpr float kRounding = 0.5f;
  int level = 1;
  while (level < GameContext::TOTAL_LEVEL && HeightOf(level) < centre - kRounding)
    ++level;
  const int world = LevelNode::WorldOf(level);
  // currentWorld starts at 0, which is no world, so the first call sends the message.
  if (std::exchange(currentWorld, world) != world) Messages::Send(kWorldMessage, world);
}

}  // namespace korvane
