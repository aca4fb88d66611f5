#pragma once

#include <string>

namespace korvane {

// A screen's watch on the login coming back: a question sent while the server was away is never answered,
// so the screen asks again once the game has logged in again. A sign-in that moves the connection to another
// account counts as a login: what the screen read was of the account left.
class Relogin {
 public:
  // Takes the login as it stands; where `askAtOnce`, as none, so that the next Came() asks if logged in.
  void Reset(bool askAtOnce = false);
  // Whether the game has logged in, or to another account, since the last Reset() or Came().
  bool Came();

 private:
  bool wasLoggedIn = false;
  std::string account;
};

}  // namespace korvane
