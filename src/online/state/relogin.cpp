#include "online/state/relogin.h"

#include "online/state/online_state.h"

namespace korvane {

void Relogin::Reset(bool askAtOnce) {
  wasLoggedIn = !askAtOnce && Online().account.isConnectServer;
}

bool Relogin::Came() {
  const bool loggedIn = Online().account.isConnectServer;
  const bool came = loggedIn && !wasLoggedIn;
  wasLoggedIn = loggedIn;
  return came;
}

}  // namespace korvane
