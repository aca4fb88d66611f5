// Shows what the operator pushes.
#include "core/not_built.h"
#include "engine/scene/scenes.h"
#include "online/protocol/notice_messages.h"

namespace korvane {

void SCToastMessage::OnData() {
  NotBuilt("toast");
}

void SCSpeaker::OnData() {
  if (status == SUCCESS) NotBuilt("running text");
}

void SCNotifyMessage::OnData() {
  const std::string& scene = Scenes::Current();
  if (scene == "Home" || scene == "SelectLevel" || scene == "PVPMain") NotBuilt("notice popup");
}

}  // namespace korvane
