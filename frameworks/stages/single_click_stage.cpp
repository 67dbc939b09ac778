#include "frameworks/stages/single_click_stage.h"

namespace frameworks::stages {

KL_REGISTER(MiniGameSingleClick)
KL_REGISTER(SingleClickElement)

void SingleClickElement::OnMouseDown() {
  // Taps count only on a single-tap stage that is ready; the intro and outro ignore them.
  auto* stage = dynamic_cast<MiniGameSingleClick*>(MiniGameStage::Current().get());
  if (stage && stage->startAnimationsEnded()) stage->OnBlockClicked();
}

}  // namespace frameworks::stages
