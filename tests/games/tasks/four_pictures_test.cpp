// Four pictures one word with scripted taps: tiles fill the first empty box, boxes give their
// letters back, a full row is judged ignoring case (wrong shakes, right moves on), the layout
// of pictures and tile rows, the tiles' shuffle and the Cyrillic fillers.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/text/utf8.h"
#include "engine/ui/text_mesh_3d.h"
#include "games/tasks/four_pictures/four_word_one_picture.h"
#include "games/tasks/four_pictures/letter_cells.h"
#include "task_fixture.h"

namespace tasks_test {
namespace {

using namespace games::tasks::four_pictures;

class FourPictures : public TaskFixture {
 protected:
  // Levels of `pics` pictures spelling `words` with `tiles` tiles each.
  void Build(const std::vector<std::pair<std::string, std::pair<int, int>>>& levels) {
    root = Make("Four Pictures", nullptr, {}, false);
    task = root->AddComponent<FourWordOnePicture>();
    task->fadeGame = true;
    finalScene = Make("Final Scene", nullptr, {}, false);
    task->finalScene = finalScene->transform();
    engine::GameObject* cell = Make("Letter", root, {}, false);
    cell->AddComponent<engine::TextMesh3D>()->text = "_";
    cell->AddComponent<engine::BoxCollider2D>()->setSize({1, 1});
    Make("Shine", cell);
    task->letterCellTemplate = cell->transform();
    engine::GameObject* back = Make("Back", root, {}, false);
    back->AddComponent<engine::SpriteRenderer>();
    task->boxBackFonSprite = back->transform();
    task->charsMargins = {0.2f, 0.3f};
    task->picsSize = {2, 2};
    task->picsMargin = {0.5f, 0.5f};
    for (const auto& l : levels) {
      FourWordOnePictureLevel level;
      level.correctAnswer = l.first;
      level.pics.resize(static_cast<size_t>(l.second.first));
      level.numberOfChars = l.second.second;
      task->fourWordOnePictureLevels.push_back(level);
    }
    root->SetActive(true);
    Seconds(0.8);  // the level has grown
  }

  int P() const { return task->_picsCount; }
  int L() const { return static_cast<int>(task->correctAnswer.size()); }
  engine::GameObject* Box(int i) const { return task->LevelChild(P() + i); }
  engine::GameObject* Tile(int t) const { return task->LevelChild(P() + L() + t); }
  int TileCount() const { return static_cast<int>(task->_currentLevelParent->childCount()) - P() - L() - 1; }
  char32_t TileLetter(int t) const { return Tile(t)->GetComponent<CharSelectController>()->curChar; }
  std::string BoxText(int i) const { return Box(i)->GetComponent<engine::TextMesh3D>()->text; }
  // The shown tile carrying this letter, not yet used.
  engine::GameObject* TileWith(char32_t c) const {
    for (int t = 0; t < TileCount(); ++t)
      if (Tile(t)->activeSelf() && TileLetter(t) == c) return Tile(t);
    return nullptr;
  }
  void Spell(const std::u32string& word) {
    for (char32_t c : word) {
      engine::GameObject* tile = TileWith(c);
      ASSERT_NE(tile, nullptr);
      Tap(tile);
    }
  }

  engine::GameObject* root = nullptr;
  engine::GameObject* finalScene = nullptr;
  FourWordOnePicture* task = nullptr;
};

TEST_F(FourPictures, TilesFillTheFirstEmptyBoxAndFilledBoxesGiveTheirLettersBack) {
  Build({{"кот", {1, 7}}});
  EXPECT_EQ(task->correctAnswer, U"КОТ") << "lower-case answers show upper-case tiles";
  ASSERT_EQ(TileCount(), 7);
  EXPECT_EQ(task->Typed(), "___");
  Tap(TileWith(U'К'));
  Tap(TileWith(U'О'));
  EXPECT_EQ(task->Typed(), "КО_");
  EXPECT_EQ(BoxText(1), "О");
  // The first box gives its letter back; the next tile fills it, not the last box.
  engine::GameObject* k = Box(0);
  const int tileOfK = k->GetComponent<RemoveChar>()->charBoxId;
  Tap(k);
  EXPECT_EQ(task->Typed(), "_О_");
  EXPECT_EQ(BoxText(0), "_");
  EXPECT_TRUE(task->LevelChild(tileOfK)->activeSelf()) << "the tile is shown again";
  Tap(Box(2));
  EXPECT_EQ(task->Typed(), "_О_") << "an empty box changes nothing";
  int shown = 0;
  for (int t = 0; t < TileCount(); ++t) shown += Tile(t)->activeSelf();
  EXPECT_EQ(shown, 6) << "no tile comes back from an empty box";
  Tap(TileWith(U'Т'));
  EXPECT_EQ(task->Typed(), "ТО_");
}

TEST_F(FourPictures, AWrongOrderShakesTheLevelAndKeepsTheLettersUntilPressed) {
  Build({{"кот", {1, 5}}});
  const engine::Vector3 at = task->_currentLevelParent->position();
  Spell(U"ТОК");
  EXPECT_TRUE(task->inTask);
  Seconds(0.25);
  EXPECT_NE(task->_currentLevelParent->position(), at) << "the level shakes";
  Tap(Box(0));
  EXPECT_EQ(task->Typed(), "ТОК") << "boxes ignore presses while it shakes";
  Seconds(0.4);
  EXPECT_FALSE(task->inTask);
  EXPECT_EQ(task->_currentLevelParent->position(), at);
  EXPECT_EQ(task->Typed(), "ТОК");
  EXPECT_EQ(LessonStatistic::Score, 0);
  Tap(Box(0));
  Tap(Box(2));
  Spell(U"КТ");
  EXPECT_EQ(task->Typed(), "КОТ");
  EXPECT_EQ(LessonStatistic::Score, 1);
}

TEST_F(FourPictures, EveryWordSolvedPostsTheLevelsAndShowsTheFinalScene) {
  SignIn("words_kid");
  Build({{"кот", {1, 6}}, {"Ёж", {2, 4}}, {"sun", {4, 5}}});
  std::set<std::u32string> seen;
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(task->_currentLevelParent);
    const std::u32string word = task->correctAnswer;
    seen.insert(word);
    Tap(TileWith(word[0]));
    Spell(word.substr(1));
    EXPECT_TRUE(task->inTask);
    Tap(Tile(0));
    EXPECT_EQ(task->Typed().find('_'), std::string::npos);
    Seconds(0.8);  // shrinks away
    if (n < 2) {
      EXPECT_TRUE(task->inTask) << "the next level grows";
      Seconds(0.8);
    }
  }
  EXPECT_EQ(seen, (std::set<std::u32string>{U"КОТ", U"ЁЖ", U"SUN"}));
  const auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 3);
  EXPECT_TRUE(rows[0].isRight);
  Seconds(0.5);
  EXPECT_TRUE(finalScene->activeSelf());
}

TEST_F(FourPictures, TilesPressedWhileALevelShrinksOrGrowsDoNothing) {
  Build({{"кот", {1, 5}}, {"да", {1, 4}}});
  const std::u32string first = task->correctAnswer;
  Spell(first);
  Seconds(0.3);
  Tap(Tile(4));
  Seconds(0.6);
  ASSERT_NE(task->correctAnswer, first) << "the next level is there";
  EXPECT_TRUE(task->inTask);
  Tap(Tile(0));
  EXPECT_EQ(task->Typed().find_first_not_of('_'), std::string::npos) << "nothing placed while it grows";
  Seconds(0.8);
  EXPECT_FALSE(task->inTask);
  Tap(Tile(0));
  EXPECT_NE(task->Typed().find_first_not_of('_'), std::string::npos);
}

TEST_F(FourPictures, PicturesAndTileRowsAreLaidOutAroundTheirCentres) {
  const float b = 1, mx = 0.2f, my = 0.3f;
  struct Case {
    int pics, tiles;
    std::vector<engine::Vector2> pictures;
  };
  const float W = 2.5f, H = 2.5f;
  const Case cases[] = {
      {1, 7, {{0, 2}}},
      {3, 12, {{-W / 2, 2 + H / 2}, {W / 2, 2 + H / 2}, {0, 2 - H / 2}}},
      {4, 5, {{-W / 2, 2 + H / 2}, {W / 2, 2 + H / 2}, {-W / 2, 2 - H / 2}, {W / 2, 2 - H / 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pics) + " pictures, " + std::to_string(c.tiles) + " tiles");
    Build({{"да", {c.pics, c.tiles}}});
    for (int i = 0; i < c.pics; ++i) {
      const engine::Vector3 p = task->LevelChild(i)->transform()->localPosition();
      EXPECT_NEAR(p.x, c.pictures[static_cast<size_t>(i)].x, 1e-4f);
      EXPECT_NEAR(p.y, c.pictures[static_cast<size_t>(i)].y, 1e-4f);
    }
    // Rows of five centred on x = 0, the second below the first.
    std::vector<float> first, second;
    for (int t = 0; t < TileCount(); ++t) {
      const engine::Vector3 p = Tile(t)->transform()->localPosition();
      if (std::abs(p.y + 2) < 1e-4f)
        first.push_back(p.x);
      else if (std::abs(p.y + 2 + b + my) < 1e-4f)
        second.push_back(p.x);
      else
        ADD_FAILURE() << "tile " << t << " at y " << p.y;
    }
    EXPECT_EQ(first.size(), static_cast<size_t>(std::min(c.tiles, 5)));
    EXPECT_EQ(second.size(), static_cast<size_t>(std::max(c.tiles - 5, 0)));
    for (const auto* row : {&first, &second}) {
      if (row->empty()) continue;
      const auto [lo, hi] = std::minmax_element(row->begin(), row->end());
      EXPECT_NEAR(*lo + *hi, 0.f, 1e-4f) << "centred";
      EXPECT_NEAR(*hi - *lo, (b + mx) * static_cast<float>(row->size() - 1), 1e-4f);
    }
    // Boxes on their own row, centred under the pictures.
    EXPECT_NEAR(Box(0)->transform()->localPosition().x + Box(1)->transform()->localPosition().x, 0.f, 1e-4f);
    EXPECT_NEAR(Box(0)->transform()->localPosition().y, -0.75f, 1e-4f);
    engine::DestroyImmediate(root);
    engine::DestroyImmediate(finalScene);
  }
}

TEST_F(FourPictures, TheShuffleMovesEveryTileAndFillersAreCyrillicCapitals) {
  Build({{"он", {1, 2}}});
  // Two tiles always change places; a word's letter t sits on tile t.
  EXPECT_EQ(TileLetter(0), U'О');
  EXPECT_EQ(TileLetter(1), U'Н');
  EXPECT_GT(Tile(0)->transform()->localPosition().x, Tile(1)->transform()->localPosition().x);
  engine::DestroyImmediate(root);
  engine::DestroyImmediate(finalScene);
  Build({{"я", {1, 15}}});
  for (int t = 1; t < TileCount(); ++t) {
    const char32_t c = TileLetter(t);
    EXPECT_TRUE((c >= 1040 && c <= 1071) || c == U'Ё') << static_cast<int>(c);
    EXPECT_EQ(Tile(t)->GetComponent<engine::TextMesh3D>()->text, engine::text::EncodeUtf8(std::u32string(1, c)));
  }
}

TEST_F(FourPictures, TheWordsLettersSitOnTheFirstTilesInCapitalsByCodePoint) {
  // Answer as authored -> the letters of the first tiles, one code point each.
  const struct {
    const char* answer;
    std::u32string letters;
  } cases[] = {
      {"кот", U"КОТ"},   {"ёжик", U"ЁЖИК"}, {"ЁЛКА", U"ЁЛКА"}, {"щУкА", U"ЩУКА"},
      {"sun", U"SUN"},   {"Olma", U"OLMA"}, {"я", U"Я"},       {"объём", U"ОБЪЁМ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    Build({{c.answer, {1, static_cast<int>(c.letters.size()) + 2}}});
    ASSERT_EQ(task->correctAnswer, c.letters);
    for (int t = 0; t < L(); ++t) {
      EXPECT_EQ(TileLetter(t), c.letters[static_cast<size_t>(t)]) << t;
      EXPECT_EQ(Tile(t)->GetComponent<engine::TextMesh3D>()->text, engine::text::EncodeUtf8(c.letters.substr(static_cast<size_t>(t), 1)));
    }
    Spell(c.letters);
    Seconds(0.8);
    EXPECT_EQ(task->_currentLevel, 1) << "the word spelt with its capitals is right";
    engine::DestroyImmediate(root);
    engine::DestroyImmediate(finalScene);
  }
}

}  // namespace
}  // namespace tasks_test
