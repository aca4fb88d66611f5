// The test social network that the game server plays on a desktop, where no social network exists: its
// accounts have a name and a password, and a sign-in gives a token that only the server can check. Each
// request is an online action of the login sheet or SocialManager, which takes its answer.
#pragma once

#include "online/protocol/message.h"

namespace korvane {

struct SCSocialSignIn;
struct CSSocialSignIn {
  using Answer = SCSocialSignIn;
  std::string name;
  std::string password;  // never log it
  REQUEST(CSSocialSignIn);
};

// Makes the account and signs in to it.
struct SCSocialSignUp;
struct CSSocialSignUp {
  using Answer = SCSocialSignUp;
  std::string name;
  std::string password;
  REQUEST(CSSocialSignUp);
};

// The user record with its friends, as the network's queries answer it.
struct SCSocialUser;
struct CSSocialUser {
  using Answer = SCSocialUser;
  std::string socialToken;
  REQUEST(CSSocialUser);
};

// Puts a link on the player's feed.
struct SCSocialShare;
struct CSSocialShare {
  using Answer = SCSocialShare;
  std::string socialToken;
  std::string link;
  // Drawn once for the tap, so that the share asked again after its answer was lost is posted once.
  std::string shareId;
  REQUEST(CSSocialShare);
};

struct CSSocialSignOut {
  std::string socialToken;
  REQUEST(CSSocialSignOut);
};

struct SCSocialSignIn : SCMessage {
  static constexpr int WRONG_NAME_OR_PASSWORD = 2;

  std::string socialToken;
  Value user;  // in the form of FBUser
  IGNORED_RESPONSE(SCSocialSignIn);
};

struct SCSocialSignUp : SCMessage {
  static constexpr int NAME_TAKEN = 2;
  static constexpr int NAME_NOT_ALLOWED = 3;
  static constexpr int PASSWORD_TOO_SHORT = 4;

  std::string socialToken;
  Value user;
  IGNORED_RESPONSE(SCSocialSignUp);
};

struct SCSocialUser : SCMessage {
  static constexpr int TOKEN_INVALID = 2;

  Value user;
  IGNORED_RESPONSE(SCSocialUser);
};

struct SCSocialShare : SCMessage {
  static constexpr int TOKEN_INVALID = 2;
  static constexpr int LINK_NOT_ALLOWED = 3;

  std::string postId;
  IGNORED_RESPONSE(SCSocialShare);
};

}  // namespace korvane
