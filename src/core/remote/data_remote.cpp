/*
 * Copies remote settings into statics that other code reads without an instance, once at start and
 * again after each update of the settings. The instance's own fields serve as the fallbacks, so
 * content decides what holds while a setting is missing. Beside it, a scene object turns a
 * difficulty's name into a hit point factor, and another only exposes its fields to content.
 */
#include "core/remote/data_remote.h"

#include "core/game_context.h"
#include "engine/content/schema.h"
#include "services/remote_settings.h"

namespace korvane {

RUN_WIDE(DataRemote::SpawnRateFactor, DataRemote::EnemySpeedFactor, DataRemote::EnemyStrengthFactor,
         DataRemote::PackRemote699, DataRemote::PackRemote1199, DataRemote::PackRemote2499,
         DataRemote::PackRemoteStarsLoadWave, DataRemote::PackRemoteModeNormal,
         DataRemote::PackRemoteModeHard, DataRemote::PackRemoteModeCrazy);

void DataRemote::Describe(Schema<DataRemote>& s) {
  s.Base<Component>().Fields(FIELD(packnorm), FIELD(packsaleoff), FIELD(packbonous), FIELD(packsale699),
                             FIELD(packsale1199), FIELD(packsale2499), FIELD(starLoadWave), FIELD(modenormal),
                             FIELD(modehard), FIELD(modecrazy));
}
REGISTER_COMPONENT(DataRemote);

void DataRemote::OnStarted() {
  // The first call fills the statics without waiting for an update. The callback can outlive this
  // component, hence the Ref that it tests before use.
  HandleRemoteUpdate();
  services::RemoteSettings::Get().OnUpdated([self = Ref<DataRemote>(this)] {
    if (self) self->HandleRemoteUpdate();
  });
}

void DataRemote::HandleRemoteUpdate() {
  const auto& remote = services::RemoteSettings::Get();
  // Reads a whole number and stores it as a float: with no setting, a starLoadWave of 200 gives
  // 200.0.
  const auto whole = [&](std::string_view key, int fallback) {
    return static_cast<float>(remote.GetInt(key, fallback));
  };
  SpawnRateFactor = whole("SpawnRateFactor", packnorm);
  EnemySpeedFactor = whole("EnemySpeedFactor", packsaleoff);
  EnemyStrengthFactor = whole("EnemyStrengthFactor", packbonous);
  PackRemote699 = whole("PackRemote699", packsale699);
  PackRemote1199 = whole("PackRemote1199", packsale1199);
  PackRemote2499 = whole("PackRemote2499", packsale2499);
  PackRemoteStarsLoadWave = whole("PackRemoteStarsLoadWave", starLoadWave);
  // These three skip the helper above, which would cut a fallback of 1.5 to 1.
  PackRemoteModeNormal = remote.GetFloat("PackRemoteModeNormal", modenormal);
  PackRemoteModeHard = remote.GetFloat("PackRemoteModeHard", modehard);
  PackRemoteModeCrazy = remote.GetFloat("PackRemoteModeCrazy", modecrazy);
}

void DataRemoteEnemy::Describe(Schema<DataRemoteEnemy>& s) {
  s.Base<Component>().Fields(FIELD(HP_Normal), FIELD(HP_Hard), FIELD(HP_Hell), FIELD(HP_Noel));
}
REGISTER_COMPONENT(DataRemoteEnemy);

// With the default fields, the hard difficulty gives 2 and hell gives 5. HP_Noel is never returned
// here, and a caller must handle the empty result.
std::optional<float> DataRemoteEnemy::ForDifficulty(std::string_view difficulty) const {
  if (difficulty == GameContext::DIFFICULT_NOMAL) return HP_Normal;
  if (difficulty == GameContext::DIFFICULT_HARD) return HP_Hard;
  if (difficulty == GameContext::DIFFICULT_HELL) return HP_Hell;
  return std::nullopt;
}

void EngineRemoteValue::Describe(Schema<EngineRemoteValue>& s) {
  s.Base<Component>().Fields(FIELD(percentChooseTypeAds), FIELD(levelStartShowInterAds),
                             FIELD(timeWaitForShowInterAdsAgain), FIELD(facebookFanpageID),
                             FIELD(facebookGroupID), FIELD(instagramUserName), FIELD(twitterUserName),
                             FIELD(twitterID), FIELD(urlPvp), FIELD(requireLevelPvp), FIELD(canPlayPvp));
}
REGISTER_COMPONENT(EngineRemoteValue);

}  // namespace korvane
