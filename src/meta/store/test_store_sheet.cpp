/*
 * Shows one payment sheet at a time and reports the player's choice through the callback given to
 * Present. Buy and Cancel both end in Close, which takes the sheet away and answers true or false.
 */
#include "meta/store/test_store_sheet.h"

#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"
#include "engine/ui/label.h"
#include "meta/store/store_products.h"

namespace korvane {
namespace {

constexpr char kTemplate[] = "shop/test_store_sheet";

Ref<TestStoreSheet> shown;

}  // namespace

USES_ASSETS("template", kTemplate);

void TestStoreSheet::Present(const services::Product& product, services::Store::Answer answer) {
  // A store shows one sheet at a time: an earlier one is cancelled.
  if (shown) shown->Close(false);
  shown = Instantiate(Template::Named(kTemplate))->GetComponent<TestStoreSheet>();
  shown->object->KeepAcrossScenes();
  shown->answer = std::move(answer);
  shown->lProduct->SetText(StoreProductName(product.id));
  shown->lPrice->SetForeignText(product.priceText);
}

bool TestStoreSheet::IsShowing() {
  return bool(shown);
}

void TestStoreSheet::Close(bool isConfirmed) {
  SoundManager::PlayClickButton();
  object->SetActive(false);
  object->Destroy();
  // Present assigns the new sheet only after closing the earlier one, so shown is empty in
  // between.
  if (shown == this) shown = {};
  // The callback is moved out before it runs, so a second Close finds none and answers nothing. It
  // comes last, with shown already cleared, so it may present another sheet itself.
  if (const services::Store::Answer call = std::exchange(answer, {})) call(isConfirmed);
}

void TestStoreSheet::Describe(Schema<TestStoreSheet>& s) {
  s.Base<Component>().Fields(FIELD(lProduct).Required(), FIELD(lPrice).Required());
  s.Operations(OP(OnClickBuy), OP(OnClickCancel));
}
REGISTER_COMPONENT(TestStoreSheet);

}  // namespace korvane
