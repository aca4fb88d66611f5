#include "meta/level_start/start_item_toggles.h"

#include <array>

#include "core/save/cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/animation/frame_animation.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr float kNoticeSeconds = 1.6f;

struct Item {
  int (*stock)();
  void (*setStock)(int);
  int (*chosen)();
  void (*setChosen)(int);
  std::string_view noticePrefix;
  std::string_view term;
};

constexpr std::array kItems = {
    Item{CacheGame::GetTotalItemPowerUp, CacheGame::SetTotalItemPowerUp, CacheGame::numItemPowerUpUse,
         CacheGame::SetNumItemPowerUpUse, "+1  ", "power_up"},
    Item{CacheGame::GetTotalItemActiveSkill, CacheGame::SetTotalItemActiveSkill, CacheGame::numUsingSkill,
         CacheGame::SetNumUsingSkill, "+1 ", "ActiveSkill"},
    Item{CacheGame::GetTotalItemLife, CacheGame::SetTotalItemLife, CacheGame::numLifeUpUse,
         CacheGame::SetNumLifeUpUse, "+1 ", "life"},
};

}  // namespace

USES_ASSETS("term", "power_up", "ActiveSkill", "life");
USES_ASSETS("sprite", "Btn_powerup_Used", "Btn_powerup_Use_0");

void StartItemToggles::Describe(Schema<StartItemToggles>& s) {
  s.Base<Component>().Fields(FIELD(buttons).Required(), FIELD(labelNotifiClickItem).Required());
  s.Operations(OP(Button_UseItemPowerUp), OP(Button_UseItemSkill), OP(Button_UseItemLife));
}
REGISTER_COMPONENT(StartItemToggles);

// Only what the stock holds goes into the level: a copy of the saved game taken since the choice may hold
// less. The spend is a change of its own, counted though no upload can go from the level, so that the next
// login uploads it rather than keeping the stock that the server's copy still holds.
void StartItemToggles::SpendChosen() {
  DropChosenOutOfStock();
  bool isSpent = false;
  for (const Item& item : kItems) {
    isSpent |= item.chosen() > 0;
    item.setStock(item.stock() - item.chosen());
  }
  if (isSpent) PvpUtil::UploadChange("StartItems");
}

void StartItemToggles::DropChosenOutOfStock() {
  for (const Item& item : kItems)
    if (item.stock() < 1) item.setChosen(0);
}

void StartItemToggles::OnEnabled() {
  SetDataItemStart();
  Messages::Subscribe(this, "OnRewardSuccessed", [this] { SetDataItemStart(); });
  // A copy of the saved game taken meanwhile, another device's, may have spent the stock.
  Online().account.session.loadedProfile.Add(this, [this] { SetDataItemStart(); });
}

void StartItemToggles::OnDisabled() {
  Messages::UnsubscribeAll(this);
  Online().account.session.loadedProfile.Remove(this);
  labelNotifiClickItem->object->SetActive(false);
}

void StartItemToggles::SetDataItemStart() {
  for (int i = 0; i < std::ssize(kItems); ++i) {
    if (kItems[i].stock() < 1 && kItems[i].chosen()) {
      kItems[i].setChosen(0);
      // The note of the press no longer holds.
      hidingNotice.Dispose();
      labelNotifiClickItem->object->SetActive(false);
    }
    DrawButton(i);
  }
}

void StartItemToggles::Toggle(int index) {
  SoundManager::PlayClickButton();
  const Item& item = kItems.at(index);
  if (item.chosen()) {
    item.setChosen(0);
    // The note said "+1" of what is now put back.
    hidingNotice.Dispose();
    labelNotifiClickItem->object->SetActive(false);
  } else {
    if (item.stock() > 0) item.setChosen(1);
    ShowNotifiClickUseItem(fmt::format("{}{}", item.noticePrefix, Localize(item.term)));
  }
  DrawButton(index);
}

// A button that can be chosen pulses.
void StartItemToggles::DrawButton(int index) {
  const Item& item = kItems.at(index);
  const Ref<Object> button = buttons.at(index);
  const Ref<FrameAnimation> pulse = button->GetComponent<FrameAnimation>();
  const bool isOffered = item.stock() > 0 && !item.chosen();
  pulse->SetEnabled(isOffered);
  if (isOffered) {
    pulse->Restart();
  } else {
    button->GetComponent<Image>()->SetSprite(item.chosen() ? "Btn_powerup_Used" : "Btn_powerup_Use_0");
  }
  button->GetComponentInChildren<Label>(Inactive::Include)->SetNumber(item.stock() - item.chosen());
}

void StartItemToggles::ShowNotifiClickUseItem(std::string_view text) {
  labelNotifiClickItem->SetText(text);
  labelNotifiClickItem->object->SetActive(true);
  hidingNotice.Dispose();
  hidingNotice = Delay(this, kNoticeSeconds, [this] { labelNotifiClickItem->object->SetActive(false); });
}

}  // namespace korvane
