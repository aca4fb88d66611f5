/*
 * Compares the shared login state with what the previous call saw, so a screen must keep calling
 * Came() to notice the login drop and return.
 */
#include "online/state/relogin.h"

#include "online/state/online_state.h"

namespace korvane {

void Relogin::Reset(bool askAtOnce) {
  wasLoggedIn = !askAtOnce && Online().account.isConnectServer;
  account = Online().account.loggedInAs;
}

bool Relogin::Came() {
  const bool loggedIn = Online().account.isConnectServer;
  const bool came = loggedIn && (!wasLoggedIn || Online().account.loggedInAs != account);
  wasLoggedIn = loggedIn;
  if (loggedIn) account = Online().account.loggedInAs;
  return came;
}

}  // namespace korvane
