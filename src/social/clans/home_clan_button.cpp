// The home screen's clan door shows while the server has clans on. It marks itself for the clan's master and
// vice masters while pilots wait for their answer to a join request, and on a weekend, the clan war's days,
// by the server's clock of the last clan answer.
#include <ctime>

#include "engine/content/schema.h"
#include "online/cache_pvp.h"
#include "online/protocol/clan_messages.h"
#include "online/protocol/config_messages.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "online/state/relogin.h"

namespace korvane {

class ButtonBottomLeftHomeClan : public Component {
 public:
  static void Describe(Schema<ButtonBottomLeftHomeClan>& s) {
    s.Base<Component>().Fields(FIELD(iconWarning).Required());
  }

  void OnCreated() override {
    Online().config.clientConfig.Add(this, [this](const SCClientConfig&) { RefreshUI(); });
    Online().clan.myClan.Add(this, [this](const SCMyClan&) { RefreshUI(); });
    // The requests' count changes with each that comes or goes, which no record of the clan follows.
    Online().clan.joinRequestsChanged.Add(this, [this](const SCClanMemberRequestChange&) { RefreshUI(); });
    RefreshUI();
    // Asked by itself, which no tap waits for: the button shows the clan when it comes. A home that opened
    // before the login asks at the login, and every later login asks again: requests that came while the
    // game was away were told to nobody.
    if (!Online().clan.scMyClan) Online::Act(this, CSMyClan{}, {});
    relogin.Reset();
    Online().account.changed.Add(this, [this] {
      if (relogin.Came()) Online::Act(this, CSMyClan{}, {});
    });
  }

  void OnDestroyed() override {
    Online().account.changed.Remove(this);
    Online().config.clientConfig.Remove(this);
    Online().clan.myClan.Remove(this);
    Online().clan.joinRequestsChanged.Remove(this);
  }

 private:
  // The door hides itself, but stays subscribed, so that it comes back with the server's word.
  void RefreshUI() {
    object->SetActive(CachePvp::sCClientConfig().turnOnTeam == 1);
    iconWarning->SetActive(false);
    if (!Online().clan.scMyClan) return;
    const time_t seconds = static_cast<time_t>(Online().clan.scMyClan->timeServer / 1000);
    std::tm day{};
    gmtime_r(&seconds, &day);
    const bool weekend = day.tm_wday == 0 || day.tm_wday == 6;
    const int role = Online().clan.TypeMemberClan;
    const bool leads = role == CachePvp::CLAN_MASTER || role == CachePvp::CLAN_VICE_MASTER;
    const bool asked = Online().clan.clanInfo && Online().clan.clanInfo->totalJoinRequest > 0;
    iconWarning->SetActive(leads && (weekend || asked));
  }

  Ref<Object> iconWarning;
  Relogin relogin;
};
REGISTER_COMPONENT(ButtonBottomLeftHomeClan);

}  // namespace korvane
