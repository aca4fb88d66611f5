// What content may call on every component. It is described here, with the schema, since the scene that
// defines Component is below the content that describes it.
#include "engine/content/schema.h"

namespace engine {

// Every component has these, whether or not its description names Component as a base.
void Component::Describe(Schema<Component>& s) {
  s.Operations(OP(SetEnabled), OP(StopAllRoutines));
}

}  // namespace engine
