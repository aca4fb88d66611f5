/*
 * Runs the rating prompt as two panels, the question and the thanks, of which ShowThanks leaves
 * just one active. Both star buttons go through Rate, which marks the game rated before it logs
 * the stars; backing out marks nothing.
 */
#include "app/popup_rate.h"

#include "app/store_page.h"
#include "core/save/bounded_sum.h"
#include "core/save/sorn_cache_game.h"
#include "engine/content/schema.h"
#include "engine/time/calendar.h"
#include "online/cache_pvp.h"

namespace korvane {
namespace {

// The server only tells the best rating from all others.
constexpr int kLowRating = 1;
constexpr int kBestRating = 5;

}  // namespace

void PopupRate::Describe(Schema<PopupRate>& s) {
  s.Base<Component>().Fields(FIELD(question).Required(), FIELD(popupThanks).Required());
  s.Operations(OP(ShowPopupRate), OP(OnClick14Stars), OP(OnClick5Stars), OP(PressButtonBack),
               OP(ClosePopupThanks));
}
REGISTER_COMPONENT(PopupRate);

bool PopupRate::IsTheSameDay() {
  return Calendar::Now().Day() == SornCacheGame::GetLastDayRate();
}

void PopupRate::ShowPopupRate() {
  // Closing the thanks hides only the whole object, so without this reset the next prompt would
  // still have the thanks up.
  ShowThanks(false);
  SornCacheGame::SetLastDayRate();
  // Counts prompts shown, not answered: one left with the back button counts too.
  SornCacheGame::SetDayCountRate(BoundedSum(SornCacheGame::GetDayCountRate(), 1));
}

void PopupRate::OnClick14Stars() {
  Rate(kLowRating);
  // The popup stays open here until ClosePopupThanks hides it.
  ShowThanks(true);
}

void PopupRate::OnClick5Stars() {
  Rate(kBestRating);
  object->SetActive(false);
  OpenOwnStorePage();
}

void PopupRate::PressButtonBack() {
  object->SetActive(false);
}

void PopupRate::ClosePopupThanks() {
  object->SetActive(false);
}

void PopupRate::Rate(int stars) {
  MarkGameRated();
  CachePvp::LogStarRateToServer(stars);
}

void PopupRate::ShowThanks(bool isShown) {
  question->SetActive(!isShown);
  popupThanks->SetActive(isShown);
}

}  // namespace korvane
