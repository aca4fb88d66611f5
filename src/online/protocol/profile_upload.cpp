/*
 * Holds a single uploader, empty until UploadProfileWith sets it; setting another replaces it, and
 * UploadProfile calls whichever stands.
 */
#include "online/protocol/profile_upload.h"

namespace korvane {
namespace {

ProfileUploader& Uploader() {
  static ProfileUploader upload;
  return upload;
}

}  // namespace

void UploadProfile(std::string_view why, std::string_view where) {
  if (Uploader()) Uploader()(why, where);
}

bool UploadProfileWith(ProfileUploader upload) {
  Uploader() = std::move(upload);
  return true;
}

}  // namespace korvane
