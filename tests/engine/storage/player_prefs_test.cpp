/*
 * Checks a static key-value store that lives in memory and is backed by one file. Setters and
 * deletions change the memory only, Save writes the file, and Unload drops the memory so that the
 * next access reads the file again. The tests use that order to tell saved state from live state.
 * Content that cannot be fully understood is kept under a numbered name beside the file, while a
 * path that cannot be read at all makes Save refuse. The state outlives a single test, so the
 * fixture has to unload it in between.
 */
#include "engine/storage/player_prefs.h"

#include "engine/core/log.h"
#include "engine/storage/file_io.h"
#include "temp_folder.h"

namespace engine {
namespace {

using Prefs = storage_test::TempFolderTest;

TEST_F(Prefs, AbsentKeysGiveDefaults) {
  EXPECT_EQ(PlayerPrefs::GetInt("LivesCount"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("LivesCount", 5), 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("Selected Language"), "");
  EXPECT_EQ(PlayerPrefs::GetString("Selected Language", "ru"), "ru");
  EXPECT_FALSE(PlayerPrefs::HasKey("First"));
}

TEST_F(Prefs, TypeMismatchReadsAsDefaultAndHasKeyIgnoresType) {
  PlayerPrefs::SetString("QuestID", "00012");
  EXPECT_TRUE(PlayerPrefs::HasKey("QuestID"));
  // The text "00012" could be read as 12, but nothing is converted between types, so the caller's
  // default comes back.
  EXPECT_EQ(PlayerPrefs::GetInt("QuestID", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("QuestID", 2.5f), 2.5f);
  PlayerPrefs::SetInt("QuestID", 7);  // a set replaces the type too
  EXPECT_EQ(PlayerPrefs::GetString("QuestID", "none"), "none");
  EXPECT_EQ(PlayerPrefs::GetInt("QuestID"), 7);
}

TEST_F(Prefs, SavedValuesSurviveAReload) {
  PlayerPrefs::SetInt("LivesCount", -3);
  // 0.1f has no exact binary form, and the reload is compared with ==, so the file must carry
  // enough digits to restore the same float.
  PlayerPrefs::SetFloat("volume", 0.1f);
  // Cyrillic letters, quotes and a newline check both the encoding and the escaping in the file.
  PlayerPrefs::SetString("Selected Language", "Ўзбек тили \"q\"\n");
  PlayerPrefs::SetInt("exerciseId", 12);
  PlayerPrefs::DeleteKey("exerciseId");
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Unload();
  EXPECT_EQ(PlayerPrefs::GetInt("LivesCount"), -3);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetString("Selected Language"), "Ўзбек тили \"q\"\n");
  EXPECT_FALSE(PlayerPrefs::HasKey("exerciseId"));

  PlayerPrefs::DeleteAll();
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Unload();
  EXPECT_FALSE(PlayerPrefs::HasKey("LivesCount"));
}

TEST_F(Prefs, UnsavedChangesAreNotOnDisk) {
  PlayerPrefs::SetInt("HD", 1);
  EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::FilePath()));
  // Unload discards unsaved changes and does not write them.
  PlayerPrefs::Unload();
  EXPECT_FALSE(PlayerPrefs::HasKey("HD"));
}

TEST_F(Prefs, CorruptFilesAreKeptAsideAndTheStoreStartsEmpty) {
  // Four kinds of damage: an object cut short, valid JSON whose top level is an array, an empty
  // file, and bytes that are not UTF-8.
  const std::string bad[] = {"{\"HD\": {\"int\": 1", "[1,2]", "", "\xff\xfe"};
  int n = 0;
  for (const auto& text : bad) {
    ++n;
    ASSERT_TRUE(WriteFileAtomic(PlayerPrefs::FilePath(), text));
    // The file is read on first access after an unload, so HasKey below triggers the load while
    // the log is being captured.
    PlayerPrefs::Unload();
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("HD"));
    EXPECT_TRUE(log.ContainsSubstring("preference file")) << text;
    // Earlier copies stay in the folder, so the suffix rises from 1 to 4 over the loop and no copy
    // replaces another.
    const auto kept = Dir() / ("prefs.json.corrupt-" + std::to_string(n));
    EXPECT_EQ(ReadFileText(kept).text, text);
    EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::FilePath()));
  }
  // The store works on afterwards.
  PlayerPrefs::SetInt("HD", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Unload();
  EXPECT_EQ(PlayerPrefs::GetInt("HD"), 1);
}

TEST_F(Prefs, BadEntriesAreDroppedButGoodOnesKept) {
  // SetUp left the preferences unloaded, so the first GetInt reads this file. "b" holds text where
  // a number belongs, "c" lacks the type wrapper, and 99999999999 in "d" exceeds a 32-bit int and
  // is dropped, not clamped.
  ASSERT_TRUE(WriteFileAtomic(PlayerPrefs::FilePath(),
                              std::string_view(R"({"a": {"int": 4}, "b": {"int": "x"}, "c": 3, "d": {"int": 99999999999}})")));
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 4);
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_FALSE(PlayerPrefs::HasKey("d"));
  // The whole original is kept even though "a" was readable, since the Save below writes a file
  // without the dropped entries.
  EXPECT_TRUE(std::filesystem::exists(Dir() / "prefs.json.corrupt-1"));
  ASSERT_TRUE(PlayerPrefs::Save());  // what could be read is written back
  PlayerPrefs::Unload();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 4);
}

TEST_F(Prefs, AnUnreadableFileIsNeverOverwritten) {
  std::filesystem::create_directory(PlayerPrefs::FilePath());  // cannot be read as a file
  LogCapture log;
  PlayerPrefs::SetInt("HD", 1);
  // What stands at the path was never read, so writing would replace unknown data. The new value
  // stays in memory and Save reports failure.
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(std::filesystem::is_directory(PlayerPrefs::FilePath()));
  EXPECT_TRUE(log.ContainsSubstring("Cannot read the preference file"));
}

}  // namespace
}  // namespace engine
