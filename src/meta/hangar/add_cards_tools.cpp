// A developer's aid that sets card counts without telling the server. Only test fixtures carry it.
#include "core/device_types.h"
#include "core/prelude.h"
#include "core/save/sorn_cache_game.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"

namespace korvane {
namespace {

// Passes both numbers on as they stand; nothing here reads the count already held, so despite the
// callers' names a 5 is handed over as 5 and not as five more. The specific count goes to the one
// device, the general count to its whole kind.
void SetCards(Device device, int specific, int general) {
  SornCacheGame::SetDeviceCardsVellQO(device, specific);
  SornCacheGame::SetGeneralCardsVellQO(device.kind, general);
}

// The fields are the input and the three Add operations read them at the moment they run. A count
// left at 0 is passed on as 0, not skipped.
class AddCardsTools : public Component {
 public:
  static void Describe(Schema<AddCardsTools>& s) {
    s.Base<Component>().Fields(FIELD(aircraftType), FIELD(specificAircraftCards), FIELD(generalAircraftCards),
                               FIELD(wingmanType), FIELD(specificWingmanCards), FIELD(generalWingmanCards),
                               FIELD(wingType), FIELD(specificWingCards), FIELD(generalWingCards));
    s.Operations(OP(AddAircraftCards), OP(AddWingmanCards), OP(AddWingCards), OP(TestLog));
  }

  // The type enum turns into a Device here, whose kind then picks the pool for the general cards.
  void AddAircraftCards() { SetCards(aircraftType, specificAircraftCards, generalAircraftCards); }
  void AddWingmanCards() { SetCards(wingmanType, specificWingmanCards, generalWingmanCards); }
  void AddWingCards() { SetCards(wingType, specificWingCards, generalWingCards); }

  // Only logs, one debug line for each aircraft.
  void TestLog() {
    for (const Device ship : Device::All(DeviceKind::Aircraft))
      Log::Debug("{} {}", ship.Name(), ship.type);
  }

 private:
  AircraftTypeEnum aircraftType = AircraftTypeEnum::BataFD;
  int specificAircraftCards = 0;
  int generalAircraftCards = 0;
  WingmanTypeEnum wingmanType = WingmanTypeEnum::GatlingGun;
  int specificWingmanCards = 0;
  int generalWingmanCards = 0;
  WingTypeEnum wingType = WingTypeEnum::WingOfJustice;
  int specificWingCards = 0;
  int generalWingCards = 0;
};
REGISTER_COMPONENT(AddCardsTools);

}  // namespace
}  // namespace korvane
