/*
 * Gives the rest of the game one static interface to the player's online data, whichever place
 * holds it. Some values are kept in storage through the save and storage layers, and others live
 * in the run's online state, from which the plain getters read directly. Lists of numbers are
 * stored as JSON text and parsed again at each read. Several setters store first and then raise an
 * event, so that listeners read the new value. Two methods clear data: one wipes the whole value
 * store apart from a chosen few entries, the other removes only what ties the game to an account.
 */
#include "online/cache_pvp.h"

#include <utility>

#include "core/analytics/firebase_logger.h"
#include "core/prelude.h"
#include "core/save/player_code.h"
#include "core/save/server_clock.h"
#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "engine/storage/storage.h"
#include "online/state/online_state.h"
#include "services/platform.h"

namespace korvane {
namespace {

const save::StoredText kCountry = save::Text("pvp_country");
const save::StoredInt kMedal = save::Int("medal_shop_clan");
// Kept as text because the value is 64 bits wide; the default "0" makes a value never set parse as
// zero.
const save::StoredText kEndlessValue = save::Text("endless_value", "0");
const save::StoredInt kNewMailNumber = save::Int("new_mail_number_vellqo");
const save::StoredInt kNewMailNumberForce = save::Int("new_mail_number_force_vellqo");
const save::StoredText kAccountRequest = save::Secret("pvp_account_request");

// What the server tells a connection, some of it before the login that may take its copy of the saved game
// and wipe this one: the stakes, prices and features that it offers, and the shop's order. It comes again
// only with the next connection: without it the game would offer what the server does not.
constexpr std::string_view kServerConfigKeys[] = {"sirializable_scconfig_key",
                                                  "sirializable_sc_version_config_key",
                                                  "gold_bet_json_vellqo",
                                                  "gold_bet_2vs2_json_vellqo",
                                                  "asset_bundle_url",
                                                  "order_shop_gold",
                                                  "order_shop_gem",
                                                  "promotion_shop_gold",
                                                  "promotion_shop_gem"};

// All or nothing: text that is not JSON, a value that is not a list, or a single entry that is no
// integer or does not fit an int gives nullopt. So "[1,3000000000]" is refused whole, while "[]"
// is a valid empty list.
std::optional<std::vector<int>> ParseNumbers(std::string_view json) {
  const std::optional<Value> list = ParseJson(json);
  if (!list || !list->IsList()) return std::nullopt;
  std::vector<int> numbers;
  for (const Value& item : list->Items()) {
    if (!item.IsInt() || !std::in_range<int>(item.AsInt())) return std::nullopt;
    numbers.push_back(static_cast<int>(item.AsInt()));
  }
  return numbers;
}

std::vector<int> ReadNumbers(std::string_view json, std::string_view fallbackJson) {
  if (const auto numbers = ParseNumbers(json)) return *numbers;
  Log::Warning("A stored list of numbers is unreadable: {}", json);
  // The fallback must itself be a readable list, since value() throws if it is not.
  return ParseNumbers(fallbackJson).value();
}

std::string WriteNumbers(const std::vector<int>& numbers) {
  return WriteJson(Value::List(numbers.begin(), numbers.end()));
}

}  // namespace

std::string CachePvp::Code() {
  return save::PlayerCode();
}

// Analytics gets the code at the same time, so that both name the same player.
void CachePvp::SetCode(std::string_view code) {
  save::SetPlayerCode(code);
  KorvaneFirebaseLogger::SetUserID(code);
}

std::string CachePvp::Country() {
  return kCountry.Get();
}

void CachePvp::SetCountry(std::string_view country) {
  kCountry.Set(country);
  // Raises the same event as a loaded profile, so its listeners, the VIP congratulation among
  // them, refresh on a new country too.
  Online().account.session.loadedProfile.Raise();
}

std::string CachePvp::AccountRequestId() {
  // The id is made at the first request and then kept, so repeated calls return the same one until
  // ForgetAccountRequestId removes it.
  if (kAccountRequest.Get().empty()) kAccountRequest.Set(services::NewUniqueId());
  return kAccountRequest.Get();
}

void CachePvp::ForgetAccountRequestId() {
  kAccountRequest.Delete();
}

// Copies what must outlive the wipe, wipes, then writes the copies back. An entry that must
// survive has to be in one of the two key lists or be saved by hand, as the sequence is.
void CachePvp::ClearPlayerPref() {
  const int kept = sequence();
  engine::KeyValueStore& values = Storage::Values();
  std::vector<std::pair<std::string_view, std::string>> config;
  for (const std::string_view key : kServerConfigKeys) {
    // The text is copied here because the pointer leads to the store's value, which DeleteAll
    // removes. A key that is absent is skipped, so it stays absent rather than coming back empty.
    if (const std::string* text = values.FindString(key)) config.emplace_back(key, *text);
  }
  // These go through the same list as the server's configuration, and so are written back in the
  // same loop.
  for (const std::string_view key : {kHeldNoticesKey, kHeldLinkOfferKey, kOthersLinkOffersKey}) {
    if (const std::string* text = values.FindString(key)) config.emplace_back(key, *text);
  }
  values.DeleteAll();
  for (const auto& [key, text] : config) {
    values.SetString(key, text);
  }
  // The token is in the secret store, which DeleteAll on the values does not reach, so it is
  // deleted by itself.
  Storage::Secrets().DeleteKey(TOKEN_PLAYERPREFS_KEY);
  // Written last, after the wipe, with the number read at the top.
  SetSequence(kept);
}

// Unlike ClearPlayerPref, this deletes named entries only and leaves the other stored values as
// they are. The account request id goes too, so the next request gets a new one.
void CachePvp::ClearMultiplayerData() {
  Storage::Secrets().DeleteKey(TOKEN_PLAYERPREFS_KEY);
  ForgetAccountRequestId();
  save::ForgetPlayerCode();
  // The literal is wrapped so that the braced list has a single element type, which the loop
  // needs.
  for (const std::string_view key : {kNameKey, kFacebookIdKey, std::string_view("pvp_fbid_vip")})
    Storage::Values().DeleteKey(key);
}

int CachePvp::Medal() {
  return kMedal.Get();
}

void CachePvp::SetMedal(int medals) {
  // Stored before the event, whose listeners may read Medal again.
  kMedal.Set(medals);
  Online().account.session.medalsChanged.Raise();
}

std::int64_t CachePvp::EndlessValue() {
  const std::optional<std::int64_t> value = ParseInt64(kEndlessValue.Get());
  if (!value) Log::Warning("The stored endless value is unreadable");
  // Unreadable text counts as 0 after a warning. It is not overwritten, so the warning returns at
  // each read until a new value is set.
  return value.value_or(0);
}

void CachePvp::SetEndlessValue(std::int64_t value) {
  kEndlessValue.Set(std::to_string(value));
}

float CachePvp::GetWinrate() {
  return Pvp::WinRate(Win(), Lose());
}

std::string CachePvp::GetWinrateText() {
  return Pvp::WinRateText(Win(), Lose());
}

DateTime CachePvp::dateTime() {
  return ServerClock::Now();
}

std::string CachePvp::timeFromServer() {
  return ServerClock::Text();
}

void CachePvp::SetTimeFromServer(std::string_view time) {
  ServerClock::Set(time);
}

double CachePvp::LocalGMT() {
  return ServerClock::LocalGMT();
}

// Returns a fresh list parsed from the stored text, so changing it changes nothing stored;
// SetListGoldBet does that. Unreadable text falls back to kNoNumbers.
std::vector<int> CachePvp::listGoldBet() {
  return ReadNumbers(goldBetting(), kNoNumbers);
}

void CachePvp::SetListGoldBet(const std::vector<int>& bets) {
  SetGoldBetting(WriteNumbers(bets));
}

std::vector<int> CachePvp::listGoldBet2vs2() {
  return ReadNumbers(goldBetting2vs2(), kNoNumbers);
}

void CachePvp::SetListGoldBet2vs2(const std::vector<int>& bets) {
  SetGoldBetting2vs2(WriteNumbers(bets));
}

std::vector<int> CachePvp::listOrdersGold() {
  // The orders fall back to kPacksInOrder, where the stakes and promotions fall back to
  // kNoNumbers.
  return ReadNumbers(OrderShopGold(), kPacksInOrder);
}

void CachePvp::SetListOrdersGold(const std::vector<int>& packs) {
  SetOrderShopGold(WriteNumbers(packs));
}

std::vector<int> CachePvp::listOrdersGem() {
  return ReadNumbers(OrderShopGem(), kPacksInOrder);
}

void CachePvp::SetListOrdersGem(const std::vector<int>& packs) {
  SetOrderShopGem(WriteNumbers(packs));
}

std::vector<int> CachePvp::listPromotionsGold() {
  return ReadNumbers(PromotionShopGold(), kNoNumbers);
}

void CachePvp::SetListPromotionsGold(const std::vector<int>& packs) {
  SetPromotionShopGold(WriteNumbers(packs));
}

std::vector<int> CachePvp::listPromotionsGem() {
  return ReadNumbers(PromotionShopGem(), kNoNumbers);
}

void CachePvp::SetListPromotionsGem(const std::vector<int>& packs) {
  SetPromotionShopGem(WriteNumbers(packs));
}

int CachePvp::NewMailNumber() {
  return kNewMailNumber.Get();
}

void CachePvp::SetNewMailNumber(int count) {
  kNewMailNumber.Set(count);
  // Both mail counters raise this one event, so a listener cannot tell from it which of them
  // changed.
  Online().mail.countChanged.Raise();
}

int CachePvp::NewMailNumberForce() {
  return kNewMailNumberForce.Get();
}

void CachePvp::SetNewMailNumberForce(int count) {
  kNewMailNumberForce.Set(count);
  Online().mail.countChanged.Raise();
}

// From here on the getters pass on the run's state: Online() for what belongs to the account,
// co-op, clan and clan war, and Online::Picks() for the rest.
bool CachePvp::isConnectServer() {
  return Online().account.isConnectServer;
}

bool CachePvp::isForceUpdate() {
  return Online::Picks().isForceUpdate;
}

bool CachePvp::needSync() {
  return Online().account.needSync;
}

// Returns a reference to the state's own pointer, so a later change of the state shows through it.
// Copy the pointer to keep this user beyond such a change.
const std::shared_ptr<FBUser>& CachePvp::facebookUser() {
  return Online().account.facebookUser;
}

const std::string& CachePvp::idsFacebook() {
  return Online().account.idsFacebook;
}

int CachePvp::typePVP() {
  return Online::Picks().typePVP;
}

int CachePvp::myIndex() {
  return Online().coop.myIndex;
}

const std::shared_ptr<Pvp::Player>& CachePvp::MyTeamate() {
  return Online().coop.MyTeamate;
}

int CachePvp::LoadLiveScore() {
  return Online::Picks().LoadLiveScore;
}

bool CachePvp::LoadMegaRank() {
  return Online::Picks().LoadMegaRank;
}

int CachePvp::TypeMemberClan() {
  return Online().clan.TypeMemberClan;
}

std::int64_t CachePvp::clanId() {
  return Online().clan.clanId;
}

const std::shared_ptr<SCMyClan>& CachePvp::scMyClan() {
  return Online().clan.scMyClan;
}

const std::shared_ptr<ClanInfo>& CachePvp::clanInfo() {
  return Online().clan.clanInfo;
}

const std::vector<std::int64_t>& CachePvp::listClanIdRequest() {
  return Online().clan.listClanIdRequest;
}

const std::vector<std::shared_ptr<ShopItem>>& CachePvp::listShopItem() {
  return Online().clan.listShopItem;
}

const std::shared_ptr<Pvp::Player>& CachePvp::memberPlayer() {
  return Online::Picks().memberPlayer;
}

int CachePvp::typeActionMemberClan() {
  return Online::Picks().typeActionMemberClan;
}

int CachePvp::topChat() {
  return Online::Picks().topChat;
}

int CachePvp::bottomChat() {
  return Online::Picks().bottomChat;
}

const std::shared_ptr<SCClanWarInfo>& CachePvp::clanwarInfo() {
  return Online().clanWar.clanwarInfo;
}

bool CachePvp::winCollection() {
  return Online::Picks().winCollection;
}

bool CachePvp::isUseRuneClanWar() {
  return Online::Picks().isUseRuneClanWar;
}

const std::string& CachePvp::runeClanWarUse() {
  return Online::Picks().runeClanWarUse;
}

// Writes straight into the run's picks: unlike the setters above, it neither stores the value nor
// raises an event.
void CachePvp::SetUseRune(std::string_view rune) {
  Online::Picks().runeClanWarUse = rune;
}

}  // namespace korvane
