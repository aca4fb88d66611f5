// Settings of the kit's sample multiplayer client. The game's own session does not use them.
#pragma once

namespace korvane::Pvp::Const {

inline constexpr char defaultURI[] = "http://127.0.0.1:7350";
inline constexpr char TOKEN_PLAYERPREFS_KEY[] = "MultiplayerToken";
inline constexpr char NAME_PLAYERPREFS_KEY[] = "MultiplayerName";
inline constexpr char USE_FB_PLAYERPREFS_KEY[] = "MultiplayerUseFB";
inline constexpr char DEFAULT_NAME[] = "User";

}  // namespace korvane::Pvp::Const
