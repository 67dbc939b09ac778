// The typed answer: the comparison of Cyrillic and Uzbek Latin answers, the Next rule, the row
// layout, and the sample lesson typed right and wrong on the keyboard.
#include "engine/core/rect_transform.h"
#include "engine/input/input_feed.h"
#include "games/question/input_answer/input_answer.h"
#include "question_fixture.h"

namespace question_test {
namespace {

namespace ia = games::question::input_answer;

TEST(TypedAnswerCompare, LowerCasedAndTrimmedByCodePoint) {
  struct Case {
    const char* typed;
    const char* expected;
    bool same;
  } cases[] = {
      {"Рыба ", "рыба", true},                      // capital first letter, trailing blank
      {"  ЁЖИК", "ёжик", true},                     // Ё lower-cases to ё
      {"ежик", "ёжик", false},                      // but ё is a letter of its own
      {"QUYOSH", "quyosh", true},                   // Uzbek Latin
      {"O'RDAK", "oʻrdak", true},                   // the letter mark typed as a plain apostrophe
      {"g‘isht", "gʻisht", true},                   // or as a turned comma
      {"ma`no", "ma'no", true},                     // the separating sign typed as a grave
      {"G\u02BBISHT\u00A0", "g\u02BBisht", true},   // a no-break space at the end
      {"\u3000olma\t\n", "olma", true},             // other Unicode blanks
      {"ры ба", "рыба", false},                     // a blank inside the word
      {"рыбы", "рыба", false},
      {"", "", true},
      {"   ", "", true},
  };
  for (const auto& c : cases) EXPECT_EQ(ia::SameAnswer(c.typed, c.expected), c.same) << c.typed << " / " << c.expected;
  EXPECT_EQ(ia::TrimBlanks("\u00A0 ёж \u00A0"), "ёж");
}

class TypedFixture : public QuestionFixture {
 protected:
  static ia::InputAnswer& Game(GameConstructor* lesson) { return lesson->GetCurrentQuestion()->inputAnswer; }
  // Taps field i and types `text` on the keyboard.
  void Type(GameConstructor* lesson, size_t i, const std::string& text) {
    engine::InputField* f = Game(lesson)._playerInputs[i].get();
    ASSERT_NE(f, nullptr);
    kl::test::TapRect(host, f->gameObject());
    engine::InputFeed::AddText(text);
    host.Step();
  }
  void Erase(GameConstructor* lesson, size_t i) {
    kl::test::TapRect(host, Game(lesson)._playerInputs[i]->gameObject());
    for (int n = 0; n < 12; ++n) {
      engine::InputFeed::SetKey("backspace", true);
      host.Step();
      engine::InputFeed::SetKey("backspace", false);
      host.Step();
    }
  }
};

TEST_F(TypedFixture, TheTypedLessonIsAnsweredOnTheKeyboardRightOrWrong) {
  struct Road {
    const char* name;
    std::vector<std::vector<std::string>> typed;  // per question, per field
    int points;
  } roads[] = {
      {"all right", {{"Рыба "}, {"Quyosh", "OLMA", "qo'y", "TOʻP"}, {"7", "9"}}, 3},
      {"two wrong", {{"рыбка"}, {"quyosh", "olma", "Qo‘y", "to`p"}, {" 7 ", "8"}}, 1},
      {"the separating sign is not the letter mark", {{"рыба"}, {"quyosh", "olma", "qoʼy", "toʻp"}, {"7", "9"}}, 2},
  };
  size_t posted = 0;
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    GameConstructor* lesson = OpenScene("Question Typed Lesson");
    ASSERT_NE(lesson, nullptr);
    for (size_t k = 0; k < road.typed.size(); ++k) {
      SCOPED_TRACE("question " + std::to_string(k + 1));
      ASSERT_TRUE(WaitForQuestion(lesson, static_cast<int>(k + 1)));
      host.StepSeconds(1.5);
      ASSERT_EQ(Game(lesson)._playerInputs.size(), road.typed[k].size());
      for (size_t i = 0; i < road.typed[k].size(); ++i) {
        EXPECT_FALSE(next->interactable()) << "a field is still empty";
        Type(lesson, i, road.typed[k][i]);
        EXPECT_EQ(Game(lesson)._playerInputs[i]->text(), road.typed[k][i]);
      }
      EXPECT_TRUE(next->interactable());
      PressNext();
    }
    ASSERT_TRUE(WaitForFinalScene(lesson));
    ++posted;
    auto rows = Rows(posted);
    ASSERT_EQ(rows.size(), posted);
    EXPECT_EQ(rows.back().score, road.points);
    EXPECT_EQ(CountNamed("Typed Answers"), 0) << "the fields went with their questions";
  }
}

TEST_F(TypedFixture, BlankFieldsKeepNextOffAndClearingOneTurnsItOffAgain) {
  GameConstructor* lesson = OpenScene("Question Typed Lesson");
  ASSERT_NE(lesson, nullptr);
  ASSERT_TRUE(WaitForQuestion(lesson, 1));
  host.StepSeconds(1.5);
  Type(lesson, 0, "x");
  PressNext();
  ASSERT_TRUE(WaitForQuestion(lesson, 2));
  host.StepSeconds(1.5);
  Type(lesson, 0, "   ");
  Type(lesson, 1, "olma");
  EXPECT_FALSE(next->interactable()) << "blanks only count as empty";
  Erase(lesson, 0);
  EXPECT_EQ(Game(lesson)._playerInputs[0]->text(), "");
  Type(lesson, 0, "<b>quyosh</b>");
  EXPECT_FALSE(next->interactable()) << "two fields are still empty";
  Type(lesson, 2, "qoʻy");
  Type(lesson, 3, "toʻp");
  EXPECT_TRUE(next->interactable());
  engine::Text* shown = Game(lesson)._playerInputs[0]->textComponent.get();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->visibleLength(), 13u) << "a child's text is shown as typed, never as markup";
  Erase(lesson, 1);
  EXPECT_FALSE(next->interactable());
  // A game whose fields went missing is judged wrong, not read past its list.
  Game(lesson)._playerInputs.pop_back();
  EXPECT_FALSE(Game(lesson).CheckAnswer());
}

// Elements of one row laid out from the default sizes; an advanced element takes no room.
TEST(TypedAnswerLayout, RowsAreCentredOnTheStartAndAdvancedElementsStandApart) {
  struct Case {
    ia::Direction dir;
    engine::Vector2 prompt, field;  // of the first element
    float thirdPrompt;              // x of the third element's prompt, in the second slot
  } cases[] = {
      // slot width 100 + 160 + 10 + 20 = 290: the row 580 wide, centred on 0; row height 120
      {ia::Direction::Right, {-240, -60}, {-100, -60}, 50},
      {ia::Direction::Left, {-70, -60}, {-210, -60}, 220},
      // slot width 180: the row 360 wide; the prompt hangs from the top, the field below it
      {ia::Direction::Down, {-90, -50}, {-90, -125}, 90},
  };
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  auto rect = [](const char* name, engine::Vector2 size) {
    engine::GameObject* g = engine::GameObject::Attach(engine::GameObject::CreateDetached(name, true), nullptr);
    static_cast<engine::RectTransform*>(g->transform())->sizeDelta = size;
    return g;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.dir));
    engine::GameObject* canvas = rect("Canvas", {1920, 1080});
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* fieldTemplate = rect("Field", {160, 30});
    auto* field = fieldTemplate->AddComponent<engine::InputField>();
    engine::GameObject* label = rect("Typed", {160, 30});
    label->SetParent(fieldTemplate, false);
    field->textComponent = label->AddComponent<engine::Text>();
    engine::GameObject* textTemplate = rect("Prompt", {100, 100});
    ia::InputAnswer game;
    game.Canvas = canvas->GetComponent<engine::Canvas>();
    game.DefaultInput = field;
    game.DefaultTextPrefab = textTemplate->AddComponent<engine::Text>();
    ia::ElementWithInput e;
    e.SpriteOrText = ia::SpriteOrText::Text;
    e.text = "А";
    e.CorrectAnswer = "а";
    e.Direction = c.dir;
    ia::ElementWithInput free = e;
    free.AdvancedOption = true;
    free.Position = {500, 300};
    free.InputSize = {160, 30};
    free.SpriteOrTextSize = {100, 100};
    free.Margin = 5;
    game.GameElementsInLine = {ia::GameElements{{e, free, e}}};
    game.Init(nullptr, nullptr);
    ASSERT_TRUE(game.ParentOfCanvasElements);
    ASSERT_EQ(game.animatedObjects.size(), 6u);
    auto at = [&game](size_t child) {
      const engine::Vector3 p = game.ParentOfCanvasElements->gameObject()->GetChild(child)->transform()->localPosition();
      return engine::Vector2{p.x, p.y};
    };
    EXPECT_NEAR(at(1).x, c.prompt.x, 0.01f);
    EXPECT_NEAR(at(1).y, c.prompt.y, 0.01f);
    EXPECT_NEAR(at(0).x, c.field.x, 0.01f);
    EXPECT_NEAR(at(0).y, c.field.y, 0.01f);
    EXPECT_NEAR(at(5).x, c.thirdPrompt, 0.01f);
    const engine::Vector2 own = at(c.dir == ia::Direction::Left ? 2 : 3);  // the field leads only on the left
    EXPECT_NEAR(own.x, 500, 0.01f);
    EXPECT_NEAR(own.y, 300, 0.01f);
    EXPECT_FALSE(game.CheckAnswer()) << "empty fields are not the answers";
    for (engine::GameObject* g : {canvas, fieldTemplate, textTemplate}) engine::Destroy(g);
    host.Step();
  }
}

// A text prompt with an id shows its database text in the interface language (Uzbek falls back
// to Russian when empty), not its own text; without an id it shows its own text.
TEST(TypedAnswerPrompt, AnIdShowsTheDatabaseTextInTheLanguage) {
  using core::localization::Locale;
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  auto* db = engine::Resources::Load<core::localization::LocalizedDatabase>("Question/Texts");
  ASSERT_NE(db, nullptr);
  ASSERT_GT(db->Size(), 0);
  core::localization::LocalizedString& entry = db->localizedStrings.front();
  const std::string ru = entry.ru, uz = entry.uz;
  const Locale before = core::localization::Localization::Instance().currentLocale;
  struct Case {
    Locale locale;
    std::string uz;  // the entry's Uzbek text for the case
    std::string shown;
  } cases[] = {{Locale::Ru, uz, ru}, {Locale::Uz, uz, uz}, {Locale::En, uz, entry.en}, {Locale::Uz, "", ru}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    core::localization::Localization::Instance().currentLocale = c.locale;
    entry.uz = c.uz;
    engine::GameObject* canvas = engine::GameObject::Attach(engine::GameObject::CreateDetached("Canvas", true), nullptr);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* fieldTemplate = engine::GameObject::Attach(engine::GameObject::CreateDetached("Field", true), nullptr);
    engine::GameObject* textTemplate = engine::GameObject::Attach(engine::GameObject::CreateDetached("Prompt", true), nullptr);
    ia::InputAnswer game;
    game.Canvas = canvas->GetComponent<engine::Canvas>();
    game.DefaultInput = fieldTemplate->AddComponent<engine::InputField>();
    game.DefaultTextPrefab = textTemplate->AddComponent<engine::Text>();
    ia::ElementWithInput own;
    own.SpriteOrText = ia::SpriteOrText::Text;
    own.text = "своё";
    ia::ElementWithInput localized = own;
    localized.ldb = db;
    localized.localizedStringId = entry.id;
    game.GameElementsInLine = {ia::GameElements{{own, localized}}};
    game.Init(nullptr, nullptr);
    engine::GameObject* parent = game.ParentOfCanvasElements->gameObject();
    EXPECT_EQ(parent->GetChild(1)->GetComponent<engine::Text>()->text(), "своё");
    EXPECT_EQ(parent->GetChild(3)->GetComponent<engine::Text>()->text(), c.shown);
    for (engine::GameObject* g : {canvas, fieldTemplate, textTemplate}) engine::Destroy(g);
    host.Step();
  }
  entry.uz = uz;
  core::localization::Localization::Instance().currentLocale = before;
}

}  // namespace
}  // namespace question_test
