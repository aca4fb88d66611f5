/*
 * Loads components from YAML templates and plain structs from JSON, both through the fields that
 * each type lists in its Describe. The template tests build on one fixture: they override it,
 * instantiate it twice to show that copies are independent, and add one faulty line at a time to
 * check the reported message. The JSON tests write a struct, read one back, and cover input that
 * must be refused as a whole.
 */
#include <gmock/gmock.h>

#include "engine/content/assets.h"
#include "engine/content/event_list.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using testing::HasSubstr;

NAMED_ENUM(Stance, Idle = 1, Alert);

// The two optional fields differ when empty: the text is written as null, while the list is left
// out.
struct Volley {
  int shots = 1;
  float pause = 0;
  std::optional<std::string> note;
  std::optional<std::vector<int64_t>> seeds;

  static void Describe(Schema<Volley>& s) { s.Fields(FIELD(shots), FIELD(pause), FIELD(note), FIELD(seeds)); }
};

// Has one field of each kind that content can fill: number, enum, sprite, object reference, lists,
// template and events. Aim is listed as an operation so that an event in YAML can call it by name.
class TestTurret : public Component {
 public:
  void Aim(int degrees) { aim = degrees; }

  static void Describe(Schema<TestTurret>& s) {
    s.Fields(FIELD(range), FIELD(stance), FIELD(sprite), FIELD(muzzle).Required(), FIELD(barrels),
             FIELD(volleys), FIELD(shell), FIELD(onFire));
    s.Operations(OP(Aim));
  }

  float range = 0;
  int aim = 0;
  Stance stance = Stance::Idle;
  SpriteName sprite;
  Ref<Object> muzzle;
  std::vector<Ref<Object>> barrels;
  std::vector<std::shared_ptr<Volley>> volleys;
  Template shell;
  EventList onFire;
};
REGISTER_COMPONENT(TestTurret);

using Content = support::EngineTest;

TEST_F(Content, ATemplateInheritsTakesArgumentsAndRepeats) {
  const Ref<Object> object = Spawn(R"(
    extends: fixtures/content/turret
    with: {range: 7}
    remove: [barrels/Barrel1]
    TestTurret: {stance: Alert}
    children:
      Arm/muzzle: {tag: Tip})");
  const Ref<TestTurret> turret = object->GetComponent<TestTurret>();
  EXPECT_EQ(turret->range, 7);
  EXPECT_EQ(turret->stance, Stance::Alert);
  EXPECT_EQ(turret->muzzle->tag, "Tip");
  EXPECT_EQ(turret->muzzle->LocalPosition2D(), Vec2(0, 1));
  // With Barrel1 removed, three barrels remain and close the gap, so index 2 holds the one tagged
  // barrel4.
  ASSERT_EQ(turret->barrels.size(), 3u);
  EXPECT_EQ(turret->barrels[2]->tag, "barrel4");
  EXPECT_EQ(turret->barrels[2]->LocalPosition2D(), Vec2(1, -1));
  EXPECT_EQ(turret->volleys.at(0)->pause, 0.5f);
}

TEST_F(Content, ACloneSharesNothingWithItsTemplate) {
  const Template original = Template::Named("fixtures/content/turret");
  const Ref<TestTurret> first = Instantiate(original)->GetComponent<TestTurret>();
  first->volleys.at(1)->shots = 9;
  // Raising the event sets aim to 4 and switches off the muzzle. Both must happen to this copy
  // alone, so the second copy, made afterwards, still has aim 0 and an active muzzle.
  first->onFire.Raise();
  EXPECT_EQ(first->aim, 4);
  EXPECT_FALSE(first->muzzle->IsActiveSelf());

  const Ref<TestTurret> second = Instantiate(original)->GetComponent<TestTurret>();
  EXPECT_EQ(second->volleys.at(1)->shots, 5);
  EXPECT_EQ(second->aim, 0);
  EXPECT_TRUE(second->muzzle->IsActiveInScene());
}

TEST_F(Content, EachMistakeIsReportedWithItsLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"TestTurret: {rnage: 1}", "TestTurret has no field 'rnage'"},
      {"TestTurret: {range: far}", "expected a number"},
      {"TestTurret: {range: $reach}", "unknown parameter"},
      {"TestTurret: {stance: Asleep}", "'Asleep' is no Stance"},
      {"TestTurret: {sprite: nonesuch}", "unknown sprite 'nonesuch'"},
      {"TestTurret: {shell: nonesuch}", "unknown template 'nonesuch'"},
      {"TestTurret: {muzzle: Nozzle}", "no object 'Nozzle'"},
      {"TestTurret: {onFire: TestTurret.Amy}", "TestTurret has no operation 'Amy'"},
      {"TestTurret: {onFire: TestTurret.Aim}", "Aim takes an argument"},
      {"children: {Spare: {TestTurret: {}}}", "TestTurret needs its field 'muzzle'"},
      {"TestTuret: {}", "unknown component 'TestTuret'"},
      {"with: {reach: 1}", "tests/fixtures/content/turret.yaml:1 has no parameter 'reach'"},
      {"extends: again", "duplicate key 'extends'"},
  };
  for (const auto& [line, problem] : cases) {
    Guarded(nullptr, [&] { Spawn(std::string("extends: fixtures/content/turret\n") + line); });
    EXPECT_THAT(TakeFaults(), HasSubstr(std::string("test:2: ") + problem));
  }
}

TEST(Json, WritesFieldsInOrderAndReadsThemBackExactly) {
  EXPECT_EQ(ToJson(Volley{2, 0.1f}), R"({"shots":2,"pause":0.1,"note":null})");
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it survives only if read as an
  // integer. The text "2.5" becomes the int 2, the number 7 becomes the text "7", the unknown key
  // is ignored, and the missing pause keeps its default.
  const auto volley = FromJson<Volley>(R"({"seeds":[9007199254740993],"shots":"2.5","other":{},"note":7})");
  ASSERT_TRUE(volley);
  EXPECT_EQ(ToJson(*volley), R"({"shots":2,"pause":0.0,"note":"7","seeds":[9007199254740993]})");
}

TEST(Json, RefusesWhatDoesNotFit) {
  // Nesting this deep could exhaust the stack of a parser that recurses without a limit.
  const std::string tooDeep = R"({"x":)" + std::string(100000, '[');
  // 3000000000 is a valid number but exceeds an int.
  for (const std::string_view text : {R"({"shots":null})", R"({"shots":3000000000})", R"({"shots":"many"})",
                                      R"({"seeds":null})", R"({"seeds":1})", "[]", "{", tooDeep.c_str()}) {
    EXPECT_FALSE(FromJson<Volley>(text)) << text.substr(0, 40);
  }
}

}  // namespace
}  // namespace engine
