// Mail. The server says how much is waiting; the mailbox button asks for it, and what arrives joins the
// stored list, which is then published on Online().mail.loaded.
#pragma once

#include "meta/catalog/korvane_mail.h"
#include "online/protocol/message.h"

namespace korvane {

// The stored mailbox, its dropped letters settled (PendingClaims::SettleDroppedLetters).
DataJsonMail StoredMailbox();
// Whether the letter came to the account that the game plays now, or to none that it names, as one stored
// before letters named their account and not yet read under a login.
bool IsForThisAccount(const KorvaneMail& mail);

struct SCMail;
struct CSMail {
  using Answer = SCMail;
  REQUEST(CSMail);
};

struct SCMail : SCMessage {
  static constexpr int kPushed = 1;

  std::vector<KorvaneMail> listMailbox;
  int type = 0;  // kPushed when nobody asked for it
  RESPONSE(SCMail);
};

// The letters that the game has stored, by id: the server sends each until it is named here.
struct CSMailReceived {
  std::vector<std::string> ids;
  REQUEST(CSMailReceived);
};

struct SCNewMailNotify : SCMessage {
  RESPONSE(SCNewMailNotify);
};

struct SCNewMailNumber : SCMessage {
  int numMail = 0;
  RESPONSE(SCNewMailNumber);
};

// Feedback that the player wrote. The server's answer says that it has it, which the box thanks for.
struct SCMailToServer;
struct CSMailToServer {
  using Answer = SCMailToServer;
  std::string content;
  REQUEST(CSMailToServer);
};
struct SCMailToServer : SCMessage {
  IGNORED_RESPONSE(SCMailToServer);
};

}  // namespace korvane
