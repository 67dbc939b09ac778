/*
 * Checks reading and replacing whole files, plus the rule that picks the platform's data folder. A
 * write gives a result that converts to true on success and carries an error text on failure; a
 * read gives a status that tells a missing file from a failed read. The file tests work on real
 * files in the folder from TempFolderTest, while the folder rule is called with its inputs as
 * plain arguments.
 */
#include "engine/storage/file_io.h"

#include <sys/stat.h>

#include "engine/storage/app_data.h"
#include "temp_folder.h"

namespace engine {
namespace {

using FileIo = storage_test::TempFolderTest;

// Builds the vector from the view's range, so no terminating zero is added to the bytes.
std::vector<uint8_t> B(std::string_view s) { return {s.begin(), s.end()}; }

TEST_F(FileIo, MissingFileIsAResultNotAnError) {
  const auto r = ReadFileBytes(Dir() / "none.dat");
  EXPECT_EQ(r.status, FileStatus::Missing);
  EXPECT_EQ(ReadFileText(Dir() / "none.txt").status, FileStatus::Missing);
}

TEST_F(FileIo, ShorterRewriteLeavesExactlyTheNewContent) {
  const auto path = Dir() / "SaveData.dat";
  ASSERT_TRUE(WriteFileAtomic(path, B("a much longer first content")));
  ASSERT_TRUE(WriteFileAtomic(path, B("short")));
  const auto r = ReadFileBytes(path);
  ASSERT_TRUE(r.ok());
  // Overwriting in place without truncating would leave the tail of the longer first content after
  // "short".
  EXPECT_EQ(r.bytes, B("short"));
  // No temporary files are left behind.
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(Dir())) ++files;
  EXPECT_EQ(files, 1u);
}

TEST_F(FileIo, FailedWriteKeepsTheOldFile) {
  const auto path = Dir() / "prefs.json";
  ASSERT_TRUE(WriteFileAtomic(path, std::string_view("old")));
  ::chmod(Dir().c_str(), 0500);  // the temporary file cannot be created
  const auto w = WriteFileAtomic(path, std::string_view("new"));
  ::chmod(Dir().c_str(), 0700);
  // The skip waits until the mode is back at 0700, because without write permission on the folder
  // TearDown could not remove the file in it.
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  EXPECT_FALSE(w);
  EXPECT_FALSE(w.error.empty());
  EXPECT_EQ(ReadFileText(path).text, "old");
}

TEST_F(FileIo, WriteIntoAMissingFolderFails) {
  // The writer does not create missing parent folders; that is up to the caller.
  const auto w = WriteFileAtomic(Dir() / "no" / "such" / "file", std::string_view("x"));
  EXPECT_FALSE(w);
  EXPECT_NE(w.error.find("Cannot create"), std::string::npos);
}

TEST_F(FileIo, ModeIsExactDespiteTheUmask) {
  const auto path = Dir() / "secret";
  // With a umask of 0 no bits are masked off, so 0600 has to come from the writer itself. The
  // umask belongs to the whole process and is put back right after the write.
  const mode_t old = ::umask(0);
  ASSERT_TRUE(WriteFileAtomic(path, std::string_view("x"), 0600));
  ::umask(old);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FileIo, SizeLimitAndNonRegularFiles) {
  const auto path = Dir() / "big";
  ASSERT_TRUE(WriteFileAtomic(path, std::string(100, 'x')));
  // The limit is inclusive: a file of 100 bytes fails at 99 and is read in full at 100.
  EXPECT_EQ(ReadFileBytes(path, 99).status, FileStatus::Error);
  EXPECT_EQ(ReadFileBytes(path, 100).bytes.size(), 100u);
  // A folder exists but has no bytes to read, so the status is Error and not Missing.
  EXPECT_EQ(ReadFileBytes(Dir()).status, FileStatus::Error);
}

TEST(AppDataFolder, FollowsXdgDataHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An empty XDG value counts as unset, and both it and a relative one fall back to .local/share
  // under the home folder.
  const Case cases[] = {
      {"/data", "/home/u", "/data/app"},
      {"", "/home/u", "/home/u/.local/share/app"},
      {"relative/dir", "/home/u", "/home/u/.local/share/app"},  // XDG: relative paths are ignored
  };
  for (const auto& c : cases) EXPECT_EQ(AppData::PlatformFolder("app", c.xdg, c.home), c.expected) << c.xdg;
}

}  // namespace
}  // namespace engine
