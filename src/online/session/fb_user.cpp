/*
 * Lists the fields of FBUser and its nested types for the schema; the picture and the friends each
 * wrap their content in a `data` field, as the network's answers do.
 */
#include "online/session/fb_user.h"

#include "engine/content/schema.h"

namespace korvane {

void FBUser::PictureData::Describe(Schema<PictureData>& s) {
  s.Fields(FIELD(height), FIELD(width), FIELD(url));
}

void FBUser::Picture::Describe(Schema<Picture>& s) {
  s.Fields(FIELD(data));
}

void FBUser::Friend::Describe(Schema<Friend>& s) {
  s.Fields(FIELD(name), FIELD(id));
}

void FBUser::Friends::Describe(Schema<Friends>& s) {
  s.Fields(FIELD(data));
}

void FBUser::Describe(Schema<FBUser>& s) {
  s.Fields(FIELD(id), FIELD(name), FIELD(picture), FIELD(friends));
}

}  // namespace korvane
