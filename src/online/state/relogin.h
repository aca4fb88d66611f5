#pragma once

namespace korvane {

// A screen's watch on the login coming back: a question sent while the server was away is never answered,
// so the screen asks again once the game has logged in again.
class Relogin {
 public:
  // Takes the login as it stands; where `askAtOnce`, as none, so that the next Came() asks if logged in.
  void Reset(bool askAtOnce = false);
  // Whether the game has logged in since the last Reset() or Came().
  bool Came();

 private:
  bool wasLoggedIn = false;
};

}  // namespace korvane
