#include "game/fight/wingmen/wingman_rows.h"

namespace korvane {
namespace {

using enum WingmanRankSkill::Effect;
using Row = std::array<WingmanRankSkill, 7>;

// All types have the same skills at C, SSS and X.
constexpr Row Skills(WingmanRankSkill b, WingmanRankSkill a, WingmanRankSkill s, WingmanRankSkill ss) {
  return {{{Overcharged, 0.3f, 5}, b, a, s, ss, {Revenge, 0.2f, 5}, {ShieldSuperCharger, 0, -15}}};
}

// By type, from 1.
constexpr std::array kRows = {
    Skills({SupplyPower, 0.05f}, {SupportFire, 0.1f}, {SupplyPower, 0.05f}, {GoldSurge, 0.05f}),
    Skills({SupportFire, 0.08f}, {UltraShell, 0.07f}, {SupportFire, 0.08f}, {FastCooldown, 0, -2.5f}),
    Skills({HiddenPower, 0.02f}, {SupportFire, 0.1f}, {HiddenPower, 0.03f}, {ScoreBoost, 0.015f}),
    Skills({SupportFire, 0.08f}, {SupplyPower, 0.07f}, {SupportFire, 0.08f}, {GoldSurge, 0.05f}),
    Skills({UltraShell, 0.05f}, {SupportFire, 0.1f}, {UltraShell, 0.05f}, {FastCooldown, 0, -2.5f}),
    Skills({SupportFire, 0.08f}, {HiddenPower, 0.05f}, {SupportFire, 0.08f}, {ScoreBoost, 0.015f}),
    Skills({SupportFire, 0.1f}, {HiddenPower, 0.05f}, {TrueBlade}, {UltraShell, 0.08f}),
    // Calamity gives ten times what its texts say, and is kept that way.
    Skills({PairLook}, {UltraShell, 0.9f}, {SupplyPower, 0.9f}, {ScoreBoost, 0.02f}),
    Skills({PairLook}, {HiddenPower, 0.1f}, {SupportFire, 0.1f}, {FastCooldown, 0, -5}),
};

}  // namespace

const Row& RankSkillsOf(WingmanTypeEnum type) {
  return kRows.at(engine::ToInt(type) - 1);
}

}  // namespace korvane
