// The codes that the 1v1 and the 2v2 matches share on the wire: a side's result, the answers to a friend's
// invitation (to the inviter, then to the invited's confirmation) and to leaving a room.
'use strict';

module.exports = Object.freeze({
  WIN: 1,
  LOSE: -1,
  DRAWN: 0,

  INVITING: 2,
  INVITED: 3,
  OFFLINE: 5,
  BUSY: 6,
  DUPLICATE: 8,
  INVITE_TIMEOUT: 9,
  ACCEPT: 0,
  CONFIRM_OFFLINE: 3,
  CONFIRM_BUSY: 4,
  CONFIRM_TIMEOUT: 6,
  CONFIRM_DENIED: 7,
  CONFIRM_MATCH_ENDED: 8,

  NOT_IN_ROOM: 3,
  OUT_WAIT_FOR_READY_SUCCESS: 4,
  OUT_START_SUCCESS: 5,
});
