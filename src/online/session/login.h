// The steps of the login that scenes take part in. The conversation itself runs in the handlers of
// protocol/login_messages.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace korvane {

struct DataSync;
struct FBUser;
struct ItemVolumeKorvaneMail;
struct PlayerProfileData;
struct SCMessage;

namespace Pvp {
struct Player;
}

// The edition that the server takes every build for.
inline constexpr char kServerPlatform[] = "android";

namespace Login {

// Logs in with what the device has: its token, or else its device id, or else as a new player.
void Begin();
// The same without the token, so that the server's saved game is weighed against the device's.
void BeginWithDeviceId();

// What a listener of SyncFromServerToClient and of SyncFromClientToServer does: it settles the saved game,
// links a social account anew, and logs in if that has not happened yet.
void TakeServerSave(const DataSync& offer);
void KeepLocalSave();
// Whether the login waits for a scene to settle the saved game; asking takes the request.
bool TakeSyncRequest();

// Each at most once in a run: when home was first reached, that the player has arrived there, and how long
// that took.
void NoteStartUp();
void ReportHomeOk();
void ReportLoadingTime();

// What the social network answered: its user, and the player's ids in the game's two apps ("old,vip"). And
// a log-out that forgets the user but keeps the saved game's link.
void TakeSocialUser(const FBUser& user);
void TakeSocialIds(std::string ids);
void LogOutSocial();

// What linking a social account earns: gems, and a wingman and a wing unless they are owned.
std::vector<ItemVolumeKorvaneMail> WelcomeGift();

// For the handlers.

// Publishes which saved game wins, and says whether it is the server's.
bool OfferServerSave(const DataSync& offer, int serverSequence);
// Replaces the saved game without asking. The sequence is adopted only if the profile was sound. A copy that
// names no rotation (an older game's) is of `rotateId`, the one whose values the server holds, if given.
void ApplyServerSave(const Pvp::Player& player, const std::string& token, int serverSequence,
                     int64_t rotateId = 0);
// Nothing, unless the text is a saved game that can be restored whole.
std::optional<PlayerProfileData> SoundProfile(std::string_view data);
void CacheCodeIfValid(const Pvp::Player& player);
// The leagues, friend counters, clan and 2v2 season.
void CacheStandings(const Pvp::Player& player);
// Sends nothing while the linked account's id is a placeholder.
void LinkSocialAccount(int dataSyncType);
// Empty, or what the saved game reads while nothing is linked.
bool IsPlaceholderSocialId(std::string_view id);
void SwitchDebugOn();
// A refusal that leaves the player where he was, told in the server's words as a toast: without them no
// screen would say why.
void TellRefusal(const SCMessage& answer);

}  // namespace Login
}  // namespace korvane
