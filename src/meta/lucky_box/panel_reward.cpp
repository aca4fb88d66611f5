/*
 * Plays the reveal after a chest is opened, then closes it. Show resets the panel and restarts the
 * fade, OnFadeInSuccessed sets off the chest, and CoWaitForShowItem brings in the cells once the
 * shaking is over. The chest type and cells stored by Show steer all the later steps, so it has to
 * run first. Confirming credits the rotate event and frees the box for another opening.
 */
#include "meta/lucky_box/panel_reward.h"

#include "app/widgets/show_receive_items_fx.h"
#include "core/game_context.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/wallet.h"
#include "core/sound/sound_manager.h"
#include "engine/animation/animator.h"
#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween_components.h"
#include "online/session/pvp_util.h"

namespace korvane {
namespace {

constexpr float kShakeSeconds = 2.1f;
// Counted per confirmed reveal, not per draw: a list of rewards from a gold chest still asks for
// 5.
constexpr int kGoldChestMedals = 5;
constexpr int kOtherChestMedals = 10;

}  // namespace

RUN_WIDE(PopupLuckyBox::isClickBtnOpenBox);

void PanelReward::Describe(Schema<PanelReward>& s) {
  s.Base<Component>().Fields(FIELD(insideObjects).Required(), FIELD(listItemObject).Required(),
                             FIELD(itemObject).Required(), FIELD(tweenAlpha).Required(),
                             FIELD(openGoldChestFX).Required(), FIELD(openGemChestFX).Required(),
                             FIELD(openEngineChestFX).Required(), FIELD(showReceiveItemREA).Required(),
                             FIELD(showReceiveItemRED).Required(), FIELD(showReceiveItemREW).Required());
  s.Operations(OP(ShowPopupOneReward), OP(ShowPopupListReward), OP(OnFadeInSuccessed), OP(OnClickBtnConfirm));
}
REGISTER_COMPONENT(PanelReward);

void PanelReward::Show(ChestType chest, Ref<Object> cells) {
  chestType = chest;
  shownCells = cells;
  // The panel itself is switched off too, so nothing of an earlier reveal shows when it comes back
  // on below.
  for (const Ref<Object>& part : {Ref<Object>(object), insideObjects, listItemObject, itemObject})
    part->SetActive(false);
  // The parent is the chest, so this hides chest and effect together.
  for (const Ref<ParticleSystem>& effect : {openGoldChestFX, openGemChestFX, openEngineChestFX})
    effect->object->Parent()->SetActive(false);
  tweenAlpha->Restart();
  object->SetActive(true);
}

void PanelReward::OnFadeInSuccessed() {
  const Ref<Object> chest = OpeningEffect()->object->Parent();
  chest->SetActive(true);
  OpeningEffect()->Play();
  chest->GetComponent<Animator>()->Play("Open_Box_Shake");
  StartRoutine(CoWaitForShowItem());
}

Routine PanelReward::CoWaitForShowItem() {
  co_await Seconds(kShakeSeconds);
  // Either the single cell or the list, whichever Show was given; the other stays hidden.
  shownCells->SetActive(true);
  insideObjects->SetActive(true);
}

void PanelReward::OnClickBtnConfirm() {
  SoundManager::PlayClickButton();
  if (SornCacheGame::IsInRotateEvent()) CreditRotateEvent();
  // Adding nothing brings the bar up to date with what the box has granted.
  for (const BuyType currency : {BuyType::Gold, BuyType::Gem})
    Wallet::Add(currency, 0, Why_SourceSink::ResetUI, Where_SourceSink::Unknown);
  PopupLuckyBox::isClickBtnOpenBox = false;
  object->SetActive(false);
}

void PanelReward::CreditRotateEvent() {
  constexpr auto kMission = RotateEventMissionType::Open_Chest;
  const int worth = chestType == ChestType::GoldChest ? kGoldChestMedals : kOtherChestMedals;
  // The answer, not `worth`, is what gets added and shown. If a gold chest asks with 5 and gets 0,
  // nothing is added, played or uploaded.
  const int medals = SornCacheGame::GetRotateEventCollectedToShow(kMission, worth);
  if (medals < 1) return;
  SornCacheGame::AddRotateEventResourcesCollected(kMission, medals);
  GetShowReceiveItemFX()->PlayFX(medals);
  PvpUtil::UploadChange("");
}

Ref<ParticleSystem> PanelReward::OpeningEffect() const {
  if (chestType == ChestType::GoldChest) return openGoldChestFX;
  return chestType == ChestType::GemChest ? openGemChestFX : openEngineChestFX;
}

Ref<ShowReceiveItemsFX> PanelReward::GetShowReceiveItemFX() const {
  using Kind = GameContext::RotateEventEnum;
  // Any event other than Wing or Drone falls to the REA effect.
  if (GameContext::RotateEventType() == Kind::Wing) return showReceiveItemREW;
  return GameContext::RotateEventType() == Kind::Drone ? showReceiveItemRED : showReceiveItemREA;
}

}  // namespace korvane
