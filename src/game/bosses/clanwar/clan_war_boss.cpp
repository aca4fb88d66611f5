/*
 * Turns the server's count of a clan-war boss's hit points into a stacked bar, and fires a
 * weapon's bullet list gun after gun. OnStarted fixes the size of one bar before the first Redraw;
 * successful replies then pass through OnClanWarTakeDamage to SetHPBar. Redraw writes number and
 * currentHPTemp, and TakeDamage reads both to decide whether a hit starts the death. Attack stores
 * the list on the weapon before the wind-up, because step 2 reads it later.
 */
#include "game/bosses/clanwar/clan_war_boss.h"

#include <cmath>
#include <limits>

#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "game/bosses/boss_action.h"
#include "game/fight/battle.h"
#include "game/fight/hud/panel_ui_top.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "game/scene/hud/panel_boss_healbar.h"
#include "online/clan_war/clan_war_fight.h"
#include "online/protocol/clan_war_messages.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr char kDimensionRune[] = "dimension";

// A ceiling that an int can hold: an infinite or NaN quotient must not reach the conversion.
int ClampedCeil(float value) {
  // NaN compares false with everything, so it needs a test of its own.
  if (std::isnan(value) || value <= 0) return 0;
  const float ceiling = std::ceil(value);
  // INT_MAX as a float rounds up to 2147483648, so the test below has to be >=: with > that very
  // value would reach the cast, and an int cannot hold it.
  constexpr float kMost = static_cast<float>(std::numeric_limits<int>::max());
  return ceiling >= kMost ? std::numeric_limits<int>::max() : static_cast<int>(ceiling);
}

const ClanWarInfo* State() {
  return CachedClanWarInfo();
}

BossHealth RoundHealth() {
  const ClanWarInfo* state = State();
  return state ? state->RoundHealth() : BossHealth{};
}

}  // namespace

int64_t BarSize(int64_t roundHp, int bars) {
  // Integer division drops the remainder: 1005 points in 10 bars give bars of 100, and the 5 left
  // over show as a short bar on top of 10 full ones.
  return std::max<int64_t>(1, bars > 0 ? roundHp / bars : roundHp);
}

StackedBar SplitIntoBars(int64_t hp, int64_t hpTemp, int64_t roundHp) {
  StackedBar bar;
  // number counts the full bars beneath the current one. With 250 points in bars of 100, ceil(2.5)
  // - 1 = 2 and the current bar holds 50; at exactly 200 it is 1 and a full 100, not 2 and an
  // empty bar. The max keeps 0 points from giving -1.
  bar.number = std::max(0, ClampedCeil(static_cast<float>(hp) / static_cast<float>(hpTemp)) - 1);
  bar.currentHPTemp = hp - bar.number * hpTemp;
  bar.percent = roundHp > 0 ? ClampedCeil(static_cast<float>(hp) * 100 / static_cast<float>(roundHp)) : 0;
  return bar;
}

void ClanWarBossGun::ShootMainWeaponStep2() {
  if (bulletData.empty()) return BossGun::ShootMainWeaponStep2();
  SetTrigger(anim, "isAttack2");
  FireBulletData();
  Delay(this, timing.burst, [this] { ShootMainWeaponStep3(); });
}

void ClanWarBossGun::FireList(const std::vector<BulletData>& list, std::string_view routine) {
  if (!object->IsActiveInScene() || list.empty()) return;
  StartRoutine(routine, FireInTurn(list));
}

void ClanWarBossGun::StopList(const std::vector<BulletData>& list) {
  for (const BulletData& data : list)
    if (data.bulletInfo) data.bulletInfo->StopShotRoutine();
}

// The list goes on being fired: a gun whose turn comes after the stop still starts, and ends by itself.
void ClanWarBossGun::StopShootMainWeapon() {
  StopList(bulletData);
  BossGun::StopShootMainWeapon();
}

// Takes the list by value, so a HandOver during a wait cannot disturb the loop. Waits of 0.5 and
// 0.3 start the guns at 0 and 0.5 seconds; an entry without a gun still spends its wait.
Routine ClanWarBossGun::FireInTurn(std::vector<BulletData> guns) {
  for (const BulletData& data : guns) {
    if (data.bulletInfo) data.bulletInfo->StartShotRoutine();
    co_await Seconds(data.timeNextShoot);
  }
}

void ClanWarBossGun::Describe(Schema<ClanWarBossGun>& s) {
  s.Base<BossGun>().Fields(FIELD(bulletData));
}
REGISTER_COMPONENT(ClanWarBossGun);

void ClanWarBossAction::OnStarted() {
  TimedPhaseBoss::OnStarted();
  if (number == 0) number = 10;
  if (!IsMode(Mode::ClanWarBoss)) return;
  const BossHealth round = RoundHealth();
  // number still means the bars of a whole round here; SetHpBarStart overwrites it with the bars
  // left, so the size has to be taken first. A round of 5000 in 10 bars with 1200 left gives
  // hpTemp 500, number 2, currentHPTemp 200 and 24 percent.
  hpTemp = currentHPTemp = BarSize(round.hp, number);
  SetHpBarStart(round.left);
}

StackedBar ClanWarBossAction::Redraw(int64_t hp) {
  const StackedBar bar = SplitIntoBars(hp, std::max<int64_t>(1, hpTemp), RoundHealth().hp);
  number = bar.number;
  currentHPTemp = bar.currentHPTemp;
  return bar;
}

void ClanWarBossAction::SetHpBarStart(int64_t CurrentHP_FromSever) {
  const StackedBar bar = Redraw(CurrentHP_FromSever);
  if (const Ref<PanelBossHealbar> panel = PanelBossHealbar::Instance())
    panel->ShowBossHealbarClanWar(currentHPTemp, hpTemp, number, bar.percent);
}

void ClanWarBossAction::SetHPBar(int64_t CurrentHP_FromSever) {
  const StackedBar bar = Redraw(CurrentHP_FromSever);
  if (const Ref<PanelBossHealbar> panel = PanelBossHealbar::Instance())
    panel->ChangeBossHealbarClanWar(currentHPTemp, hpTemp, number, bar.percent);
}

void ClanWarBossAction::Restart() {
  const int kept = phase;
  TimedPhaseBoss::Restart();
  phase = kept;
}

void ClanWarBossAction::Attack(std::string_view entry, Ref<ClanWarBossGun> weapon) {
  if (!weapon) return;
  weapon->HandOver(GetBulletDataAction(entry));
  weapon->WindUp();
}

void ClanWarBossAction::Attack(std::string_view entry, Ref<ClanWarBossGun> left, Ref<ClanWarBossGun> right) {
  const std::vector<BulletData> data = GetBulletDataAction(entry);
  for (const Ref<ClanWarBossGun>& weapon : {left, right})
    if (weapon) weapon->HandOver(data);
  for (const Ref<ClanWarBossGun>& weapon : {left, right})
    if (weapon) weapon->WindUp();
}

void ClanWarBossAction::Describe(Schema<ClanWarBossAction>& s) {
  s.Base<TimedPhaseBoss>().Fields(FIELD(hpTemp), FIELD(currentHPTemp), FIELD(currentTime));
  s.Operations(OP(SetTimerBoss));
  // The last phase lasts as long as the fight, and its list runs once.
  s.Check([](ClanWarBossAction& boss) {
    // An empty table passes the check, and back() on it would be undefined.
    if (boss.phaseData.empty()) return;
    if (std::ranges::none_of(boss.phaseData.back().listActionInPhase, &ActionInPhase::isLoop))
      throw std::runtime_error(
          "the last phase needs a looped entry, or the boss falls silent once its list has run");
  });
}

int ClanWarBossCollision::WithRuneBonus(int damage) {
  if (!IsMode(Mode::ClanWarBoss) || !Online::Picks().isUseRuneClanWar) return damage;
  const std::optional<int> percent = ClanWarFight::RuneValue(kDimensionRune);
  if (!percent) return damage;
  const float bonus = static_cast<float>(*percent) / 100 * static_cast<float>(damage);
  // In the default rounding mode halves go to the even neighbour: 50 percent of 5 is 2.5 and adds
  // 2, of 7 is 3.5 and adds 4.
  return damage + static_cast<int>(std::nearbyint(bonus));
}

void ClanWarBossCollision::TakeDamage(int damage, bool fromServer) {
  if (!IsMode(Mode::ClanWarBoss)) return BossCollision::TakeDamage(damage, fromServer);
  if (!bossObj) bossObj = GetComponent<ClanWarBossAction>();
  damage = WithRuneBonus(damage);
  // Sent after the rune bonus, so the server is told the raised damage. A call that stems from the
  // server's own answer is not reported back.
  if (!fromServer) CSClanWarTakeDamage::ForHit(damage).Send();
  if (bossObj->currentHPTemp > 0) {
    ShowHit();
  } else if (bossObj->number <= 0 && !bossObj->bossFx) {
    if (const Ref<PanelBossHealbar> panel = PanelBossHealbar::Instance()) panel->HideBossHealbarClanWar();
    StartDying(fromServer);
  }
  EnemyCollisionBase::TakeDamage(damage, fromServer);
}

void ClanWarBossCollision::OnClanWarTakeDamage(const SCClanWarTakeDamage& reply) {
  if (!bossObj) bossObj = GetComponent<ClanWarBossAction>();
  if (reply.status == SCMessage::SUCCESS) {
    const int64_t left = BossHealth::WithLeft(RoundHealth().hp, reply.damageRemain).left;
    bossObj->currentHPTemp = left;
    bossObj->SetHPBar(left);
    // What the server counted of the hit, which takes nothing off the score.
    if (const Ref<PanelUITop> top = PanelUITop::Instance())
      top->SetTextScore(std::max(reply.damageAmount, 0));
  } else if (reply.status == SCClanWarTakeDamage::BOSS_DIED) {
    bossObj->currentHPTemp = 0;
    TakeDamage(0, true);
  }
}

void ClanWarBossCollision::OnCreated() {
  BossCollision::OnCreated();
  bossObj = GetComponent<ClanWarBossAction>();
}

void ClanWarBossCollision::Describe(Schema<ClanWarBossCollision>& s) {
  s.Base<BossCollision>();
}
REGISTER_COMPONENT(ClanWarBossCollision);

}  // namespace korvane
