#include "game/fight/coop/coop_packets.h"

#include <algorithm>
#include <cmath>

#include "engine/base/time.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/base_enemy.h"
#include "game/fight/player_controller.h"
#include "game/fight/player_init.h"
#include "online/coop/connect_manager.h"

namespace korvane {
namespace {

Ref<Component> screenOwner;
CoopMatchScreen* screen = nullptr;

// Each stage lags 80 ms behind what it follows: 160 ms in all, more than the spread of the relay's delays
// (50 to 150 ms when it plays a bad network).
constexpr float kFollowSeconds = 0.08f;
const float kFollowShare = 1 - std::exp(-Time::kRealDelta / kFollowSeconds);
// The last bit of the way is jumped.
constexpr float kSnapDistance = 0.01f;

void Move(float x, float y) {
  const Ref<AllPlayerManager> players = AllPlayerManager::Instance();
  if (!players || !players->playerCoop) return;
  if (const Ref<PlayerController> partner = players->playerCoop->playerControllerScript)
    partner->PlayerCoOpMove(x, y);
}

Ref<BaseEnemy> Spawned(int uid) {
  const auto& spawned = ConnectManager::dictionaryEnemy();
  const auto found = spawned.find(uid);
  return found == spawned.end() ? Ref<BaseEnemy>() : found->second;
}

void EnemyDie(int uid) {
  ConnectManager::hashSetIdDieEnemey().insert(uid);
  if (const Ref<BaseEnemy> enemy = Spawned(uid)) enemy->SetDie();
}

// The partner's numbers: a health below nothing is death, and a hit takes at most what is left, so that
// neither heals an enemy nor takes its hit points past the lowest int.
void EnemyHp(int uid, int health, int damage) {
  health = std::max(health, 0);
  ConnectManager::dictionaryCurrentHPEnemy()[uid] = health;
  const Ref<BaseEnemy> enemy = Spawned(uid);
  if (!enemy) return;
  enemy->currentHP = std::min(enemy->currentHP, health);
  enemy->SetHPFromServer(std::clamp(damage, 0, std::max(enemy->currentHP, 0)));
}

}  // namespace

ON_RUN_END {
  screenOwner = {};
  screen = nullptr;
}

void CoopPackets::Attach(const Ref<Component>& owner, CoopMatchScreen& match) {
  screenOwner = owner;
  screen = &match;
  ConnectManager::Attach(owner, [](const CoopPacket& packet) {
    if (CoopMatchScreen* running = Screen()) Apply(packet, *running);
  });
}

CoopMatchScreen* CoopPackets::Screen() {
  return screenOwner ? screen : nullptr;
}

Vec2 PartnerFollow::Step(Vec2 now, Vec2 reported) {
  const Vec2 first = eased.value_or(now);
  eased = first + (reported - first) * kFollowShare;
  if (glm::length(reported - now) < kSnapDistance && glm::length(reported - *eased) < kSnapDistance) {
    eased = reported;
    return reported;
  }
  return now + (*eased - now) * kFollowShare;
}

void CoopPackets::Apply(const CoopPacket& packet, CoopMatchScreen& match) {
  const auto& values = packet.values;
  switch (packet.type) {
    case CoopPacket::PLAYER_MOVE:
      return Move(packet.x, packet.y);
    case CoopPacket::ENEMY_DIE:
      return EnemyDie(values[0]);
    case CoopPacket::ENEMY_HP:
      return EnemyHp(values[0], values[1], values[2]);
    case CoopPacket::ACTIVE_SKILL:
      return match.ActiveSkill(values[0]);
    case CoopPacket::SCORE:
      return match.UpdateScore(values[0], values[1]);
    case CoopPacket::PLAYER_HP:
      return match.PlayerDie(std::to_string(packet.code), values[0]);
    case CoopPacket::PLAYER_BULLET:
      return match.AddPowerUp(values[0]);
    case CoopPacket::PLAYER_SHIELD:
      return match.TurnOnOffShield(values[0]);
    default:
      return;
  }
}

}  // namespace korvane
