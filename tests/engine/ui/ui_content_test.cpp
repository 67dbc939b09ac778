/*
 * Builds a detached UI window with a canvas, layout group, image, button and dropdown,
 * instantiates it and reads the copy back. Plain values must arrive unchanged, and references
 * between parts of the template must point at the matching parts of the copy. Values are set away
 * from what the template started with, so a field that is not copied shows up.
 */
#include <gtest/gtest.h>

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/host/headless_host.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"

using namespace engine;

namespace {

class UiContent : public ::testing::Test {
 protected:
  HeadlessHost host;
};

// Copies carry the reflected UI state, with references inside the template remapped.
TEST_F(UiContent, InstantiateCopiesControlsAndRemapsReferences) {
  auto tmpl = GameObject::CreateDetached("Window", true);
  auto* canvas = tmpl->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->sortingOrder = 7;
  auto* row = tmpl->AddComponent<HorizontalLayoutGroup>();
  row->padding = {1, 2, 3, 4};
  row->spacing = 6;
  auto* img = tmpl->AddComponent<Image>();
  img->color = Color::red();
  img->setFillAmount(3);  // clamped
  img->alphaHitTestMinimumThreshold = 0.01f;
  auto* b = tmpl->AddComponent<Button>();
  b->targetGraphic = img;
  b->setInteractable(false);
  auto captionObj = GameObject::CreateDetached("Caption", true);
  auto* caption = captionObj->AddComponent<Text>();
  caption->setText("<b>x</b>");
  // Attach takes over the child, so captionObj is empty afterwards and the returned pointer is the
  // one to use.
  GameObject* captionRaw = GameObject::Attach(std::move(captionObj), tmpl.get());
  auto* dd = tmpl->AddComponent<Dropdown>();
  dd->captionText = captionRaw->GetComponent<Text>();
  dd->AddOptions(std::vector<std::string>{"one", "two"});
  // Selecting index 1 writes "two" into the caption over "<b>x</b>", which is why the template's
  // own caption reads "two" at the end.
  dd->SetValueWithoutNotify(1);

  GameObject* copy = Instantiate(tmpl.get());
  ASSERT_NE(copy, nullptr);
  auto* c2 = copy->GetComponent<Canvas>();
  EXPECT_EQ(c2->renderMode, RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(c2->sortingOrder, 7);
  auto* row2 = copy->GetComponent<HorizontalLayoutGroup>();
  EXPECT_EQ(row2->padding.bottom, 4);
  EXPECT_FLOAT_EQ(row2->spacing, 6);
  auto* img2 = copy->GetComponent<Image>();
  EXPECT_EQ(img2->color, Color::red());
  EXPECT_FLOAT_EQ(img2->fillAmount(), 1);
  EXPECT_FLOAT_EQ(img2->alphaHitTestMinimumThreshold, 0.01f);
  auto* b2 = copy->GetComponent<Button>();
  // Must be the copy's image: a plain pointer copy would leave the new button tinting the
  // template.
  EXPECT_EQ(b2->targetGraphic.get(), img2);
  EXPECT_FALSE(b2->interactable());
  auto* dd2 = copy->GetComponent<Dropdown>();
  ASSERT_EQ(dd2->options.size(), 2u);
  EXPECT_EQ(dd2->options[1].text, "two");
  EXPECT_EQ(dd2->value(), 1);
  Text* caption2 = dd2->captionText.get();
  ASSERT_NE(caption2, nullptr);
  // The caption sits on a child object, so this shows that remapping reaches below the root of the
  // template.
  EXPECT_EQ(caption2->gameObject()->parent(), copy);
  EXPECT_EQ(caption2->text(), "two");  // refreshed when the copy was enabled
  EXPECT_EQ(caption->text(), "two");
}

}  // namespace
