// A user of the social network, in the form in which it answers queries.
#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"

namespace korvane {

struct FBUser {
  struct PictureData {
    int height = 0;
    int width = 0;
    std::string url;
    static void Describe(Schema<PictureData>& s);
  };

  struct Picture {
    PictureData data;
    static void Describe(Schema<Picture>& s);
  };

  struct Friend {
    std::string name;
    std::string id;
    static void Describe(Schema<Friend>& s);
  };

  // The first page of those who play the game too.
  struct Friends {
    std::vector<Friend> data;
    static void Describe(Schema<Friends>& s);
  };

  std::string id;
  std::string name;
  Picture picture;
  Friends friends;

  static void Describe(Schema<FBUser>& s);
};

}  // namespace korvane
