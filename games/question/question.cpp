/*
 * Runs one question from build to exit and passes game calls on to the game chosen by
 * questionType. Init gathers the text and pictures, still hidden, in animatedObjects under a new
 * holder, and BuildGame sets built_ once the game is ready. Until then game() returns null, and
 * SceneIn, SceneOut, CheckAnswer and ChangeStateAfterAnswer go through it, so a question without a
 * game still runs. SceneOut destroys the holder and clears built_, so Init must run again before
 * the next showing.
 */
#include "games/question/question.h"

#include <exception>

#include "core/localization/localized_string.h"
#include "engine/async/awaitables.h"
#include "engine/core/runtime.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "games/question/game_constructor.h"

namespace games::question {

std::string Question::Text() const {
  // Id 0 stands for no database entry, and questionText is used as it is.
  if (localizedStringId == 0) {
    engine::Log::Info("Oh No");
    return questionText;
  }
  // A text missing from the database must not strand the lesson: the question's own text shows.
  const core::localization::LocalizedString* s =
      core::localization::LocalizedDatabase::LookUp(localizedDatabase.get(), localizedStringId, "Question");
  return s ? core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(*s) : questionText;
}

engine::Task<void> Question::Init(GameConstructor* constructor) {
  gameConstructor = constructor;
  // Reset together with built_ because the same question can be built again, and old renderers
  // belong to a holder that SceneOut destroyed.
  animatedObjects.clear();
  built_ = false;
  engine::GameObject* holder = engine::GameObject::Create("Question holder");
  holder->SetParent(constructor->gameObject(), true);
  questionHolder = holder;

  if (hasQuestionText) {
    // The text stays hidden until SceneIn passes animatedObjects to EnterAll. If no clone comes
    // back, the question goes on without text.
    if (engine::TextMesh3D* t = CloneText(constructor->GetMainTextObject(), holder, "Question")) {
      t->text = Text();
      t->gameObject()->SetActive(false);
      t->fontSize = static_cast<int>(questionTextSize);
      t->transform()->setLocalPosition({questionTextPosition.x, questionTextPosition.y, 0});
      animatedObjects.emplace_back(TextRenderer(t));
    }
  }
  if (hasQuestionImage) {
    if (imagePositions.size() < questionImages.size())
      engine::Log::Errorf("Question \"{}\": {} pictures but {} positions; the rest stand at the centre", questionText,
                          questionImages.size(), imagePositions.size());
    for (size_t i = 0; i < questionImages.size(); ++i) {
      engine::SpriteRenderer* sr = NewSprite("Question Image", questionImages[i], holder);
      // With 3 pictures and 2 positions, the third stands at {0, 0} in the holder.
      const engine::Vector2 p = i < imagePositions.size() ? imagePositions[i] : engine::Vector2{0, 0};
      sr->transform()->setLocalPosition({p.x, p.y, 0});
      sr->gameObject()->SetActive(false);
      if (resizeQuestionImage) sr->transform()->setLocalScale({questionImageSize.x, questionImageSize.y, 0});
      animatedObjects.emplace_back(sr);
    }
  }
  if (hasAnswer) {
    // Next is closed before the build, so a setting made by the game's own Init stands.
    constructor->SetNextInteractable(false);
    if (!BuildGame()) {
      // A question whose game cannot be built is passed with Next, unanswered.
      constructor->SetNextInteractable(true);
    }
  }
  // Awaits the question's own entry; the game's SceneIn is handed to Run and may still be going
  // when the clip starts.
  co_await SceneIn();
  if (hasQuestionAudio) {
    // questionAudio is played both when no localized clip is set and when that clip gives null for
    // the current language.
    engine::AudioClip* spoken = localizedQuestionAudio ? localizedQuestionAudio->GetCurrentLocaleValue() : nullptr;
    constructor->SetCurrentAudioClip(spoken ? engine::Ref<engine::AudioClip>(spoken) : questionAudio);
    constructor->PlayCurrentAudioClip();
  }
}

// Returns null for an unknown type, a refused build or an exception, and built_ then keeps the
// false that Init gave it. For the first four games the result of Init is not looked at, so there
// only an exception counts as failure.
IGame* Question::BuildGame() {
  engine::GameObject* holder = questionHolder.get();
  try {
    switch (questionType) {
      case QuestionType::MultipleChoice: multipleChoice.Init(gameConstructor.get(), holder); break;
      case QuestionType::InputAnswer: inputAnswer.Init(gameConstructor.get(), holder); break;
      case QuestionType::FindDifference: findDifference.Init(gameConstructor.get(), holder); break;
      case QuestionType::Paint: paint.Init(gameConstructor.get(), holder); break;
      // These games log and build nothing from data they cannot be played with.
      case QuestionType::DragAndDrop:
        if (!dragAndDrop.Init(gameConstructor.get(), holder)) return nullptr;
        break;
      case QuestionType::CardMatch:
        if (!cardMatch.Init(gameConstructor.get(), holder)) return nullptr;
        break;
      case QuestionType::FindPair:
        if (!findPair.Init(gameConstructor.get(), holder)) return nullptr;
        break;
      case QuestionType::Puzzle:
        if (!puzzle.Init(gameConstructor.get(), holder)) return nullptr;
        break;
      default:
        engine::Log::Errorf("Question \"{}\": no game of type {}", questionText, static_cast<int>(questionType));
        return nullptr;
    }
  } catch (const std::exception& e) {
    engine::Log::Errorf("Question \"{}\": its game could not be built: {}", questionText, e.what());
    return nullptr;
  }
  // Set last, so game() cannot hand out a half-built game after an exception.
  built_ = true;
  return game();
}

IGame* Question::game() {
  if (!built_) return nullptr;
  switch (questionType) {
    case QuestionType::MultipleChoice: return &multipleChoice;
    case QuestionType::InputAnswer: return &inputAnswer;
    case QuestionType::FindDifference: return &findDifference;
    case QuestionType::Paint: return &paint;
    case QuestionType::DragAndDrop: return &dragAndDrop;
    case QuestionType::CardMatch: return &cardMatch;
    case QuestionType::FindPair: return &findPair;
    case QuestionType::Puzzle: return &puzzle;
    default: return nullptr;
  }
}

engine::Task<void> Question::SceneIn() {
  EnterAll(animatedObjects, animationInType);
  // Unless sceneInWithAll is set, the game enters one second after the text and pictures.
  if (!sceneInWithAll) co_await engine::WaitForSeconds(1);
  if (IGame* g = game()) {
    if (gameConstructor) gameConstructor->Run([g] { return g->SceneIn(); });
  }
}

engine::Task<void> Question::SceneOut() {
  if (hasAnswer) {
    if (IGame* g = game()) {
      // Awaiting here holds the text and pictures back until the game's SceneOut has ended; with
      // sceneOutWithAll the game leaves alongside them.
      if (!sceneOutWithAll) co_await g->SceneOut();
      else if (gameConstructor) gameConstructor->Run([g] { return g->SceneOut(); });
    }
  }
  LeaveAll(animatedObjects, animationOutType);
  // The exit animations need the holder alive while they run, and so does a game such as the
  // puzzle, whose SceneOut starts its fades without waiting for them.
  co_await engine::WaitForSeconds(1.2);
  if (questionHolder) engine::Destroy(questionHolder.get());
  built_ = false;
}

void Question::ChangeStateAfterAnswer() {
  if (IGame* g = game()) g->ChangeStateAfterAnswer();
}

// True without a game, so a question that expects no answer, or whose game could not be built,
// counts as answered.
bool Question::CheckAnswer() {
  IGame* g = game();
  return g ? g->CheckAnswer() : true;
}

// Positions already set are kept and those beyond the picture count are dropped: 2 positions and 4
// pictures give two more at {0, 0}.
void Question::SetSizeOfImagePositions() { imagePositions.resize(questionImages.size(), engine::Vector2{0, 0}); }

// The constructor link, holder, animatedObjects and built_ are left out as run-time state that
// Init sets.
void Question::Reflect(engine::Reflector<Question>& r) {
  r.Field("questionType", &Question::questionType)
      .Field("GroupType", &Question::GroupType)
      .Field("animationInType", &Question::animationInType)
      .Field("animationOutType", &Question::animationOutType)
      .Field("hasQuestionAudio", &Question::hasQuestionAudio)
      .Field("hasQuestionText", &Question::hasQuestionText)
      .Field("hasQuestionImage", &Question::hasQuestionImage)
      .Field("hasAnswer", &Question::hasAnswer)
      .Field("sceneInWithAll", &Question::sceneInWithAll)
      .Field("sceneOutWithAll", &Question::sceneOutWithAll)
      .Field("questionAudio", &Question::questionAudio)
      .Field("localizedQuestionAudio", &Question::localizedQuestionAudio)
      .Field("questionText", &Question::questionText)
      .Field("localizedDatabase", &Question::localizedDatabase)
      .Field("localizedStringId", &Question::localizedStringId)
      .Field("initialized", &Question::initialized)
      .Field("questionTextSize", &Question::questionTextSize)
      .Field("nextButtonText", &Question::nextButtonText)
      .Field("questionTextPosition", &Question::questionTextPosition)
      .Field("questionImages", &Question::questionImages)
      .Field("imagePositions", &Question::imagePositions)
      .Field("maxHeight", &Question::maxHeight)
      .Field("maxWidth", &Question::maxWidth)
      .Field("multipleChoice", &Question::multipleChoice)
      .Field("inputAnswer", &Question::inputAnswer)
      .Field("findDifference", &Question::findDifference)
      .Field("paint", &Question::paint)
      .Field("dragAndDrop", &Question::dragAndDrop)
      .Field("cardMatch", &Question::cardMatch)
      .Field("findPair", &Question::findPair)
      .Field("puzzle", &Question::puzzle)
      .Field("resizeQuestionImage", &Question::resizeQuestionImage)
      .Field("questionImageSize", &Question::questionImageSize);
}

}  // namespace games::question
