// The upload of the player's profile, which the session owns: answers and requests below the session ask for
// it here when they change what other players see of him.
#pragma once

#include <functional>
#include <string_view>

namespace korvane {

using ProfileUploader = std::function<void(std::string_view why, std::string_view where)>;

// Uploads the profile through what the session filled in; nothing before it has.
void UploadProfile(std::string_view why = "", std::string_view where = "");
// How UploadProfile uploads: the session fills it in at load.
bool UploadProfileWith(ProfileUploader upload);

}  // namespace korvane
