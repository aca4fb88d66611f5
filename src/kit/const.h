// The shooter kit's constants: the pools' names, and how waves, turns and enemies are numbered.
#pragma once

#include "core/prelude.h"

namespace korvane::Const {

inline constexpr char enemyPoolName[] = "EnemyPool";
inline constexpr char explosiveName[] = "ExplosionPool";
inline constexpr char itemPoolName[] = "ItemPool";
inline constexpr char pathPool[] = "PathPool";
inline constexpr char deadZone[] = "DeadZone";
inline constexpr float offsetCamera = 1;

// Ids nest: wave index 0, turn index 1 and enemy index 4 give 1,000,000 + 2,000 + 5 = 1,002,005.
// They stay distinct only with at most 999 turns in a wave and 999 enemies in a turn.
inline constexpr int WAVE_ID_BASE = 1'000'000;
inline constexpr int TURN_ID_BASE = 1'000;
inline constexpr int ENEMY_ID_BASE = 1;

constexpr int GetWaveID(int index) {
  // Indices start at 0. An index above 2146 overflows a 32-bit int.
  return (index + 1) * WAVE_ID_BASE;
}

constexpr int GetTurnID(int index, int waveID) {
  return waveID + (index + 1) * TURN_ID_BASE;
}

constexpr int GetEnemyID(int index, int turnID) {
  return turnID + (index + 1) * ENEMY_ID_BASE;
}

Ref<Object> EnemyPoolTransform();
Ref<Object> ExplosionPoolTransform();

}  // namespace korvane::Const
