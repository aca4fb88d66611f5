// The health of the boss being fought: the ordinary bar, a shield that lies over it, and the clan-war bosses'
// bar of many layers. The bosses drive it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"

namespace engine {
class Image;
class Label;
class ParticleSystem;
}  // namespace engine

namespace korvane {

class PanelBossHealbar : public Singleton<PanelBossHealbar> {
 public:
  static void Describe(Schema<PanelBossHealbar>& s);
  void OnStarted() override;
  void OnLateFrame() override;

  // Puts the boss's name and face beside the bar. An empty one leaves the general word or emblem.
  void Introduce(std::string_view nameTerm, std::string_view portraitSprite);
  // Lays out each name that a boss may introduce, and a seasonal boss's countdown, so that their letters are
  // drawn before a boss comes.
  void PrepareWords(const std::vector<std::string>& nameTerms);

  void ShowBossHealbar(int maxHpBoss);
  void ChangeBossHealbar(int currHPBoss, int maxHPBoss);
  void HideBossHealbar();
  void ShowEffectHealthBoss();

  // The shield ends, and the action runs, when its fill has sunk to `endPoint`.
  void ShowBossShield(float endPoint, float currentHPShield, float maxHPShield);
  void ChangeBossShield(int64_t currentHP, int64_t maxHPShield, const std::function<void()>& action = {});
  void HideBossShield();

  // The hit points are those of the top layer; `number` counts the full layers below it.
  void ShowBossHealbarClanWar(int64_t currHPBoss, int64_t maxHPBoss, int number, int percentHP);
  void ChangeBossHealbarClanWar(int64_t currHPBoss, int64_t maxHPBoss, int number, int percentHP);
  void HideBossHealbarClanWar();

  // A seasonal boss writes its countdown here.
  Ref<Label> lTimerBossEvent;
  float maxHP = 0;
  float currHP = 0;

 private:
  void SetHealth(float fill);
  void ShowLayers(int number, int topColor);

  Ref<Object> bgHealbar_Border;
  Ref<Image> bgHealbar_Filled;
  Ref<Image> bgHealbarShield_Filled;
  // Health just lost, which stays white for a moment and then drains.
  Ref<Image> lostHealth;
  Ref<Image> portrait;
  Ref<Label> bossName;
  Ref<Label> healthPercent;
  Ref<ParticleSystem> fx_Health;
  float secondsBehind = 0;
  float point = 0;

  Ref<Object> bgHealbar_BorderClanWar;
  Ref<Image> bgHealbar_FilledClanWar;
  Ref<Image> bgHealbar_FilledClanWarTemp;
  Ref<Label> lNumber;
  Ref<Label> lPercentHP;
  int numberOld = -1;
  // The step of the layers' colour cycle.
  int count = 0;
};

}  // namespace korvane
