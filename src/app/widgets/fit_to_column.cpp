#include "core/prelude.h"
#include "engine/content/schema.h"
#include "engine/ui/layout.h"
#include "engine/ui/widget.h"

namespace korvane {

// Keeps a window as high as the column that hangs from its top, for popups whose rows come and go.
class FitToColumn : public Component {
 public:
  static void Describe(Schema<FitToColumn>& s) {
    s.Base<Component>().Fields(FIELD(column).Required(), FIELD(margins));
  }

  void OnLateFrame() override {
    column->Refresh();
    float bottom = 0;
    for (const Ref<Object>& row : column->object->Children()) {
      if (row->IsActiveSelf()) bottom = row->LocalPosition().y + row->GetComponent<Widget>()->Area().min.y;
    }
    GetComponent<Widget>()->SetHeight(margins - bottom);
  }

 private:
  // Its pivot is at its top, and each of its rows is a widget.
  Ref<Table> column;
  // Above and below the column, together.
  float margins = 0;
};
REGISTER_COMPONENT(FitToColumn);

}  // namespace korvane
