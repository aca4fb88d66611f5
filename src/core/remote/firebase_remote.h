// Starts the analytics and push services, hands the push token to the game server, and keeps the streak of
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

  // Analytics events are dropped until this is true.
  static inline bool isFirebaseInitialized = false;

 private:
  void InitializeFirebase();
  Routine SendToken(std::string token);
  Routine CountPlayTime();

  int timePlayLevel = 0;                        // Seconds played today.
  std::optional<FirebaseLogSubType> milestone;  // Reached at this start, and held until the service is ready.
};

}  // namespace korvane
