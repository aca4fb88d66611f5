// Starts the analytics and push services, hands the push token to the session, and keeps the streak of
// days with half an hour of play, whose third and seventh days are reported.
#pragma once

#include <optional>
#include <string>

#include "core/analytics/firebase_logger.h"
#include "core/persistent_singleton.h"

namespace korvane {

class FireBaseRemote : public PersistentSingleton<FireBaseRemote> {
 public:
  void OnCreated() override;
  void OnApplicationQuit() override;

  // The session, a layer above, sends the push token to the server once it is connected. Call it once, at
  // load: static const bool sends = FireBaseRemote::SendTokenWith(...).
  using TokenSender = Routine (*)(std::string token);
  static bool SendTokenWith(TokenSender send);

 private:
  void InitializeFirebase();
  Routine CountPlayTime();

  int timePlayLevel = 0;                        // Seconds played today.
  std::optional<FirebaseLogSubType> milestone;  // Reached at this start, and held until the service is ready.
};

}  // namespace korvane
