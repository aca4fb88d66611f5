// Two ways for a plane to lean into its sideways movement: by picking one of its ranked "right" animations
// (mirrored for the left) and a skin by rank, or through the float "PlaneState" of its animator.
#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/content/schema.h"
#include "kit/fu.h"
#include "kit/samples/plane_banking.h"

namespace korvane {

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

}  // namespace

void PlaneSpineCtrl::Describe(Schema<PlaneSpineCtrl>& s) {
  s.Base<Component>().Fields(FIELD(inclinationPerSpeed));
  s.Operations(OP(SetRank));
}

void PlaneSpineCtrl::SetRank(int value) {
  if (value < minRank || value > maxRank) {
    Log::Error("Máy bay hiện tại không có rank {}", value);
    value = std::clamp(value, minRank, maxRank);
  }
  rank = value;
  if (skeletonAnimation && !skins.empty()) skeletonAnimation->SetSkin(skins.at(rank - minRank));
}

void PlaneSpineCtrl::OnStarted() {
  oldPosX = object->Position().x;
  skeletonAnimation = object->GetComponent<Animator>();
  if (!skeletonAnimation) return Log::Error("{}: a leaning plane needs an animator", object->Path());
  for (const std::string& name : skeletonAnimation->StateNames()) {
    if (name == "idle") idle = name;
    if (StartsWithIgnoringCase(name, "right")) right.push_back(name);
  }
  std::ranges::sort(right);
  right.insert(right.begin(), idle);
  for (const std::string& name : skeletonAnimation->SkinNames())
    if (StartsWithIgnoringCase(name, "E")) skins.push_back(name);
  std::ranges::sort(skins);
  if (!skins.empty()) {
    minRank = std::atoi(skins.front().c_str() + 1);
    maxRank = minRank + static_cast<int>(skins.size()) - 1;
    rank = minRank;
  }
}

void PlaneSpineCtrl::OnFrame() {
  if (!skeletonAnimation || Time::Delta() <= 0) return;
  const float x = object->Position().x;
  const float dx = x - oldPosX;
  oldPosX = x;
  if (std::abs(dx) > 0.01f) {
    float add = dx / Time::Delta() * inclinationPerSpeed * 0.01f;
    // The lean reverses faster than it builds.
    if (dx * inclination < 0) add *= 5;
    inclination += add;
  } else {
    inclination = Fu::GoTo0(inclination, inclinationPerSpeed * 0.15f);
  }
  const float most = static_cast<float>(right.size()) - 1;
  const int index = static_cast<int>(std::nearbyint(std::clamp(std::abs(inclination), 0.f, most)));
  const Vec3 scale = object->LocalScale();
  object->SetLocalScale({inclination < 0 ? -std::abs(scale.x) : std::abs(scale.x), scale.y, scale.z});
  // Played afresh only when it changes, so that a held lean keeps moving.
  if (right.at(index) != shown) skeletonAnimation->Play(shown = right.at(index));
}

REGISTER_COMPONENT(PlaneSpineCtrl);

// A state behaviour: the state's blend follows the float "PlaneState", from -1 (left) to 1 (right).
class PlaneState : public StateBehaviour {
 public:
  static void Describe(Schema<PlaneState>& s) {
    s.Base<Component>().Fields(FIELD(inclinationPerSpeed), FIELD(goTo0Speed), FIELD(minSpeed));
  }

  void OnStateEnter(Animator& animator) override { oldPosX = animator.object->Position().x; }

  void OnStateUpdate(Animator& animator) override {
    if (Time::Delta() <= 0) return;
    const float x = animator.object->Position().x;
    const float dx = x - oldPosX;
    oldPosX = x;
    const float v = dx / Time::Delta();
    float p = animator.GetFloat("PlaneState");
    if (std::abs(v) > minSpeed) {
      p += v * inclinationPerSpeed * (dx * p < 0 ? 5 : 1);
    } else {
      p = FuCore::GoTo0(p, inclinationPerSpeed * goTo0Speed);
    }
    animator.SetFloat("PlaneState", std::clamp(p, -1.f, 1.f));
  }

 private:
  float oldPosX = 0;
  float inclinationPerSpeed = 0.008f;
  float goTo0Speed = 15;
  float minSpeed = 0.01f;
};
REGISTER_COMPONENT(PlaneState);

}  // namespace korvane
