/*
 * Greys or restores all widgets under a button, including those hidden for now.
 */
#include "app/widgets/usable_look.h"

#include "engine/ui/widget.h"

namespace korvane {

void ShowUsable(Object& button, bool usable) {
  for (const Ref<Widget>& widget : button.GetComponentsInChildren<Widget>(Inactive::Include))
    widget->SetGreyed(!usable);
}

}  // namespace korvane
