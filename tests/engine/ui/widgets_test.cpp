#include <gmock/gmock.h>

#include "engine/content/scenes.h"
#include "engine/input/input.h"
#include "engine/text/markup.h"
#include "engine/text/utf8.h"
#include "engine/text/wording.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/screen_reader.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class WidgetsTest : public support::EngineTest {
 protected:
  Ref<Object> Add(std::string_view yaml) {
    if (!root) root = Spawn("extends: ui/root");
    const Ref<Object> added = Spawn(yaml, root);
    StepSeconds(0.3f);
    return added;
  }

  Ref<Object> OpenControls() {
    LoadScene("Widgets");
    const Ref<Object> popup = Scenes::FindByName("UI Root")->Find("Controls");
    popup->SetActive(true);
    StepSeconds(0.3f);
    return popup;
  }

  void Tap(Vec2 point) {
    InputFeed::FingerDown(0, point);
    InputFeed::FingerUp(0, point);
    Step(3);
  }

  void Tap(Ref<Object> object) { Tap(ScreenReader::TapPoint(object).value()); }

  void Drag(Vec2 from, Vec2 by, int frames = 10) {
    InputFeed::FingerDown(0, from);
    for (int frame = 0; frame <= frames; ++frame) {
      InputFeed::FingerMove(0, from + by * (static_cast<float>(frame) / frames));
      Step();
    }
    InputFeed::FingerUp(0, from + by);
    Step();
  }

  void CountClicks(Ref<Object> button) {
    button->GetComponent<Button>()->onClick.Add(kNoOwner, [this] { ++clicks; });
  }

  Ref<Object> root;
  int clicks = 0;
};

TEST_F(WidgetsTest, AButtonClicksOnlyWhenTheFingerLiftsOnIt) {
  const Ref<Object> button = Add("{Image: {sprite: badge, size: 36}, Button: {}}");
  CountClicks(button);
  Tap(Vec2{42, -42});
  EXPECT_EQ(clicks, 1) << "small art still has room for a finger";

  Tap(Vec2{50, 0});
  Drag({0, 0}, {200, 0});
  InputFeed::FingerDown(0, {0, 0});
  InputFeed::CancelFingers();
  Step(3);
  button->GetComponent<Button>()->SetInteractable(false);
  Tap(Vec2{0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(PointerRouter::IsOverUi({0, 0}));
}

TEST_F(WidgetsTest, TwoFingersClickOnce) {
  CountClicks(Add("extends: ui/button"));
  for (const int finger : {0, 1})
    InputFeed::FingerDown(finger, {0, 0});
  for (const int finger : {0, 1})
    InputFeed::FingerUp(finger, {0, 0});
  Step(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, ThePopupOpenedLastCoversTheRestAndTheWorld) {
  const Ref<Object> inWorld = Spawn("{position: [3, -6], CircleCollider: {radius: 0.5}, Button: {}}");
  CountClicks(inWorld);
  Step();
  Tap(inWorld);
  EXPECT_EQ(clicks, 1);

  const Ref<Object> first = Add("extends: ui/popup");
  const Ref<Object> second = Add("extends: ui/popup");
  EXPECT_FALSE(ScreenReader::TapPoint(inWorld));
  EXPECT_FALSE(ScreenReader::TapPoint(first->Find("Window/Close")));

  first->SetActive(false);
  first->SetActive(true);
  StepSeconds(0.3f);
  Tap(first->Find("Window/Close"));
  EXPECT_FALSE(first->IsActiveSelf());
  EXPECT_TRUE(second->IsActiveSelf());
}

TEST_F(WidgetsTest, AListIsDraggedThroughItsButtonsAndClipsThem) {
  const Ref<Object> popup = OpenControls();
  const Ref<ScrollView> view = popup->FindDescendant("Rows")->GetComponent<ScrollView>();
  const Ref<Object> second = view->Content()->Find("Row2/Claim");
  const Ref<Object> last = view->Content()->Find("Row6/Claim");
  CountClicks(second);
  EXPECT_FALSE(ScreenReader::TapPoint(last));

  Drag(ScreenReader::TapPoint(second).value(), {0, 60});
  const float atRelease = view->Offset();
  StepSeconds(2);
  EXPECT_EQ(clicks, 0);
  EXPECT_GT(view->Offset(), atRelease + 40) << "it coasts";

  Drag(ScreenReader::TapPoint(view->object).value(), {0, 600});
  StepSeconds(2);
  EXPECT_NEAR(view->Offset(), view->MaxOffset(), 0.01) << "it springs back from past its end";
  EXPECT_TRUE(ScreenReader::TapPoint(last));

  InputFeed::Wheel(ScreenReader::TapPoint(last).value(), 1);
  StepSeconds(1);
  EXPECT_NEAR(view->Offset(), view->MaxOffset() - 120, 0.01);
}

TEST_F(WidgetsTest, TabsSwitchPagesAndAStripRestsOnAChild) {
  const Ref<Object> popup = OpenControls();
  Tap(popup->FindDescendant("Second"));
  EXPECT_FALSE(popup->FindDescendant("First")->GetComponent<Toggle>()->IsOn());
  EXPECT_FALSE(popup->FindDescendant("Rows")->IsActiveSelf());

  const Ref<ScrollView> strip = popup->FindDescendant("Strip")->GetComponent<ScrollView>();
  Drag(ScreenReader::TapPoint(strip->object).value(), {-320, 0}, 60);
  StepSeconds(1);
  EXPECT_EQ(strip->CenteredChild()->name, "Cell3");
  EXPECT_NEAR(strip->CenteredChild()->GetComponent<Widget>()->ScreenArea().Centre().x, 0, 0.01);
}

TEST_F(WidgetsTest, ASliderFollowsTheFinger) {
  const Ref<Slider> slider = Add("{extends: ui/slider, Slider: {steps: 5}}")->GetComponent<Slider>();
  Drag({-100, 0}, {180, 300});
  EXPECT_EQ(slider->Value(), 0.75f);
}

TEST_F(WidgetsTest, AFieldTakesTextOnlyWithTheFocus) {
  const Ref<TextInput> field = Add("{extends: ui/input, with: {limit: 5}}")->GetComponent<TextInput>();
  field->onSubmit.Add(kNoOwner, [this] { ++clicks; });
  InputFeed::Type("early");
  Tap(field->object);
  InputFeed::Type("đé\b[b]12\nlate");
  Step();
  EXPECT_EQ(field->Text(), "đ[b]1");
  EXPECT_EQ(ScreenReader::Texts().at(0).text, "đ[b]1");
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(Input::WantsText());
}

TEST_F(WidgetsTest, ALongListReusesFewRowsOfDifferentHeights) {
  const Ref<RecyclingList> list = Add("extends: ui/list")->GetComponent<RecyclingList>();
  list->Show<Widget>(5000, [](Widget& row, int index) { row.SetHeight(index % 2 == 0 ? 60 : 140); });
  const auto areaOf = [&](int index) { return list->RowAt(index)->GetComponent<Widget>()->ScreenArea(); };
  EXPECT_NEAR(areaOf(0).max.y, 232, 0.01);
  EXPECT_NEAR(areaOf(0).min.y - areaOf(1).max.y, 8, 0.01);

  list->ScrollTo(300);
  Step();
  EXPECT_NEAR(areaOf(300).max.y, 232, 0.1);
  EXPECT_FALSE(list->RowAt(0));

  list->View()->ScrollToEnd();
  list->SetCount(5001);
  Step(3);
  EXPECT_NEAR(areaOf(5000).min.y, -232, 0.5);
  EXPECT_LE(list->View()->Content()->ChildCount(), 10);

  list->SetCount(2);
  Step(3);
  EXPECT_NEAR(areaOf(0).max.y, 232, 0.01);
}

TEST_F(WidgetsTest, TheAuditFindsBadLabelsAndPassesTheCommonLook) {
  Add(R"(children:
    Cut: {position: [0, 100], Label: {text: "Far too long for its box", size: [80, 24]}}
    Edge: {position: [350, 0], Label: {text: "Off the screen"}}
    One: {Label: {text: "One"}}
    Two: {Label: {text: "Two"}})");
  EXPECT_THAT(ScreenReader::AuditLayout(),
              ElementsAre(HasSubstr("does not fit"), HasSubstr("cut off"), HasSubstr("overlaps")));
  OpenControls();
  EXPECT_THAT(ScreenReader::AuditLayout(), IsEmpty());
}

// A line that moves across the panel that clips it, as a banner's, shows a part at a time and is not cut off,
// nor spilt out of the band that it runs on; one that stands is. The banner of an operator's running text was
// called cut off on every picture, and spilt out of its band as it ran.
TEST_F(WidgetsTest, TheAuditTakesALineThatRunsAcrossItsPanelForWhole) {
  Add(R"(children:
    Banner:
      position: [0, 100]
      Panel: {clip: true, size: [200, 40]}
      Image: {mode: Flat, color: 06061ae0, size: [200, 40]}
      children:
        Line: {Label: {text: "A line far longer than the panel that clips it", runs: true}}
    Sign:
      position: [0, -100]
      Panel: {clip: true, size: [200, 40]}
      children:
        Line: {Label: {text: "A line far longer than the panel that clips it"}})");
  EXPECT_THAT(ScreenReader::AuditLayout(), ElementsAre(AllOf(HasSubstr("Sign/Line"), HasSubstr("cut off"))));
}

// A name that runs into the button or the icon beside it is a flaw; a count set on an icon and a caption on
// its own button are meant so.
TEST_F(WidgetsTest, TheAuditFindsALabelRunningIntoAButtonOrAnIcon) {
  Add(R"(children:
    Name: {position: [-160, 100], Label: {text: "A long chest name", pivot: Left, align: Left}}
    Info: {position: [60, 100], extends: ui/button_icon, with: {size: 60}}
    Title: {position: [-170, 0], Label: {text: "Another long name", pivot: Left, align: Left}}
    Picture: {position: [60, 0], Image: {sprite: icon_info, size: 60}}
    Count: {position: [60, -100], Label: {text: "12"}}
    Coin: {position: [60, -100], Image: {sprite: icon_info, size: 60}}
    Buy: {position: [-200, -100], extends: ui/button, with: {term: cancel}})");
  EXPECT_THAT(ScreenReader::AuditLayout(),
              ElementsAre(HasSubstr("\"A long chest name\" runs into the button"),
                          HasSubstr("\"Another long name\" runs into the icon")));
}

// A turned widget is judged by what it covers rather than by the box around it. A badge turned over the end
// of a pack's title hid "First buy: double!" and "¡Primera compra: doble!" in every shop, unseen; a badge
// beside it does not, nor does a line turned away from a label that the box around it meets.
TEST_F(WidgetsTest, TheAuditJudgesATurnedWidgetByWhatItCovers) {
  const struct {
    const char* title;
    const char* badgeAt;
    bool hides;
  } cases[] = {
      {"First buy: double!", "[118, 64]", true},
      {"¡Primera compra: doble!", "[118, 64]", true},
      {"First buy: double!", "[118, 40]", false},
      {"¡Primera compra: doble!", "[118, 40]", false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(fmt::format("{} {}", each.title, each.badgeAt));
    const Ref<Object> pack = Add(fmt::format(R"(children:
      Title: {{position: [0, 94], Label: {{text: "{}", fontSize: 26, size: [300, 36], maxLines: 1}}}}
      Double:
        position: {}
        rotation: -12
        Image: {{sprite: badge, size: [84, 48]}}
        children:
          Label: {{Label: {{text: "x2", fontSize: 30, maxLines: 1}}}})",
                                             each.title, each.badgeAt));
    if (each.hides) {
      EXPECT_THAT(ScreenReader::AuditLayout(),
                  ElementsAre(HasSubstr("/Title \"" + std::string(each.title) + "\" runs into the frame")));
    } else {
      EXPECT_THAT(ScreenReader::AuditLayout(), IsEmpty());
    }
    pack->Destroy();
    Step();
  }

  // Nor does a round picture that spins by a label the corners of its box, nor the room for a finger that a
  // button of parts keeps, drawn as nothing: a dial under a tab, a wheel's slots.
  const Ref<Object> clear = Add(R"(children:
    Turned: {rotation: 30, Label: {text: "A long line turned up"}}
    Near: {position: [-70, 45], Label: {text: "Hi"}}
    Tab: {position: [0, 430], Label: {text: "Ships"}}
    Dial: {position: [0, 300], rotation: 45, Image: {sprite: icon_info, size: 200}}
    Name: {position: [-160, -200], Label: {text: "A long chest name", pivot: Left, align: Left}}
    Slot: {position: [60, -200], Widget: {size: 60}, Button: {}})");
  EXPECT_THAT(ScreenReader::AuditLayout(), IsEmpty());
  clear->Destroy();
  Step();

  // A text wider than its turned frame, though within the box around it.
  Add(R"(children:
    Plate:
      rotation: 45
      Image: {mode: Flat, color: 203040ff, size: [100, 100]}
      children:
        Line: {Label: {text: "Wider than it"}})");
  EXPECT_THAT(ScreenReader::AuditLayout(), ElementsAre(HasSubstr("spills out of its frame")));
}

// Two lines that meet by as much of their letters meet whatever the scale of what holds them: a small pair's
// letters were held to the height of the lines' own size, as if at full scale, and passed.
TEST_F(WidgetsTest, TheAuditJudgesLinesThatMeetAtAnyScale) {
  for (const float scale : {1.f, 0.4f}) {
    SCOPED_TRACE(scale);
    const Ref<Object> pair = Add(fmt::format(R"({{scale: {}, children: {{
      One: {{Label: {{text: "One line"}}}},
      Two: {{position: [0, 14], Label: {{text: "Another"}}}}}}}})",
                                             scale));
    EXPECT_THAT(ScreenReader::AuditLayout(), ElementsAre(HasSubstr("overlaps")));
    pair->Destroy();
    Step();
  }
}

// A text of ours around another's name runs as the game's languages do, the name as its own letters do, and
// another's own text as its letters do: a chat header of محمد showed its date and time before his name,
// "10-03 12:00 ,محمد".
TEST_F(WidgetsTest, OurTextRunsFromLeftToRightWhateverNameItHolds) {
  const struct {
    std::string text;
    bool foreign;
    const char* seen;
  } cases[] = {
      {EscapeMarkup("محمد") + ", 12:00 10-03", false, "ﺪﻤﺤﻣ, 12:00 10-03"},
      {"[u]" + EscapeMarkup("محمد!") + "[/u]", false, "!ﺪﻤﺤﻣ"},
      {"Dealt by " + EscapeMarkup("محمد 2") + ": 1.500", false, "Dealt by 2 ﺪﻤﺤﻣ: 1.500"},
      // Another's text of both scripts runs as ours, as it would on its own.
      {EscapeMarkup("محمد invites you."), false, "ﺪﻤﺤﻣ invites you."},
      {"محمد, 12:00 10-03", true, "10-03 12:00 ,ﺪﻤﺤﻣ"},
  };
  for (const auto& each : cases) {
    const Ref<Label> label = Add("Label: {}")->GetComponent<Label>();
    if (each.foreign) {
      label->SetForeignText(each.text);
    } else {
      label->SetText(each.text);
    }
    std::u32string seen;
    for (const PlacedGlyph& glyph : label->Layout().glyphs)
      seen.push_back(glyph.character.code);
    EXPECT_EQ(EncodeUtf8(seen), each.seen) << each.text;
    label->object->Destroy();
  }
}

// One fault of each kind, planted among texts that read right: the audit names each planted label, and no
// other.
TEST_F(WidgetsTest, TheWordingAuditNamesEachPlantedFault) {
  struct Case {
    const char* language;
    std::string shown;
    std::string flaw;  // empty: it reads right
  };
  const Case cases[] = {
      {"English", "FUSE 2000", "shows \"2000\" with its thousands not grouped"},
      {"English", "PAID 2000", "shows \"2000\" with its thousands not grouped"},
      {"English", "+ 40 gem", "counts 40 in the singular \"gem\""},
      {"English", "+30 Sky Wraith Card", "counts 30 in the singular \"Card\""},
      {"English", "+2 FuryOfAres Cards", "shows the code name \"FuryOfAres\""},
      {"English", "title_exchange", "shows the code name \"title_exchange\""},
      {"Spanish", "50 Aircraft General Cards", "reads English: \"Aircraft Cards\""},
      // Any name whose plural the tables use counts, not only an item's.
      {"English", "The name needs at least 3 character.", "counts 3 in the singular \"character\""},
      {"English", "Reach 15 Level", "counts 15 in the singular \"Level\""},
      {"English", "Finish 3 Quest", "counts 3 in the singular \"Quest\""},
      {"Spanish", "Has recibido: +270 gema", "counts 270 in the singular \"gema\""},
      {"Spanish", "Al menos 3 carácter", "counts 3 in the singular \"carácter\""},
      {"English", "Win 1 matches first", "counts 1 in the plural \"matches\""},
      {"Spanish", "Usa la habilidad 1 veces", "counts 1 in the plural \"veces\""},
      // English, however often the translation's tables use the word.
      {"Spanish", "Tienda Shop", "reads English: \"Shop\""},
      {"English", "You have received:  +270 gems", "has two spaces in a row"},
      {"English", "+ 1.000 gold, + 40 gems, 1 gem, 0.25%", ""},
      {"English", "+1 Power-up, +3 Power-ups, +50 Universal Ship Cards, 3 characters", ""},
      {"English", "ID: 834550389, device 03152c520b71cfdb, 2v2, 2 vs 2 team, 10/03/2026", ""},
      {"Spanish", "+ 40 gemas, 1 gema, 2 Cartas de Láser, 3 caracteres, Furia de Ares", ""},
      {"English", "Dealt by " + EscapeMarkup("NovaHawk92") + " and " + EscapeMarkup("  spaced  "), ""},
      // A file's path is the machine's, whatever its folders are called; a word beside it is still read.
      {"English", "The picture is kept in /tmp/my_clone/build/Korvane/screenshot1.png", ""},
      {"Spanish", "La imagen está guardada en /tmp/look-test/Korvane/screenshot1.png", ""},
      {"English", "The picture is kept in /tmp/Korvane/a.png by title_exchange",
       "shows the code name \"title_exchange\""},
  };
  for (const Case& planted : cases) {
    SCOPED_TRACE(planted.shown);
    Localization::SetLanguage(planted.language);
    const Ref<Object> label = Add("Label: {}");
    label->GetComponent<Label>()->SetText(planted.shown);
    Step();
    const std::vector<std::string> flaws = ScreenReader::AuditWording();
    if (!planted.flaw.empty()) {
      EXPECT_THAT(flaws, ElementsAre(HasSubstr(planted.flaw)));
    } else {
      EXPECT_THAT(flaws, IsEmpty());
    }
    label->Destroy();
    Step();
  }
}

// The tables of a translation, shown or not, read in their own language, say each thing with one word, and
// read right whatever fills them.
TEST_F(WidgetsTest, TheTablesAuditNamesEachPlantedFault) {
  struct Case {
    std::string text;
    std::string flaw;  // empty: it reads right
  };
  const Case cases[] = {
      {"Tickets de la suerte", "reads English: \"Tickets\""},
      {"Shop", "reads English: \"Shop\""},
      {"Próximo billete en %{time}", "says \"billete\" where the others say \"boleto\""},
      {"Los partidos en vivo", "says \"en vivo\" where the others say \"en directo\""},
      {"Termina en  %{time}", "has two spaces in a row"},
      {"Total : %{number}", "has a space before a colon"},
      {"Gana 3 partida", "counts 3 in the singular \"partida\""},
      {"Boletos de la suerte, en directo, no, Furia de Ares, %{pack}", ""},
      {"[FFFF00]%{count}[-] %{count|gema|gemas}: %{gold} +%{bonus}", ""},
  };
  Localization::SetLanguage("Spanish");
  for (const Case& planted : cases) {
    SCOPED_TRACE(planted.text);
    const std::vector<std::string> flaws = TranslationFlaws(planted.text, "Spanish");
    if (!planted.flaw.empty()) {
      EXPECT_THAT(flaws, testing::Contains(HasSubstr(planted.flaw)));
    } else {
      EXPECT_THAT(flaws, IsEmpty());
    }
  }
}

}  // namespace
}  // namespace engine
