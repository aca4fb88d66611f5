/*
 * Lists which members of the two configuration responses, and of the version entries nested in the
 * first, belong to their message schemas. Nothing is handled here: the default values stand in the
 * struct definitions, and a new setting has to be declared there and listed here to be part of its
 * message.
 */
#include "online/protocol/config_messages.h"

#include "online/protocol/define_message.h"

namespace korvane {

// The version is text here, whereas the per-feature versions of SCVersionConfig are floats, so the
// two need a conversion before they can be compared.
void VersionConfig::Describe(Schema<VersionConfig>& s) {
  s.Fields(FIELD(os), FIELD(bundle), FIELD(at), FIELD(version), FIELD(type));
}

// A feature takes three members, such as mail, canMail and isMaintainMail. The can flags start
// true and the isMaintain flags false, so a feature that nothing has set counts as open.
DEFINE_RESPONSE(SCVersionConfig, VERSION_CONFIG, FIELD(configs), FIELD(tournament), FIELD(mail), FIELD(pvp),
                FIELD(extra), FIELD(start), FIELD(rank), FIELD(clan), FIELD(randomCardShop), FIELD(pvp2v2),
                FIELD(chatWorld), FIELD(clanWar), FIELD(newExtra), FIELD(newEndless), FIELD(newAssault),
                FIELD(canTournament), FIELD(isMaintainTournament), FIELD(canMail), FIELD(isMaintainMail),
                FIELD(canPVP), FIELD(isMaintainPVP), FIELD(canPVP2v2), FIELD(isMaintainPVP2v2),
                FIELD(canExtra), FIELD(isMaintainExtra), FIELD(canStart), FIELD(isMaintainStart),
                FIELD(canRank), FIELD(isMaintainRank), FIELD(canClan), FIELD(isMaintainClan),
                FIELD(canRandomCardShop), FIELD(isMaintainRandomCardShop), FIELD(canChatWorld),
                FIELD(isMaintainChatWorld), FIELD(canClanWar), FIELD(isMaintainClanWar), FIELD(canNewExtra),
                FIELD(isMaintainNewExtra), FIELD(canNewEndless), FIELD(isMaintainNewEndless),
                FIELD(canNewAssault), FIELD(isMaintainNewAssault));
// ASSET_BUNDLE_URL_DEFAULT is a CONSTANT because it is static and belongs to the type, while
// assetBundleUrl is held by each record and starts empty.
DEFINE_RESPONSE(SCClientConfig, CLIENT_CONFIG, FIELD(ironsrcOfferWall), FIELD(crossPromotionOfferWall),
                FIELD(pvpSessionEndTime), FIELD(assetBundleUrl), FIELD(isDebug), FIELD(intertitialCountDown),
                FIELD(intertitiRatio), FIELD(videoTopCountDown), FIELD(videoTopMaxShownADay),
                FIELD(videoGoldCountDown), FIELD(videoGoldMaxShownADay), FIELD(videoGemCountDown),
                FIELD(videoGemMaxShownADay), FIELD(videoCardCountDown), FIELD(videoCardMaxShownADay),
                FIELD(videoEnergyCountDown), FIELD(videoEnergyMaxShownADay), FIELD(videoEndGameMaxShownADay),
                FIELD(vipPointForSendMail), FIELD(maxSwitchDevice), FIELD(listGoldBet),
                FIELD(listGoldBet2vs2), FIELD(turnOnTeam), FIELD(gemToCreateTeam), FIELD(forumAppId),
                FIELD(indexAircraftSellCard), FIELD(turnOnVideoEndGame), FIELD(turnOnPurchaseOneTime),
                FIELD(levelOpenPopupRate), FIELD(countCanQuit), FIELD(levelUnlockCrossPromotion),
                CONSTANT(ASSET_BUNDLE_URL_DEFAULT));

}  // namespace korvane
