#pragma once
// A dialogue bubble sized to its text: at least 200 high, else the text's height and a margin;
// its first child sits lower under a short bubble. And a world-space label shown only from afar.
#include "app/widgets/tmp_content_size_fitter.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/mesh_renderer.h"

namespace world::dialogue {

class DialogFitter : public engine::Behaviour {
  KL_COMPONENT(DialogFitter, engine::Behaviour)

 public:
  engine::Ref<app::widgets::TmpContentSizeFitterV2> _tmpFitter;
  engine::Ref<engine::RectTransform> _transform;
  engine::Ref<engine::RectTransform> _chld;

  void Start() override { Calculate(); }
  void Calculate();
  void FindReference();
  static void Reflect(engine::Reflector<DialogFitter>& r);
};

class TextButton : public engine::Behaviour {
  KL_COMPONENT(TextButton, engine::Behaviour)

 public:
  static constexpr float kShownBeyond = 15;
  engine::Ref<engine::GameObject> player;
  float maxUpDownMove = 0;
  int upDown = 1;
  engine::Vector3 startScale{1, 1, 1};
  engine::Vector3 mask{-0.02f, 0.02f, 0};
  float startY = 0;
  engine::Ref<engine::MeshRenderer> rendered;

  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<TextButton>& r);
};

}  // namespace world::dialogue
