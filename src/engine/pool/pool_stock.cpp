#include "engine/content/schema.h"
#include "engine/pool/pool.h"

namespace engine {
namespace {

// Fills the pool that its object is named after, so that the first volley or explosion costs no frame.
class PoolStock : public Component {
 public:
  void OnStarted() override {
    for (const auto& [original, count] : stock)
      Pool::Named(object->name).Preload(original, count);
  }

  static void Describe(Schema<PoolStock>& s) { s.Base<Component>().Fields(FIELD(stock)); }

 private:
  OrderedMap<Template, int> stock;
};

REGISTER_COMPONENT(PoolStock);

}  // namespace
}  // namespace engine
