/*
 * Ties the messages that sync the saved game, and those of private rooms, to their events. Where a
 * request and an answer belong together, both are defined on the same event.
 */
#include "online/protocol/sync_messages.h"

#include "online/protocol/define_message.h"

namespace korvane {

// The sequence is drawn by NextSequence() as the request is built, not as it is sent, so build one
// only for a real change, and in the order of the changes.
DEFINE_REQUEST(CSUpdatePlayer, UPDATE_PLAYER, FIELD(player), FIELD(deviceId), FIELD(sequence), FIELD(why),
               FIELD(where));
DEFINE_RESPONSE(SCUpdatePlayer, UPDATE_PLAYER, FIELD(player), FIELD(forceUpdate), FIELD(sequence),
                FIELD(rotateId));
DEFINE_RESPONSE(SCForceUpdate, FORCE_UPDATE, FIELD(vipPoint), FIELD(gold), FIELD(gem), FIELD(data),
                FIELD(sequence), FIELD(id));
void UnsettledClaim::Describe(Schema<UnsettledClaim>& s) {
  s.Fields(FIELD(event), FIELD(fields), FIELD(purchaseId));
}

DEFINE_RESPONSE(SCClaimsUnsettled, CLAIMS_UNSETTLED, FIELD(claims));
DEFINE_REQUEST(CSUpdateResources, UPDATE_RESOURCES, FIELD(type), FIELD(value), FIELD(sequence), FIELD(why),
               FIELD(where), CONSTANT(TYPE_GOLD), CONSTANT(TYPE_GEM), CONSTANT(TYPE_ENERGY));
// The types run from 1 to 3 and the actions from 4 to 7, so the two never overlap: type 2 with
// action 5 is a level-up of a wingman.
DEFINE_REQUEST(CSUpdatePlane, UPDATE_PLANE, FIELD(type), FIELD(action), FIELD(index), FIELD(value),
               FIELD(sequence), FIELD(why), FIELD(where), CONSTANT(TYPE_AIRCRAFT), CONSTANT(TYPE_WINGMAN),
               CONSTANT(TYPE_WING), CONSTANT(ACTION_UNLOCK), CONSTANT(ACTION_LEVEL_UP),
               CONSTANT(ACTION_RANK_UP), CONSTANT(ACTION_CARD_CHANGE), CONSTANT(INDEX_GENERAL));
DEFINE_REQUEST(CSUpdateEngine, UPDATE_ENGINE, FIELD(type), FIELD(index), FIELD(value), FIELD(sequence),
               FIELD(why), FIELD(where));
DEFINE_REQUEST(CSUpdateAchievement, UPDATE_ACHIEVEMENT, FIELD(index), FIELD(value), FIELD(sequence));
// Has no sequence, so building one does not count as a change of the saved game.
DEFINE_REQUEST(CSUpdateSelected, UPDATE_SELECTED, FIELD(selectedShip), FIELD(chosenEngines));
DEFINE_REQUEST(CSChangeProfile, CHANGE_PROFILE, FIELD(avatar), FIELD(name));
DEFINE_REQUEST(CSCreateRoom, CREATE_ROOM, FIELD(name), FIELD(password));
DEFINE_RESPONSE(SCCreateRoom, CREATE_ROOM, CONSTANT(JOINED_ROOM), CONSTANT(EXISTED_ROOM));
DEFINE_REQUEST(CSJoinRoom, JOIN_ROOM, FIELD(name), FIELD(password));
// JOINED_ROOM is 2 in both room answers, but 3 means opposite things: the room exists already when
// creating, and does not exist when joining.
DEFINE_RESPONSE(SCJoinRoom, JOIN_ROOM, CONSTANT(JOINED_ROOM), CONSTANT(NOT_EXIST_ROOM),
                CONSTANT(WRONG_PASSWORD), CONSTANT(MATCH_ENDED));
DEFINE_REQUEST(CSLeaveRoom, LEAVE_ROOM);
DEFINE_RESPONSE(SCLeaveRoom, LEAVE_ROOM, CONSTANT(NOT_IN_ROOM));
DEFINE_REQUEST(CSChangeMoney, CS_CHANGE_MONEY, FIELD(dGold), FIELD(dGem), FIELD(where));
// The status here is a plain field of the request, apart from the status that an answer carries.
DEFINE_REQUEST(CSEndLevel, END_LEVEL, FIELD(level), FIELD(status), FIELD(time), FIELD(difficulty),
               FIELD(stars));
DEFINE_REQUEST(CSLocalLevelValue, LOCAL_LEVEL_VALUE, FIELD(levelValue));
DEFINE_RESPONSE(SCLocalLevelValue, LOCAL_LEVEL_VALUE, FIELD(levelValue));

}  // namespace korvane
