// A seasonal gift that a level's scene hands out when its content calls the draw: gold, power-ups, lives or
// skill items, by the chances set on the component.
#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "game/fight/hud/panel_ui_top.h"
#include "online/session/pvp_util.h"

namespace korvane {

class RandomGiftNoel : public Component {
 public:
  struct ListGiftNoel {
    static void Describe(Schema<ListGiftNoel>& s) {
      s.Fields(FIELD(rateGetGift), FIELD(nameGift), FIELD(numGift));
    }

    float rateGetGift = 0;
    std::string nameGift;
    int numGift = 0;
  };

  static void Describe(Schema<RandomGiftNoel>& s) {
    s.Base<Component>().Fields(FIELD(listGiftNoel));
    s.Operations(OP(RandomTypeGiftNoel));
  }

  // A draw from 0 to 99.9 against the running chances; one that reaches no entry gives the last gift again.
  void RandomTypeGiftNoel() {
    valueRamdomDropGift = static_cast<float>(Random::Range(0, 1000)) / 10;
    for (const ListGiftNoel& gift : listGiftNoel) {
      rateSock += gift.rateGetGift;
      if (valueRamdomDropGift <= rateSock && gift.rateGetGift != 0) {
        nameGiftGet = gift.nameGift;
        numGiftGet = gift.numGift;
        break;
      }
    }
    rateSock = 0;
    SetTypeGift();
  }

  const std::string& LastGift() const { return nameGiftGet; }

 private:
  void SetTypeGift() {
    if (nameGiftGet == "Gold") {
      if (const Ref<PanelUITop> hud = PanelUITop::Instance())
        hud->SetTextCoin(numGiftGet, /*isCacheInGame=*/false);
      return;
    }
    if (nameGiftGet == "Power-Up") {
      CacheGame::SetTotalItemPowerUp(BoundedSum(CacheGame::GetTotalItemPowerUp(), numGiftGet));
    } else if (nameGiftGet == "Life") {
      CacheGame::SetTotalItemLife(BoundedSum(CacheGame::GetTotalItemLife(), numGiftGet));
    } else if (nameGiftGet == "EMP") {
      CacheGame::SetTotalItemActiveSkill(BoundedSum(CacheGame::GetTotalItemActiveSkill(), numGiftGet));
    } else {
      return;
    }
    // An item that no small update carries, found where no upload can go: the next login uploads it.
    PvpUtil::CountUnreported();
  }

  std::vector<ListGiftNoel> listGiftNoel;
  std::string nameGiftGet = "Gold";
  int numGiftGet = 100;
  float valueRamdomDropGift = 0;
  float rateSock = 0;
};
REGISTER_COMPONENT(RandomGiftNoel);

}  // namespace korvane
