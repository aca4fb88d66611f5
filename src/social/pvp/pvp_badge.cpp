// The player's PvP badge, and the component that hands the match wave sets to the wave store at start.
#include <fmt/core.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/event_name.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/markup.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/level/wave_lists/wave_cache_manager.h"
#include "online/cache_pvp.h"
#include "online/pvp_data_helper.h"
#include "online/pvp_rank.h"
#include "online/state/online_state.h"
#include "online/state/player.h"
#include "social/avatars/cache_avatar_manager.h"
#include "social/pvp/pvp_faces.h"

namespace korvane {

// The wave sets of the three kinds of match, one for each league, as the match levels list them.
std::vector<Ref<WaveSet>> WaveSetsOf(const Template& levelSetUp);

namespace {

constexpr char MEDAL_ENABLE_SPRITE[] = "PVP_rank_medal_1";
constexpr char MEDAL_DISABLE_SPRITE[] = "PVP_rank_medal_0";
constexpr float kClanWithName = 24;
constexpr float kClanAlone = 44;

USES_ASSETS("sprite", MEDAL_ENABLE_SPRITE, MEDAL_DISABLE_SPRITE);

class GlobalObject : public Component {
 public:
  static void Describe(Schema<GlobalObject>& s) {
    s.Base<Component>().Fields(
        FIELD(lGlobal), FIELD(lName).Required(), FIELD(lNameClan).Required(), FIELD(lElo).Required(),
        FIELD(lWinRate).Required(), FIELD(lMedalRank).Required(), FIELD(sMedalRank).Required(),
        FIELD(lBonusMedal).Required(), FIELD(sBonusMedal).Required(), FIELD(sMedals).Required(),
        FIELD(sAvatar).Required(), FIELD(sVipIcon).Required());
  }

  void OnCreated() override {
    Online().account.session.playerUpdated.Add(this, [this](const SCUpdatePlayer&) { Redraw(); });
    // The record may also come with a login, after the badge was drawn.
    Online().account.changed.Add(this, [this] { Redraw(); });
    Messages::Subscribe(this, EventName::LoadProfile::RefreshAvatar, [this] { OnRefreshAvatar(); });
    // A purchase in the shop over the duel screen, or a server's copy of the game, moves the VIP level.
    Messages::Subscribe(this, EventName::ChangeProperties::ChangeVipPoint,
                        [this] { PvpFaces::ShowVip(sVipIcon, CachePvp::myVip()); });
  }

  void OnStarted() override {
    SetAvatar();
    Redraw();
  }

  void SetAvatar() {
    facebookIdToShow = PvpFaces::ShowAvatar(sAvatar, CachePvp::FacebookId());
    PvpFaces::ShowVip(sVipIcon, CachePvp::myVip());
  }

  // The clan's name goes above the player's own, or stands alone.
  void SetPlayerName() {
    lName->SetForeignText(CachePvp::Name().empty() ? CachePvp::Code() : CachePvp::Name());
    const std::string clan = CachePvp::PlayerClan().name;
    lNameClan->SetForeignText(clan);
    const Vec2 at = lNameClan->object->LocalPosition2D();
    lNameClan->object->SetLocalPosition2D({at.x, clan.empty() ? kClanAlone : kClanWithName});
  }

  void SetPlayerElo() { lElo->SetText(PvpFaces::EloText(CachePvp::PlayerLevel().elo)); }
  void SetPlayerWinRate() { lWinRate->SetText(PvpFaces::WinRateText(CachePvp::GetWinrateText())); }
  void SetUserMedalTitle() { lMedalRank->SetText(PvpRank::MedalText(CachePvp::PlayerLevel())); }
  void SetUserMedalIcon() { sMedalRank->SetSprite(PvpRank::MedalSprite(CachePvp::PlayerLevel())); }

  void SetUserMedalNumber() {
    const Pvp::PlayerLevel& level = CachePvp::PlayerLevel();
    lBonusMedal->SetText(lElo->Text());
    const int slots = PvpRank::MedalSlots(level.code);
    for (int i = 0; i < std::ssize(sMedals); ++i) {
      sMedals[i]->object->SetActive(i < slots);
      if (i < slots) sMedals[i]->SetSprite(i < level.medal ? MEDAL_ENABLE_SPRITE : MEDAL_DISABLE_SPRITE);
    }
    sBonusMedal->SetFillAmount(static_cast<float>(level.elo % 10) / 10);
  }

 private:
  // The clan, as one that a kick or a rename elsewhere changed, comes with the record.
  void Redraw() {
    SetPlayerName();
    SetPlayerElo();
    SetPlayerWinRate();
    SetUserMedalTitle();
    SetUserMedalIcon();
    SetUserMedalNumber();
  }

  void OnRefreshAvatar() {
    const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
    if (facebookIdToShow.empty() || !cache) return;
    if (const auto picture = cache->Find(facebookIdToShow)) sAvatar->SetPicture(picture);
  }

  Ref<Label> lGlobal;
  Ref<Label> lName;
  Ref<Label> lNameClan;
  Ref<Label> lElo;
  Ref<Label> lWinRate;
  Ref<Label> lMedalRank;
  Ref<Image> sMedalRank;
  Ref<Label> lBonusMedal;
  Ref<Image> sBonusMedal;
  std::vector<Ref<Image>> sMedals;
  Ref<Image> sAvatar;
  Ref<Image> sVipIcon;
  std::string facebookIdToShow;
};
REGISTER_COMPONENT(GlobalObject);

// Start-up hands the sets over once; the wave store keeps them for the run. A set downloaded meanwhile
// stays.
class InitPvPLevel : public Component {
 public:
  static void Describe(Schema<InitPvPLevel>& s) {
    s.Base<Component>().Fields(FIELD(pvPLevelManager).Required(), FIELD(pvP2v2LevelManager),
                               FIELD(tournamentLevelManager).Required());
  }

  void OnCreated() override {
    PvPDataHelper& waves = PvPDataHelper::Instance();
    if (waves.waveCaches.empty()) waves.waveCaches = WaveSetsOf(pvPLevelManager);
    if (pvP2v2LevelManager && waves.waveCaches2vs2.empty())
      waves.waveCaches2vs2 = WaveSetsOf(pvP2v2LevelManager);
    if (waves.waveCachesTournament.empty()) waves.waveCachesTournament = WaveSetsOf(tournamentLevelManager);
  }

 private:
  Template pvPLevelManager;
  Template pvP2v2LevelManager;
  Template tournamentLevelManager;
};
REGISTER_COMPONENT(InitPvPLevel);

}  // namespace
}  // namespace korvane
