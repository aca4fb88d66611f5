// Asks the player to rate the game. Five stars lead to the store; fewer are only thanked for.
#include "app/store_page.h"
#include "core/prelude.h"
#include "core/save/sorn_cache_game.h"
#include "engine/content/schema.h"
#include "online/cache_pvp.h"

namespace korvane {
namespace {

// The server only tells the best rating from all others.
constexpr int kLowRating = 1;
constexpr int kBestRating = 5;

class PopupRate : public Component {
 public:
  static void Describe(Schema<PopupRate>& s) {
    s.Base<Component>().Fields(FIELD(question).Required(), FIELD(popupThanks).Required());
    s.Operations(OP(ShowPopupRate), OP(OnClick14Stars), OP(OnClick5Stars), OP(PressButtonBack));
  }

  void ShowPopupRate() {
    ShowThanks(false);
    SornCacheGame::SetLastDayRate();
    SornCacheGame::SetDayCountRate(SornCacheGame::GetDayCountRate() + 1);
  }

  void OnClick14Stars() {
    Rate(kLowRating);
    ShowThanks(true);
  }

  void OnClick5Stars() {
    Rate(kBestRating);
    object->SetActive(false);
    OpenOwnStorePage();
  }

  void PressButtonBack() { object->SetActive(false); }

 private:
  static void Rate(int stars) {
    MarkGameRated();
    CachePvp::LogStarRateToServer(stars);
  }

  void ShowThanks(bool isShown) {
    question->SetActive(!isShown);
    popupThanks->SetActive(isShown);
  }

  Ref<Object> question;
  Ref<Object> popupThanks;
};
REGISTER_COMPONENT(PopupRate);

}  // namespace
}  // namespace korvane
