#include "meta/shop/panel_btn_pack.h"

#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/countdown_label.h"
#include "core/analytics/firebase_log_tessar.h"
#include "core/game_context.h"
#include "core/not_built.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/scene_names.h"
#include "core/sound/sound_manager.h"
#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "meta/hangar/engines/engine_messages.h"
#include "meta/hangar/engines/popup_engine_3_pack.h"
#include "meta/shop/packs/popup_3pack.h"
#include "online/cache_pvp.h"

namespace korvane {
namespace {

using Popups = PopupManagerOrlen;

void OpenOffer(void (*show)(), std::string_view reportedAs = {}) {
  if (!GameContext::readyClickShowPopup) return;
  SoundManager::PlayShowPopup();
  show();
  if (!reportedAs.empty()) FirebaseLogTessar::LogClickButton(reportedAs);
}

}  // namespace

bool PanelBtnPack::IsUpdatePlayerCompleted() {
  return CachePvp::isUpdatePlayerCompleted;
}

void PanelBtnPack::Describe(Schema<PanelBtnPack>& s) {
  s.Base<Component>().Fields(FIELD(mapColumn).Required(), FIELD(btnCardPack).Required(),
                             FIELD(btnRoyalPack).Required(), FIELD(btnEngine3Pack).Required(),
                             FIELD(lCountdownBtnCardPack).Required(), FIELD(lCountdownEnginePack).Required());
  s.Operations(OP(Button3Pack), OP(ButtonCardPack), OP(ButtonRoyalty), OP(OnClickBtnEngine3Pack));
}
REGISTER_COMPONENT(PanelBtnPack);

void PanelBtnPack::OnEnabled() {
  ShowButtonStart();
  Messages::Subscribe(this, EngineMessages::kPackBought, [this] {
    if (EnginePackOffer::IsSoldOut()) btnEngine3Pack->SetActive(false);
  });
}

void PanelBtnPack::OnDisabled() {
  Messages::UnsubscribeAll(this);
}

void PanelBtnPack::OnStarted() {
  if (Scenes::Current() == SceneNames::kMap) {
    for (const Ref<Object>& button : object->Children()) {
      if (button != mapColumn) button->SetParent(mapColumn);
    }
  }
  TestShowRoyalPack();
  CheckToShowBtnEngine3Pack();
  NotBuilt("the buttons of the rotating event and of its rank rewards");
}

void PanelBtnPack::ShowButtonStart() {
  btnCardPack->SetActive(CacheGame::PopupCardPackIsSelling());
  if (!btnCardPack->IsActiveSelf()) return;
  lCountdownBtnCardPack->CountTo(SornCacheGame::GetTimeFinishSaleCardPack(), [this] {
    Popups::HideCardPackPopup();
    btnCardPack->SetActive(false);
    CacheGame::SetPopupCardPackIsSelling(false);
  });
}

// The display share is 101 of 100, so every player sees the button; the number is drawn once all the same.
void PanelBtnPack::TestShowRoyalPack() {
  constexpr int kDisplayPercent = 101;
  if (SornCacheGame::GetIsRoyalPackSubscribedBefore() == 1) return btnRoyalPack->SetActive(true);
  if (!SornCacheGame::HasRoyalPackRandomNumber())
    SornCacheGame::SetRoyalPackRandomNumber(Random::Range(1, 101));
  btnRoyalPack->SetActive(SornCacheGame::GetRoyalPackRandomNumber() <= kDisplayPercent);
}

void PanelBtnPack::CheckToShowBtnEngine3Pack() {
  btnEngine3Pack->SetActive(EnginePackOffer::CheckWindow());
  if (!btnEngine3Pack->IsActiveSelf()) return;
  lCountdownEnginePack->CountTo(SornCacheGame::GetEngine3PackExpiredDate(),
                                [this] { btnEngine3Pack->SetActive(false); });
}

void PanelBtnPack::Button3Pack() {
  OpenOffer([] { Popup3Pack::Open(TypePackShowInPopup3Pack::Config); }, "3Pack");
}

void PanelBtnPack::ButtonCardPack() {
  OpenOffer(Popups::ShowCardPackPopup, "CardPack");
}

void PanelBtnPack::ButtonRoyalty() {
  OpenOffer(Popups::ShowRoyaltyPopup);
}

void PanelBtnPack::OnClickBtnEngine3Pack() {
  OpenOffer(Popups::ShowEngine3PackPopup, "Engine3Pack");
}

}  // namespace korvane
