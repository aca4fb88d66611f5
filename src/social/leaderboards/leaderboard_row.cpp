/*
 * Turns one player's record into a leaderboard row that the recycling list hands out again and
 * again. Every bind runs SetData, which picks the campaign, 1v1 or 2v2 panel from the league on
 * screen but fills the labels of all three, so nothing of the row's former player is left behind.
 * The list sets its own pointer and the row's position before that call, and presses travel back
 * to it with that position. The entrance animation is started separately by the list after
 * binding, and a profile picture that was not at hand is filled in later, when a message says that
 * avatars have changed.
 */
#include "social/leaderboards/leaderboard_row.h"

#include "app/popups/popup_manager.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "engine/base/strings.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/text/utf8.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/pvp_rank.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "online/state/player.h"
#include "social/avatars/cache_avatar_manager.h"
#include "social/leaderboards/leaderboard_list.h"

namespace korvane {
namespace {

constexpr char PVP_TOP_SPRITE_NAME[] = "PVP_top{}_frame";
constexpr char PVP_YOU_SPRITE_NAME[] = "player_BG_onleaderboad_you";
constexpr char PVP_OTHER_SPRITE_NAME[] = "player_BG_onleaderboad";
constexpr char MEDAL_ENABLE_SPRITE[] = "PVP_rank_medal_1";
constexpr char MEDAL_DISABLE_SPRITE[] = "PVP_rank_medal_0";
constexpr char kUnknownFlag[] = "unknown_flag";
constexpr char kDefaultAvatar[] = "avatar_default";

constexpr Color kNameClanColor{0.537f, 0.537f, 0.537f, 1};
// From VIP 15, 10 and 7 on: the name's colour and outline, and the frame.
struct VipLook {
  int from;
  Color name;
  Color outline;
  const char* frame;
};
// Must stay sorted from the highest level down, because VipLookOf takes the first entry that the
// level reaches. VIP 12 fails 15 and stops at 10, so it gets PVP_avtframe2; with 7 in front, VIP
// 15 would get the lowest look.
constexpr VipLook kVipLooks[] = {
    {15, {0.945f, 0.792f, 0.066f, 1}, {0.717f, 0.259f, 0, 1}, "PVP_avtframe3"},
    {10, {0.396f, 0.992f, 1, 1}, {0.082f, 0.372f, 0.96f, 1}, "PVP_avtframe2"},
    {7, {0.709f, 0.631f, 0.478f, 1}, {0.423f, 0.141f, 0.09f, 1}, "PVP_avtframe1"},
};

// Each row starts 0.1 s after the one above it. With the list's limit of 16 sliding rows, the last
// starts at 1.5 s and is fully faded in at 2 s.
constexpr float kSlideFrom = -150;
constexpr float kSlideSeconds = 0.3f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kDelayPerRow = 0.1f;

// Null below VIP 7: SetData then hides the frame and NameLook falls back to plain white.
const VipLook* VipLookOf(int vip) {
  for (const VipLook& look : kVipLooks) {
    if (vip >= look.from) return &look;
  }
  return nullptr;
}

// The league's number, or 0 for a code that is not a league: "unknown", with the sprite PVP_rank_0.
int RankOf(const std::optional<Pvp::PlayerLevel>& level) {
  if (!level) return 0;
  const auto found = CachePvp::dictionaryRank.find(level->code);
  return found == CachePvp::dictionaryRank.end() ? 0 : found->second;
}

std::string Captioned(std::string_view term, std::string_view value) {
  return Localize(term) + ": " + std::string(value);
}

// Its own term, not the word for a win, which reads as one won match in Spanish.
std::string WinRate(const std::string& percent) {
  return Localize("win_rate_short", {{"percent_number", percent}});
}

// The mega tournament wins over the chosen league family: while LoadMegaRank is set, rows use the
// 1v1 panel even if typeRank says Coop.
bool IsPvpFamily() {
  return PopupManager::Instance()->typeRank == PopupManager::RankFamily::Pvp || Online::Picks().LoadMegaRank;
}

}  // namespace

// The numbered ranges belong to names that are put together at run time, so they have to grow with
// them. The VIP icons count from 0: Icon__VIP_14 belongs to VIP 15.
USES_ASSETS("sprite", "PVP_top{1..3}_frame", PVP_YOU_SPRITE_NAME, PVP_OTHER_SPRITE_NAME, MEDAL_ENABLE_SPRITE,
            MEDAL_DISABLE_SPRITE, "PVP_avtframe{1..3}", "Icon__VIP_{0..14}", "PVP_rank_{0..8}",
            "status_online", "status_offline", kUnknownFlag, kDefaultAvatar);
USES_ASSETS("term", "elo_key", "win_rate_short", "season_score", "level", "star", "id_key");

// sMedals alone may be left empty, since ShowLeague loops over however many there are; the other
// widgets are used without a null check.
void InfiniteItemBehavior::Describe(Schema<InfiniteItemBehavior>& s) {
  s.Base<Component>().Fields(
      FIELD(sFrameVip).Required(), FIELD(lNumber).Required(), FIELD(sBigFrame).Required(),
      FIELD(sSmallFrame).Required(), FIELD(sAvatar).Required(), FIELD(sStatusOffline).Required(),
      FIELD(sVipIcon).Required(), FIELD(sVipIconPVP).Required(), FIELD(sVipIcon2v2).Required(),
      FIELD(backgroundSprite).Required(), FIELD(item).Required(), FIELD(lName).Required(),
      FIELD(lNameClan).Required(), FIELD(lLevel).Required(), FIELD(lStars).Required(),
      FIELD(sFlag).Required(), FIELD(itemPVP).Required(), FIELD(sFlagPVP).Required(),
      FIELD(lNamePVP).Required(), FIELD(lNameClanPVP).Required(), FIELD(lElo).Required(),
      FIELD(lWinrate).Required(), FIELD(lMedalRank).Required(), FIELD(sMedalRank).Required(), FIELD(sMedals),
      FIELD(item2v2).Required(), FIELD(sFlag2v2).Required(), FIELD(lName2v2).Required(),
      FIELD(lNameClan2v2).Required(), FIELD(lSeasonScore).Required(), FIELD(lWinrate2v2).Required(),
      FIELD(sMedalRank2v2).Required(), FIELD(lMedalRank2v2).Required());
  s.Operations(OP(OnClick), OP(OnPress), OP(OnRelease));
}
REGISTER_COMPONENT(InfiniteItemBehavior);
void InfiniteItemBehavior::OnCreated() {
  Messages::Subscribe(this, EventName::LoadProfile::RefreshAvatar, [this] { OnRefreshAvatar(); });
}

// Hands over the list position, headers included, and the list converts it to a record. With a
// header at position 0, the first player's row sends 1 and opens record 0. A row that was never
// bound has no list and ignores the press.
void InfiniteItemBehavior::OnClick() {
  if (listPopulator) listPopulator->itemClicked(itemDataIndex);
}

void InfiniteItemBehavior::OnPress() {
  if (listPopulator) listPopulator->itemIsPressed(itemDataIndex, true);
}

void InfiniteItemBehavior::OnRelease() {
  if (listPopulator) listPopulator->itemIsPressed(itemDataIndex, false);
}

void InfiniteItemBehavior::SetData(const Pvp::Player& player) {
  const bool isPvpFamily = IsPvpFamily();
  const PopupManager::RankFamily kind = PopupManager::Instance()->typeRank;
  // Exactly one of the three panels ends up active; the 1v1 test comes first and shuts out the
  // other two.
  itemPVP->SetActive(isPvpFamily);
  item->SetActive(!isPvpFamily && kind != PopupManager::RankFamily::Coop);
  item2v2->SetActive(!isPvpFamily && kind == PopupManager::RankFamily::Coop);

  // Has to be set before ShowName, whose colours come from m_vip through NameLook.
  m_vip = CachePvp::GetVipFromVipPoint(player.vip);
  const std::string vipIcon = m_vip > 0 ? fmt::format("Icon__VIP_{}", m_vip - 1) : "";
  for (const Ref<Image>& icon : {sVipIcon, sVipIconPVP, sVipIcon2v2}) {
    icon->object->SetActive(m_vip > 0);
    icon->SetSprite(vipIcon);
  }
  const VipLook* look = VipLookOf(m_vip);
  sFrameVip->object->SetActive(look != nullptr);
  sFrameVip->SetSprite(look ? look->frame : "");

  // A row may be reused in the middle of its entrance. Its tweens are stopped first, or they would
  // go on moving and fading the new player's row; then x and alpha are put at their end values.
  // The height is kept.
  slide.Kill();
  fade.Kill();
  object->SetLocalPosition2D({0, object->LocalPosition().y});
  Paint(1);

  ShowLeague(player, isPvpFamily);
  ShowSeason(player);
  sStatusOffline->SetSprite(player.offline ? "status_offline" : "status_online");
  ShowPlace(player.ranking);
  ShowName(player);

  const std::string clan = player.playerClan ? player.playerClan->name : "";
  const float clanHeight = clan.empty() ? 16 : 28;
  for (const Ref<Label>& label : {lNameClan, lNameClanPVP, lNameClan2v2}) {
    label->SetForeignText(clan);
    label->object->SetLocalPosition2D({label->object->LocalPosition().x, clanHeight});
  }
  ShowProgress(player);
  const std::string flag = player.country.empty() ? kUnknownFlag : Utf8Lower(player.country);
  for (const Ref<Image>& image : {sFlag, sFlagPVP, sFlag2v2})
    image->SetForeignSprite(flag, kUnknownFlag);
}

// A player without a level in this league is shown with 0 elo and rank 0. In the mega tournament
// the level comes from its own field, and the win rate, the league's title and its sprite are not
// shown.
void InfiniteItemBehavior::ShowLeague(const Pvp::Player& player, bool isPvpFamily) {
  const std::optional<Pvp::PlayerLevel>& level =
      Online::Picks().LoadMegaRank ? player.megaPlayerLevel : player.playerLevel;
  const Pvp::PlayerLevel shown = level.value_or(Pvp::PlayerLevel{.code = "", .elo = 0});
  const int rank = RankOf(level);
  lElo->SetText(Captioned("elo_key", GameContext::FormatNumber(shown.elo)));
  lMedalRank->SetText(PvpRank::MedalText(rank, shown.name));
  lWinrate->SetText(Online::Picks().LoadMegaRank ? "" : WinRate(player.GetWinrateText()));

  // The league decides how many medal slots are visible, and the medals won light them from the
  // left. SILVER with 2 medals shows two lit, two unlit and hides the fifth. No level at all
  // counts as 5 slots.
  const size_t slots = shown.code == "BRONZE" ? 3 : shown.code == "SILVER" ? 4 : 5;
  for (size_t at = 0; at < sMedals.size(); ++at) {
    sMedals[at]->object->SetActive(at < slots);
    sMedals[at]->SetSprite(static_cast<int>(at) < shown.medal ? MEDAL_ENABLE_SPRITE : MEDAL_DISABLE_SPRITE);
  }
  sMedalRank->SetSprite(fmt::format("PVP_rank_{}", rank));
  sMedalRank->SetEnabled(!Online::Picks().LoadMegaRank);
  lMedalRank->SetEnabled(!Online::Picks().LoadMegaRank);
}

// Without season data the labels are emptied, so that a reused row shows nobody else's figures.
void InfiniteItemBehavior::ShowSeason(const Pvp::Player& player) {
  if (!player.pvP2vs2SeasonData) {
    lSeasonScore->SetText("");
    lWinrate2v2->SetText("");
    lMedalRank2v2->SetText("");
    sMedalRank2v2->SetAlpha(0);
    return;
  }
  const Pvp::PvP2vs2SeasonData& season = *player.pvP2vs2SeasonData;
  lSeasonScore->SetText(Captioned("season_score", GameContext::FormatNumber(season.score)));
  lWinrate2v2->SetText(WinRate(player.GetWinrateText2v2()));
  const std::string title = CachePvp::MedalRank2v2Title(season.chestName);
  lMedalRank2v2->SetText(title);
  sMedalRank2v2->SetForeignSprite(CachePvp::GetSpriteNameChest(season.chestName));
  // Restores the alpha that an earlier player without season data may have set to 0 on this row.
  sMedalRank2v2->SetAlpha(title.empty() ? 0 : 1);
}

// Places 1 to 3 get the big frame with their own sprite, such as PVP_top2_frame for 2. Any other
// value, 0 included, shows the number in the small frame.
void InfiniteItemBehavior::ShowPlace(int ranking) {
  const bool isTop = ranking >= 1 && ranking <= 3;
  lNumber->object->SetActive(!isTop);
  lNumber->SetNumber(ranking);
  sBigFrame->object->SetActive(isTop);
  if (isTop) sBigFrame->SetSprite(fmt::format(PVP_TOP_SPRITE_NAME, ranking));
  sSmallFrame->object->SetActive(!isTop);
}

// The player's own row takes name and Facebook ID from CachePvp instead of the board's record. A
// blank name is replaced by the captioned player code, so that the row can still be told apart.
void InfiniteItemBehavior::ShowName(const Pvp::Player& player) {
  const bool isOwn = player.code == CachePvp::Code();
  backgroundSprite->SetSprite(isOwn ? PVP_YOU_SPRITE_NAME : PVP_OTHER_SPRITE_NAME);
  const std::string name = isOwn ? CachePvp::Name() : player.name;
  const std::string shown = IsBlank(name) ? Captioned("id_key", player.code) : Utf8Upper(name);
  const Named looks = NameLook();
  for (const Ref<Label>& label : {lName, lNamePVP, lName2v2}) {
    label->SetForeignText(shown);
    label->SetColor(looks.fill);
    label->outline = looks.outline;
  }

  // The default picture goes in first and stays if there is no ID, no avatar cache or no picture
  // yet. The ID is stored even when empty, so that OnRefreshAvatar cannot bring back the former
  // player's picture.
  sAvatar->SetSprite(kDefaultAvatar);
  facebookID = isOwn ? CachePvp::FacebookId() : player.facebookId;
  if (facebookID.empty()) return;
  const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
  if (const auto picture = cache ? cache->FindOrRequest(facebookID) : nullptr) sAvatar->SetPicture(picture);
}

void InfiniteItemBehavior::ShowProgress(const Pvp::Player& player) {
  const PvpUtil::ShownProgress progress = PvpUtil::Progress(player.levelValue);
  lLevel->SetText(Captioned("level", progress.levels));
  lStars->SetText(Captioned("star", progress.stars));
}

InfiniteItemBehavior::Named InfiniteItemBehavior::NameLook() const {
  const VipLook* look = VipLookOf(m_vip);
  if (!look) return {Color{1, 1, 1, 1}, std::nullopt};
  return {look->name, look->outline};
}

// The whole row fades through its own widget; the clan keeps its grey.
void InfiniteItemBehavior::Paint(float alpha) {
  // A row object without a widget of its own does not fade; it only slides.
  if (const Ref<Widget> root = GetComponent<Widget>()) root->SetAlpha(alpha);
  for (const Ref<Label>& label : {lNameClan, lNameClanPVP, lNameClan2v2})
    label->SetColor(kNameClanColor);
}

// The index counts the rows sliding in, not the records. The row is moved aside and made
// transparent at once, so that it stays hidden during its delay. Index 3 waits 0.3 s, reaches x 0
// at 0.6 s and ends its fade at 0.8 s; OutBack carries it slightly past 0 before it settles.
void InfiniteItemBehavior::TweenAppear(int index) {
  const float delay = index * kDelayPerRow;
  const float y = object->LocalPosition().y;
  object->SetLocalPosition2D({kSlideFrom, y});
  Paint(0);
  slide = Tweens::MoveLocalX(object, 0, kSlideSeconds).SetDelay(delay).SetEase(Ease::OutBack).InRealTime();
  fade = Tweens::Number(this, 0, 1, kFadeSeconds, [this](float alpha) { Paint(alpha); })
             .SetDelay(delay)
             .SetEase(Ease::OutBack)
             .InRealTime();
}

// The message does not say whose avatar came, so each row looks up its own ID and keeps its
// present picture when nothing is found.
void InfiniteItemBehavior::OnRefreshAvatar() {
  if (facebookID.empty()) return;
  const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
  if (const auto picture = cache ? cache->Find(facebookID) : nullptr) sAvatar->SetPicture(picture);
}

}  // namespace korvane
