/*
 * Checks how a label's size is estimated from its letter count, font size and two factors, one for
 * width and one for line height. The size rules are tried alone first: Init takes the label and
 * the factors, then value() gives a width. The two fitter components follow, which also count
 * lines and can resize the parent. The fixture tracks one box at a time, so a box is destroyed
 * before the next is made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/widgets/tmp_content_size_fitter.h"
#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace app::widgets::test {
namespace {

using engine::GameObject;
using engine::Vector2;
using ui_test::MakeUi;
using ui_test::Rt;

class TextFitter : public ui_test::ScreenTest {
 protected:
  void TearDown() override {
    if (parent) engine::DestroyImmediate(parent);
    ScreenTest::TearDown();
  }
  // The starting sizes, 10 by 10 and 77 by 33, match no computed size here, so an untouched
  // rectangle can be told from a resized one.
  engine::Text* Label(const std::string& text, int fontSize) {
    parent = MakeUi("Box", nullptr);
    Rt(parent)->sizeDelta = {10, 10};
    GameObject* g = MakeUi("Label", parent);
    Rt(g)->sizeDelta = {77, 33};
    auto* t = g->AddComponent<engine::Text>();
    t->setText(text);
    t->fontSize = fontSize;
    return t;
  }
  GameObject* parent = nullptr;
};

template <class Rule>
std::shared_ptr<TmpSizeType> RuleWith(int count) {
  auto r = std::make_shared<Rule>();
  r->charCount = count;
  return r;
}

TEST_F(TextFitter, WidthRulesAsATable) {
  struct Case {
    const char* name;
    std::shared_ptr<TmpSizeType> rule;
    int length;
    float width;
  };
  auto width = std::make_shared<Width>();
  width->width = 500;
  // A charSize count of 0 sets no limit: 7 letters give 36 * 7 * 0.575 = 144.9. Width answers the
  // smaller of natural width and cap: 10 letters give 207, while 100 letters, naturally 2070 wide,
  // give 500.
  const Case cases[] = {
      {"charSize at its count", RuleWith<charSize>(100), 100, 36 * 100 * 0.575f},
      {"charSize one short", RuleWith<charSize>(100), 99, 36 * 99 * 0.575f},
      {"charSize empty", RuleWith<charSize>(100), 0, 0},
      {"charSize count 0", RuleWith<charSize>(0), 7, 36 * 7 * 0.575f},
      {"charSize2 one short", RuleWith<charSize2>(100), 99, 36 * 101 * 0.575f},
      {"charSize2 above", RuleWith<charSize2>(10), 30, 36 * 10 * 0.575f},
      {"Width below its cap", width, 10, 36 * 10 * 0.575f},
      {"Width capped", width, 100, 500},
  };
  for (const Case& c : cases) {
    engine::Text* t = Label(std::string(size_t(c.length), 'a'), 36);
    c.rule->Init(t, {0.575f, 0.6f});
    EXPECT_NEAR(c.rule->value(), c.width, 1e-2) << c.name;
    engine::DestroyImmediate(parent);
    // TearDown destroys whatever parent still points to, so the pointer must not outlive the box.
    parent = nullptr;
  }
  // Width at exactly its natural width answers the cap; Constant answers the label's width.
  engine::Text* t = Label("abcd", 25);
  width->width = 25 * 4 * 0.575f;
  width->Init(t, {0.575f, 0.6f});
  EXPECT_FLOAT_EQ(width->value(), width->width);
  Constant constant;
  constant.Init(t, {0.575f, 0.6f});
  EXPECT_FLOAT_EQ(constant.value(), 77);
}

// Text length counts UTF-16 units, so Cyrillic letters count once each.
TEST_F(TextFitter, FirstFitterComputesAfterATenthOfASecond) {
  engine::Text* t = Label(std::string(150, 'x'), 36);
  auto* f = t->gameObject()->AddComponent<TmpContentSizeFitter>();
  f->changeParentSize = true;
  host.StepWith(0.05);
  host.StepWith(0.04);
  EXPECT_EQ(Rt(t->gameObject())->sizeDelta, Vector2(77, 33)) << "not before 0.1 s";
  host.StepWith(0.05, 2);
  // 150 letters want 36 * 150 * 0.575 = 3105, one and a half widths of 2070, so two lines of 21.6
  // make 43.2. The parent takes the height and keeps its own width.
  EXPECT_NEAR(f->TmpSize().x, 2070, 1e-2);
  EXPECT_NEAR(f->TmpSize().y, 43.2, 1e-3);
  EXPECT_EQ(Rt(parent)->sizeDelta.x, 10);
  EXPECT_NEAR(Rt(parent)->sizeDelta.y, 43.2, 1e-3);
  t->setText("Привет");
  f->UseX = false;
  f->CalculateContentSizeButton();
  EXPECT_NEAR(f->TmpSize().x, 2070, 1e-2) << "the own width stays with UseX off";
  EXPECT_NEAR(f->_contentSize.x, 36 * 6 * 0.575f, 1e-2);
}

TEST_F(TextFitter, SecondFitterRoundsByTheThresholdAndWidensItsParent) {
  struct Case {
    int length;
    bool parentX, parentY;
    float lines;
    Vector2 parentSize;
  };
  const float line = 36 * 0.6f, x = 2070;
  // 150 letters fill 3105 / 2070 = 1.5 widths and 170 fill 1.7, which with one added are the q of
  // 2.5 and 2.7; the threshold lies between those fractions. A widened parent gets 100 more than
  // the label, its height gets no margin.
  const Case cases[] = {
      {150, false, false, 2, {10, 10}},  // q = 2.5: below the threshold
      {170, false, true, 3, {10, 3 * line}},   // q = 2.7: one more line
      {200, true, false, 3, {x + 100, 3 * line}},  // q = 2.93
      {100, true, true, 2, {x + 100, 2 * line}},   // exactly one full line: fraction 0, floor
      {0, false, false, 1, {10, 10}},  // an empty text: the rule answers 0, one line
  };
  for (const Case& c : cases) {
    engine::Text* t = Label(std::string(size_t(c.length), 'a'), 36);
    auto* f = t->gameObject()->AddComponent<TmpContentSizeFitterV2>();
    f->changeParentX = c.parentX;
    f->changeParentY = c.parentY;
    f->FindReference();
    EXPECT_NEAR(f->TmpSize().y, c.lines * line, 1e-3) << c.length;
    EXPECT_NEAR(Rt(parent)->sizeDelta.x, c.parentSize.x, 1e-2) << c.length;
    EXPECT_NEAR(Rt(parent)->sizeDelta.y, c.parentSize.y, 1e-3) << c.length;
    engine::DestroyImmediate(parent);
    parent = nullptr;
  }
}

TEST_F(TextFitter, SecondFitterWithoutReferencesChangesNothing) {
  engine::Text* t = Label("text", 20);
  auto* f = t->gameObject()->AddComponent<TmpContentSizeFitterV2>();
  // Neither FindReference nor a frame has run, so the fitter has no label to measure yet.
  f->CalculateContentSizeButton();
  EXPECT_EQ(Rt(t->gameObject())->sizeDelta, Vector2(77, 33));
}

}  // namespace
}  // namespace app::widgets::test
