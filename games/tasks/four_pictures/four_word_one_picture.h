#pragma once
// Four pictures, one word: each level shows one to four pictures sharing a word, a row of empty
// answer boxes and rows of letter tiles (the word's letters and Cyrillic fillers). A tile fills
// the first empty box, a filled box gives its letter back; a full row is compared with the word
// ignoring case: right shrinks the level away and builds the next, wrong shakes it.
#include <optional>
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"
#include "frameworks/tasks/task_parent.h"

namespace games::tasks::four_pictures {

struct FourWordOnePictureLevel {
  std::vector<engine::Ref<engine::Sprite>> pics;
  std::string correctAnswer;
  int numberOfChars = 1;

  static void Reflect(engine::Reflector<FourWordOnePictureLevel>& r);
};

class FourWordOnePicture : public frameworks::tasks::TaskParent,
                           public frameworks::lesson_hooks::ILessonStatsObservable {
  KL_COMPONENT(FourWordOnePicture, frameworks::tasks::TaskParent)

 public:
  FourWordOnePicture();

  engine::Ref<engine::Transform> boxBackFonSprite;
  bool inTask = false;
  std::vector<FourWordOnePictureLevel> fourWordOnePictureLevels;
  int _currentLevel = 0;
  engine::Ref<engine::Transform> _currentLevelParent;
  engine::Vector2 picsSize{2.5f, 2.5f};
  engine::Vector2 picsMargin{0.4f, 0.4f};
  engine::Ref<engine::Transform> letterCellTemplate;
  engine::Vector2 charsMargins{0.15f, 0.2f};
  float _charBoxSize = 1;
  engine::Ref<engine::Sprite> wordFrame;
  std::vector<std::optional<char32_t>> _curLevelChars;
  std::u32string correctAnswer;  // the level's word in upper case
  int _picsCount = 0;            // P: pictures of the level on screen

  void Start() override;
  void OnApplicationPause(bool paused) override;

  void LoadNewLevel();
  void RandomPermutation();
  void AddChar(char32_t c, int childId);
  void RemoveChar(int childId1, int childId2);
  void CheckAnswer();

  // Root child at index i of the level on screen, if any.
  engine::GameObject* LevelChild(int i) const;
  // The letters in the boxes, empty ones as "_".
  std::string Typed() const;

  void RegisterLessonStart() override;
  void RegisterAnswer(bool isAnswerRight) override;
  void RegisterLessonEnd() override;
  int MaxScore() const override { return static_cast<int>(fourWordOnePictureLevels.size()); }
  void SetMaxScore(int) override {}

  static void Reflect(engine::Reflector<FourWordOnePicture>& r);

 private:
  engine::Task<void> Grow();
  engine::Task<void> Judge();
  int _lettersCount = 0;  // L
};

// Shuffles the play order of the levels of the FourWordOnePicture on its object.
class FourW1PLevelRandom : public frameworks::tasks::RandomBase {
  KL_RECORD(FourW1PLevelRandom, frameworks::tasks::RandomBase)

 public:
  void GetLevels();
  void Randomize() override;

  static void Reflect(engine::Reflector<FourW1PLevelRandom>&) {}

 private:
  engine::Ref<FourWordOnePicture> _owner;
};

}  // namespace games::tasks::four_pictures
