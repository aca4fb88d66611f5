// The events' calendar on the server: which rotating event runs and until when, and the tickets of the level
// event.
#pragma once

#include "online/protocol/message.h"
#include "online/protocol/mode_messages.h"

namespace korvane {

struct SCRotateEvent;
struct CSRotateEvent {
  using Answer = SCRotateEvent;
  REQUEST(CSRotateEvent);
};

// Times are milliseconds after 01/01/1970 00:00:00.
struct SCRotateEvent : SCMessage {
  int eventStatus = 0;
  int type = -1;         // GameContext::RotateEventEnum; -1 for none.
  int64_t rotateId = 0;  // Seconds of the server's calendar, as the level event's id.
  int64_t startTime = 0;
  int64_t endTime = 0;
  RESPONSE(SCRotateEvent);
};

// The player's tickets in the level event; the refill is counted in seconds.
struct SelectLvEventInfo : EventInfo {
  int maxTicket = 0;
  int64_t gainDuration = 0;
  int64_t refillRemain = 0;  // Until the next ticket; 0 while the stock is full.

  static void Describe(Schema<SelectLvEventInfo>& s);
};

struct SCSelectLvEventInfo;
struct CSSelectLvEventInfo {
  using Answer = SCSelectLvEventInfo;
  REQUEST(CSSelectLvEventInfo);
};

struct SCSelectLvEventInfo : SCMessage {
  std::optional<SelectLvEventInfo> info;
  RESPONSE(SCSelectLvEventInfo);
};

// Spends a ticket to play the level.
struct SCSelectLvEventTicket;
struct CSSelectLvEventTicket {
  using Answer = SCSelectLvEventTicket;
  std::string purchaseId;
  REQUEST(CSSelectLvEventTicket);
};

struct SCSelectLvEventTicket : SCMessage {
  static constexpr int TICKET_IS_EMPTY = 30;
  static constexpr int EVENT_IS_NOT_GOING_ON = 34;

  int ticket = 0;
  int64_t id = 0;  // The event's, as in SelectLvEventInfo; 0 in an answer kept by an older server.
  RESPONSE(SCSelectLvEventTicket);
};

}  // namespace korvane
