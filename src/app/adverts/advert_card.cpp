/*
 * Puts a card on screen in place of an advert, counts it down in real time and reports how it
 * ended. Present builds the card from its template and keeps it in a file-wide reference, which
 * IsShowing and, through it, the back key consult. In each late frame the card holds the time
 * scale at 0 and lowers its clock, until Close runs with true; Skip gets there early with false.
 * Close restores the time scale before it calls the callback that Present was given.
 */
#include "app/adverts/advert_card.h"

#include "core/back_key.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace korvane {
namespace {

constexpr char kTemplate[] = "app/advert_card";

Ref<AdvertCard> shown;

// Back does nothing while a card is up: the card closes itself.
const bool holdsTheBackKey = BackKey::HoldWhile(AdvertCard::IsShowing);

}  // namespace

USES_ASSETS("template", kTemplate);
USES_ASSETS("term", "advert_note_video", "advert_note_break");

void AdvertCard::Present(services::AdvertKind kind, services::Adverts::Close close) {
  const bool isVideo = kind == services::AdvertKind::RewardedVideo;
  shown = Instantiate(Template::Named(kTemplate))->GetComponent<AdvertCard>();
  shown->object->KeepAcrossScenes();
  shown->onClose = std::move(close);
  shown->length = shown->secondsLeft = isVideo ? shown->videoSeconds : shown->interstitialSeconds;
  shown->note->SetTerm(isVideo ? "advert_note_video" : "advert_note_break");
}

bool AdvertCard::IsShowing() {
  return bool(shown);
}

void AdvertCard::OnLateFrame() {
  HoldGameStill();
  // Real time, because the time scale is 0 while the card is up.
  secondsLeft -= Time::kRealDelta;
  // Rounded up: at 4.2 seconds left the label reads 5, and it reaches 0 only as the card closes.
  countdown->SetNumber(CeilToInt(secondsLeft));
  ring->SetFillAmount(secondsLeft / length);
  if (secondsLeft <= 0) Close(true);
}

// In every frame, because a scene that loads behind the card sets the scale anew.
void AdvertCard::HoldGameStill() {
  if (Time::Scale() == 0) return;
  heldTimeScale = Time::Scale();
  Time::SetScale(0);
}

void AdvertCard::Close(bool watchedToEnd) {
  // Empty if the scale was 0 all along, and then it stays 0.
  if (heldTimeScale) Time::SetScale(*heldTimeScale);
  object->SetActive(false);
  object->Destroy();
  onClose(watchedToEnd);
}

void AdvertCard::Describe(Schema<AdvertCard>& s) {
  s.Base<Component>().Fields(FIELD(videoSeconds), FIELD(interstitialSeconds), FIELD(countdown).Required(),
                             FIELD(note).Required(), FIELD(ring).Required());
  s.Operations(OP(Skip));
}
REGISTER_COMPONENT(AdvertCard);

}  // namespace korvane
