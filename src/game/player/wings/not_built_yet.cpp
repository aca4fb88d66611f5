// Stand-ins for the wingmen and wings.
#include "game/player/wingmen/wingman.h"
#include "game/player/wings/wing.h"

namespace korvane {

// Gives these methods of Wing and Wingman empty bodies, so that callers link and run while the
// calls change nothing and fire nothing. The parameters are unnamed because no body reads them.
void Wing::InitData(WingTypeEnum, Rank, Ref<PlayerInit>) {}
void Wing::AddPowerLevel(int) {}
void Wing::ChangePowerPercent(float) {}
void Wing::ChangeUsingSkillNumber(int) {}
void Wing::OnStarted() {}
void Wingman::InitData(WingmanTypeEnum, Rank, TypePlaneShot) {}
void Wingman::AddPowerLevel(int) {}
void Wingman::ChangeMainWeaponPowerPercent(float) {}
void Wingman::ReloadData() {}
void Wingman::ShootMainWeapon() {}
void Wingman::StopShootMainWeapon() {}
void Wingman::Revenge() {}

}  // namespace korvane
