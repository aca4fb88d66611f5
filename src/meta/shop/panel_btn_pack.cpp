/*
 * Decides which offer buttons are visible, keeps their countdowns running and opens the matching
 * popups. The card pack and engine pack buttons follow the saved game, while the rotating event's
 * button follows a server answer. That answer is asked for by AskForEvents, which needs the home
 * scene, an accepted login and a short settling time, in whichever order the last two come. It
 * then passes through OnGetRotateEventInfo into RotateEventClock, from which the countdown reads.
 * Subscriptions last from OnEnabled to OnDisabled.
 */
#include "meta/shop/panel_btn_pack.h"

#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/countdown_label.h"
#include "core/analytics/firebase_log_tessar.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/scene_names.h"
#include "core/sound/sound_manager.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "kit/delay.h"
#include "meta/events/rotate_event_clock.h"
#include "meta/hangar/engines/engine_messages.h"
#include "meta/hangar/engines/popup_engine_3_pack.h"
#include "meta/shop/packs/popup_3pack.h"
#include "online/protocol/event_messages.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

using Popups = PopupManagerOrlen;

// Takes a plain function pointer, so a lambda passed here cannot capture anything. A click refused
// by the gate is neither played nor reported, and an empty name opens the popup without a report.
void OpenOffer(void (*show)(), std::string_view reportedAs = {}) {
  if (!GameContext::readyClickShowPopup) return;
  SoundManager::PlayShowPopup();
  show();
  if (!reportedAs.empty()) FirebaseLogTessar::LogClickButton(reportedAs);
}

}  // namespace

bool PanelBtnPack::IsUpdatePlayerCompleted() {
  return Online().account.tokenAccepted;
}

void PanelBtnPack::Describe(Schema<PanelBtnPack>& s) {
  s.Base<Component>().Fields(FIELD(mapColumn).Required(), FIELD(btnCardPack).Required(),
                             FIELD(btnRoyalPack).Required(), FIELD(btnEngine3Pack).Required(),
                             FIELD(lCountdownBtnCardPack).Required(), FIELD(lCountdownEnginePack).Required(),
                             FIELD(btnRotateEvent).Required(), FIELD(sBtnRotateEvent).Required(),
                             FIELD(lCountDown).Required(), FIELD(btnRankRewards).Required());
  s.Operations(OP(Button3Pack), OP(ButtonCardPack), OP(ButtonRoyalty), OP(OnClickBtnEngine3Pack),
               OP(OnClickBtnRankRewards), OP(OnClickBtnRotateEvent));
}
REGISTER_COMPONENT(PanelBtnPack);

void PanelBtnPack::OnEnabled() {
  ShowButtonStart();
  // One purchase does not hide the button; it stays until the whole engine offer is sold out.
  Messages::Subscribe(this, EngineMessages::kPackBought, [this] {
    if (EnginePackOffer::IsSoldOut()) btnEngine3Pack->SetActive(false);
  });
  Online().offers.rotateEvent.Add(this,
                                  [this](const SCRotateEvent& answer) { OnGetRotateEventInfo(answer); });
  // A slow login ends after the home screen has settled. A copy of the saved game taken meanwhile, another
  // device's, may stand on either side of the level that opens the engine packs.
  Online().account.session.loadedProfile.Add(this, [this] {
    CheckToShowBtnEngine3Pack();
    // Before the panel has settled this is left to the delayed call in OnStarted. If both paths
    // come to run, areEventsAsked lets only one request through.
    if (isSettled) AskForEvents();
  });
}

void PanelBtnPack::OnDisabled() {
  Messages::UnsubscribeAll(this);
  Online().account.session.loadedProfile.Remove(this);
  Online().offers.rotateEvent.Remove(this);
}

void PanelBtnPack::OnStarted() {
  if (Scenes::Current() == SceneNames::kMap) {
    for (const Ref<Object>& button : object->Children()) {
      // The column is skipped because it can be among the children itself and must not become its
      // own parent.
      if (button != mapColumn) button->SetParent(mapColumn);
    }
  }
  btnRankRewards->SetActive(false);
  TestShowRoyalPack();
  CheckToShowBtnEngine3Pack();
  // Cleared before the delay starts, so a new start waits and asks again.
  isSettled = false;
  areEventsAsked = false;
  Delay(this, 2, [this] {
    isSettled = true;
    AskForEvents();
  });
}

// Once per visit of the home screen, when the login is through.
void PanelBtnPack::AskForEvents() {
  // The flag is set only after the other two conditions hold, so a try that comes too early uses
  // nothing up. If the panel settles before the login is through, this returns, and the next
  // loadedProfile asks instead.
  if (areEventsAsked || !IsUpdatePlayerCompleted() || Scenes::Current() != SceneNames::kHome) return;
  areEventsAsked = true;
  Online::Act(this, CSRotateEvent{}, {});
  // Whether the level event runs, which decides where its items drop.
  Online::Act(this, CSSelectLvEventInfo{}, {});
}

// A kind that this game does not know is no event: it would name a sprite that does not exist.
void PanelBtnPack::OnGetRotateEventInfo(const SCRotateEvent& answer) {
  using Kind = GameContext::RotateEventEnum;
  // Starting from NotInEvent makes a failed answer and an unknown kind end the same way, with the
  // button hidden; only the unknown kind is logged.
  Kind kind = Kind::NotInEvent;
  if (answer.status == SCMessage::SUCCESS && NamesOf(kind).Contains(answer.type)) {
    kind = static_cast<Kind>(answer.type);
  } else if (answer.status == SCMessage::SUCCESS) {
    Log::Warning("The rotating event's kind {} is unknown: no event is shown", answer.type);
  }
  // Stored before the branch, so an answer without an event also clears the kind that an earlier
  // answer left in GameContext.
  GameContext::SetRotateEventType(kind);
  if (kind == Kind::NotInEvent) {
    rotateEventCountdown.Dispose();
    return btnRotateEvent->SetActive(false);
  }
  btnRotateEvent->SetActive(true);
  // The number goes straight into the sprite's name, so type 2 would give btn_EvenLoop_2. The
  // check against the known names above is what keeps this to expected sprites.
  sBtnRotateEvent->SetSprite(fmt::format("btn_EvenLoop_{}", answer.type));
  // The clock has to be set before the routine starts, because CountDownRotateEvent takes its text
  // from it.
  RotateEventClock::Set(answer.timeServer, answer.endTime);
  // A second answer would otherwise leave the earlier countdown running beside the new one, both
  // writing the same label.
  rotateEventCountdown.Dispose();
  rotateEventCountdown = DisposableCoroutine(
      StartRoutine(RotateEventClock::EachSecond([this] { return CountDownRotateEvent(); })));
}

// By the server's time at its answer and the real time since.
bool PanelBtnPack::CountDownRotateEvent() {
  const std::optional<std::string> left = RotateEventClock::LeftText();
  // No text means that the time is up: the button goes, and false reports the end to the routine
  // that calls this each second.
  if (!left) {
    btnRotateEvent->SetActive(false);
    return false;
  }
  lCountDown->SetText(*left);
  return true;
}

void PanelBtnPack::ShowButtonStart() {
  btnCardPack->SetActive(CacheGame::PopupCardPackIsSelling());
  if (!btnCardPack->IsActiveSelf()) return;
  // At the end of the sale an open popup is closed along with the button, and the saved flag is
  // cleared so that the next ShowButtonStart keeps the button hidden.
  lCountdownBtnCardPack->CountTo(SornCacheGame::GetTimeFinishSaleCardPack(), [this] {
    Popups::HideCardPackPopup();
    btnCardPack->SetActive(false);
    CacheGame::SetPopupCardPackIsSelling(false);
  });
}

// The display share is 101 of 100, so every player sees the button; the number is drawn once all the same.
void PanelBtnPack::TestShowRoyalPack() {
  constexpr int kDisplayPercent = 101;
  // An earlier subscriber gets the button without a draw, whatever the share is.
  if (SornCacheGame::GetIsRoyalPackSubscribedBefore() == 1) return btnRoyalPack->SetActive(true);
  // The draw is saved and reused, so a player's result is stable between visits. If the share were
  // lowered to 30, a player who drew 73 would lose the button and not get it back by returning.
  if (!SornCacheGame::HasRoyalPackRandomNumber())
    SornCacheGame::SetRoyalPackRandomNumber(Random::Range(1, 101));
  btnRoyalPack->SetActive(SornCacheGame::GetRoyalPackRandomNumber() <= kDisplayPercent);
}

void PanelBtnPack::CheckToShowBtnEngine3Pack() {
  // Runs at the start and again for each loaded profile, so the button and its end date follow the
  // save now in use. The countdown goes by server time, and its end hides only the button.
  btnEngine3Pack->SetActive(EnginePackOffer::CheckWindow());
  if (!btnEngine3Pack->IsActiveSelf()) return;
  lCountdownEnginePack->CountToServerTime(SornCacheGame::GetEngine3PackExpiredDate(),
                                          [this] { btnEngine3Pack->SetActive(false); });
}

void PanelBtnPack::Button3Pack() {
  // Config leaves the choice of tab to the popup, which opens on the first pack still unsold.
  OpenOffer([] { Popup3Pack::Open(TypePackShowInPopup3Pack::Config); }, "3Pack");
}

void PanelBtnPack::ButtonCardPack() {
  OpenOffer(Popups::ShowCardPackPopup, "CardPack");
}

void PanelBtnPack::ButtonRoyalty() {
  // Has no report name, so this click is not logged.
  OpenOffer(Popups::ShowRoyaltyPopup);
}

void PanelBtnPack::OnClickBtnEngine3Pack() {
  OpenOffer(Popups::ShowEngine3PackPopup, "Engine3Pack");
}

void PanelBtnPack::OnClickBtnRankRewards() {
  OpenOffer(Popups::ShowRankRewardsEventPopup, "RankRewards");
}

// Without the gate of the other offers.
void PanelBtnPack::OnClickBtnRotateEvent() {
  Popups::ShowRotateEventPopup();
}

}  // namespace korvane
