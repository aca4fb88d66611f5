// The live popups of one registry: at most one for each key, built from its template when it is first wanted,
// or before: readied as a scene loads, so that the frame that first shows it reads no file, builds nothing
// and draws no letter.
#pragma once

#include <map>
#include <string>

#include "app/popups/popup_key.h"

namespace korvane {

class PopupCache {
 public:
  // Empty where it was never built, or has been destroyed.
  Ref<Object> Find(PopupKey key) const;
  // Inactive, so that its first hooks already find it here. Empty for a key without a template, which is a
  // fault of the content.
  // A readied one, taken as it stands, if it is still alive under that parent.
  Ref<Object> Build(PopupKey key, const std::string& folder, Ref<Object> parent);
  // Builds it inactive, as Build would, with the letters of its texts and of the counts that they show, and
  // keeps it for Build. Its hooks wait for its first showing.
  void Ready(PopupKey key, const std::string& folder, Ref<Object> parent);

 private:
  std::map<std::string_view, Ref<Object>> popups;
  std::map<std::string_view, Ref<Object>> readied;
};

// Calls the described operation of that name on one of the object's components; its absence is a fault. An
// empty object is passed over.
void CallPopup(Ref<Object> popup, std::string_view operation);

bool IsHomeScene();

}  // namespace korvane
