#pragma once
// Shows the player's first and last name; fetches them itself a second after it is created.
#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace engine {
class Text;
}

namespace app::profile {

class StudentNameLabel : public engine::Behaviour {
  KL_COMPONENT(StudentNameLabel, engine::Behaviour)

 public:
  static constexpr int LoadDelayMs = 1000;

  void Awake() override;
  // After LoadDelayMs, the name from a fresh profile fetch; a failed fetch keeps the text.
  engine::Task<void> LoadName();

  static void Reflect(engine::Reflector<StudentNameLabel>&) {}

 private:
  engine::Ref<engine::Text> text_;
};

}  // namespace app::profile
