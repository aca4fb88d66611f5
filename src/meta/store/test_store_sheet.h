// The desktop's stand-in for a store's payment sheet: it names the product and its list price, says that
// nothing is charged, and offers Buy and Cancel. It covers everything and outlives a change of scene.
#pragma once

#include "core/prelude.h"
#include "services/store.h"

namespace engine {
class Label;
}

namespace korvane {

class TestStoreSheet : public Component {
 public:
  static void Present(const services::Product& product, services::Store::Answer answer);
  static bool IsShowing();

  void OnClickBuy() { Close(true); }
  void OnClickCancel() { Close(false); }

  static void Describe(Schema<TestStoreSheet>& s);

 private:
  void Close(bool isConfirmed);

  Ref<Label> lProduct;
  Ref<Label> lPrice;
  services::Store::Answer answer;
};

}  // namespace korvane
