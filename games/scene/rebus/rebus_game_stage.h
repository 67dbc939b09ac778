#pragma once
// A rebus as one stage of the stage sequence: the child types the word, and the shared Check
// button ends the stage, scored only when the word is the answer.
#include <memory>
#include <string>

#include "core/localization/localized_string.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "frameworks/stages/constructable_stage.h"
#include "frameworks/stages/mini_game_stage.h"
#include "frameworks/stages/stage_elements.h"

namespace games::scene::rebus {

class RebusSetupData : public engine::Record {
  KL_RECORD(RebusSetupData, engine::Record)

 public:
  std::string answer;
  std::string rebusText;
  engine::Ref<engine::Sprite> rebusImages;

  static void Reflect(engine::Reflector<RebusSetupData>& r);
};

class RebusGameStage : public frameworks::stages::MiniGameStage, public frameworks::stages::IConstructableStage {
  KL_COMPONENT(RebusGameStage, frameworks::stages::MiniGameStage)

 public:
  engine::Ref<frameworks::stages::TextInputElement> textInput;
  // The answer in each language; the current language's is judged.
  core::localization::LocalizedString answer;

  void Awake() override;
  void CheckStage() override;

  std::shared_ptr<engine::Record> CreateSetupData() override { return std::make_shared<RebusSetupData>(); }
  void SetupStage(const std::shared_ptr<engine::Record>&) override {}

  static void Reflect(engine::Reflector<RebusGameStage>& r);
};

}  // namespace games::scene::rebus
