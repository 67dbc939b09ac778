/*
 * Runs the save code against real files in a temporary folder and compares them with streams built
 * record by record, so a change of a single byte in the format fails. The tests cover integer
 * preferences, the places of the player and the camera rig, and the furniture list. Failures are
 * part of the contract: unreadable preferences are set aside and started afresh, while broken
 * place data faults the task and stays on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/log.h"
#include "engine/host/headless_host.h"
#include "engine/storage/app_data.h"
#include "engine/storage/file_io.h"
#include "tests/engine/nrbf/fixtures.h"
#include "world/save/saved_transform.h"
#include "world/save/saven_load.h"

namespace {

using namespace world::save;
using namespace nrbf_test;
using engine::GameObject;
using engine::Vector3;
namespace fs = std::filesystem;

class SaveFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's own name is part of the path, so different tests running side by side don't share
    // files.
    folder = fs::temp_directory_path() /
             ("kl_world_save_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    engine::AppData::SetFolder(folder);
  }
  void TearDown() override {
    engine::AppData::ResetFolder();
    fs::remove_all(folder);
  }
  std::vector<uint8_t> FileOf(const char* name) { return engine::ReadFileBytes(SavenLoad::PathOf(name)).bytes; }
  // Puts a file in place before the code under test reads it. It returns void because ASSERT_TRUE
  // can only be used in such functions.
  void Put(const char* name, const std::vector<uint8_t>& bytes) {
    fs::create_directories(folder);
    ASSERT_TRUE(engine::WriteFileAtomic(SavenLoad::PathOf(name), bytes));
  }
  engine::HeadlessHost host;
  fs::path folder;
};

TEST_F(SaveFiles, IsRateOnAFreshInstallAndAfterSetInt) {
  EXPECT_EQ(SavenLoad::GetInt("IsRate"), -1);
  // The caller's default is returned but not stored, as HasKey shows on the next line.
  EXPECT_EQ(SavenLoad::GetInt("IsRate", 7), 7);
  EXPECT_FALSE(SavenLoad::HasKey("IsRate"));
  EXPECT_TRUE(SavenLoad::SetInt("IsRate", 1));
  EXPECT_EQ(SavenLoad::GetInt("IsRate"), 1);
  EXPECT_TRUE(SavenLoad::HasKey("IsRate"));
  // A new dictionary with one insertion: Version 1, HashSize 3.
  Bytes b;
  b.Header(1).Append(DictionaryHead(1, kInt32T, 1, 3, 2, 3)).Append(PairArrayHead(3, kInt32T, 1));
  b.U8(4).ClassInfo(-4, PairName(kInt32T), {"key", "value"}).U8(1).U8(0).U8(8);
  b.String(5, "IsRate").I32(1);
  EXPECT_EQ(FileOf(SavenLoad::kSavePrefsFile), b.End().Data());
}

TEST_F(SaveFiles, SetIntReplacesAKeyKeepsTheOthersAndCountsTheChange) {
  Put(SavenLoad::kSavePrefsFile, PrefsStream().Data());  // {"IsRate": 1, "Other": -5}, Version 2
  EXPECT_TRUE(SavenLoad::SetInt("IsRate", 0));
  Bytes b;
  // The stored version goes from 2 to 3 although the number of entries stays at two: replacing a
  // value counts as a change. IsRate also keeps its place ahead of Other.
  b.Header(1).Append(DictionaryHead(1, kInt32T, 3, 3, 2, 3)).Append(PairArrayHead(3, kInt32T, 2));
  b.U8(4).ClassInfo(-4, PairName(kInt32T), {"key", "value"}).U8(1).U8(0).U8(8);
  b.String(5, "IsRate").I32(0);
  // The second pair refers back to class record -4 for its member names and types, which the
  // stream holds only once.
  b.ClassWithId(-6, -4).String(7, "Other").I32(-5);
  EXPECT_EQ(FileOf(SavenLoad::kSavePrefsFile), b.End().Data());
  EXPECT_EQ(SavenLoad::GetInt("Other"), -5);
}

TEST_F(SaveFiles, AnUnreadablePreferenceFileIsSetAsideAndTheAnswerStoredAgain) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> truncated = PrefsStream().Data();
  // Half a valid stream starts out with a good header, so the damage shows only once reading is
  // under way.
  truncated.resize(truncated.size() / 2);
  for (const Case& c : {Case{"garbage", {1, 2, 3, 4, 5}}, Case{"truncated", truncated},
                        Case{"wrong shape", SaveDataStream().Data()}}) {
    // An empty folder for each case keeps a .corrupt-1 file from the case before from passing the
    // check below.
    fs::remove_all(folder);
    Put(SavenLoad::kSavePrefsFile, c.bytes);
    engine::LogCapture log;
    // Merely asking for a key is enough to move the bad file aside.
    EXPECT_FALSE(SavenLoad::HasKey("IsRate")) << c.what;
    EXPECT_TRUE(log.ContainsSubstring("SavePrefs.dat")) << c.what;
    // Nothing is lost: the unreadable bytes are kept beside it.
    EXPECT_EQ(engine::ReadFileBytes(SavenLoad::PathOf(SavenLoad::kSavePrefsFile) + ".corrupt-1").bytes, c.bytes) << c.what;
    EXPECT_EQ(SavenLoad::GetInt("IsRate"), -1) << c.what;
    EXPECT_TRUE(SavenLoad::SetInt("IsRate", 1)) << c.what;
    EXPECT_EQ(SavenLoad::GetInt("IsRate"), 1) << c.what;
    EXPECT_TRUE(SavenLoad::HasKey("IsRate")) << c.what;
  }
}

TEST_F(SaveFiles, APreferenceFileThatCannotBeReadIsLeftAlone) {
  fs::create_directories(folder / "SavePrefs.dat");  // a folder where the file should be: reading fails
  engine::LogCapture log;
  // A failed read says nothing about the contents, so nothing is moved aside or replaced, and
  // GetInt falls back to its default.
  EXPECT_FALSE(SavenLoad::SetInt("IsRate", 1));
  EXPECT_EQ(SavenLoad::GetInt("IsRate"), -1);
  EXPECT_TRUE(fs::is_directory(folder / "SavePrefs.dat"));
  EXPECT_FALSE(fs::exists(folder / "SavePrefs.dat.corrupt-1"));
}

TEST_F(SaveFiles, SaveDataWritesThePlayerAndTheRigByteExact) {
  GameObject* player = GameObject::Create("Player");
  player->setTag("Person");
  player->transform()->setPosition({1.5f, 0, -20.25f});
  GameObject* rig = GameObject::Create("Rig");
  rig->transform()->setPosition({3, 4, 5});
  SavenLoad::SetCameraRig(rig->transform());
  engine::LogCapture log;
  engine::Task<bool> t = SavenLoad::SaveData();
  ASSERT_TRUE(t.IsCompleted());  // all its work is done before it returns
  EXPECT_TRUE(t.Result());
  EXPECT_TRUE(log.Contains("Game data saved!"));
  Bytes b;
  b.Header(1).Append(DictionaryHead(1, kSingleArrayT, 2, 3, 2, 3)).Append(PairArrayHead(3, kSingleArrayT, 2));
  b.U8(4).ClassInfo(-4, PairName(kSingleArrayT), {"key", "value"}).U8(1).U8(7).U8(11);
  // The pairs hold only references; the float arrays 6 and 9 follow after both pairs, in the same
  // order.
  b.String(5, "Player").Ref(6);
  b.ClassWithId(-7, -4).String(8, "Rig").Ref(9);
  b.FloatArray(6, {1.5f, 0, -20.25f, 0, 0, 0}).FloatArray(9, {3, 4, 5, 0, 0, 0});
  EXPECT_EQ(FileOf(SavenLoad::kSaveDataFile), b.End().Data());
}

TEST_F(SaveFiles, LoadDataPlacesThePlayerAtOnceAndTheRigOneFrameLater) {
  Put(SavenLoad::kSaveDataFile, SaveDataStream().Data());  // "Player" and "Rig"
  GameObject* player = GameObject::Create("Player");
  player->setTag("Person");
  GameObject* rig = GameObject::Create("Rig");
  SavenLoad::SetCameraRig(rig->transform());
  engine::LogCapture log;
  engine::Task<bool> t = SavenLoad::LoadData();
  EXPECT_EQ(player->transform()->position(), Vector3(1.5f, 0, -20.25f));
  EXPECT_NEAR(player->transform()->eulerAngles().y, 270, 1e-3);
  // LoadData has returned to its caller with the player placed and the rig still at the origin;
  // the task stays open until the next frame moves the rig.
  EXPECT_EQ(rig->transform()->position(), Vector3(0, 0, 0));
  EXPECT_FALSE(t.IsCompleted());
  host.Step(1);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_TRUE(t.Result());
  EXPECT_EQ(rig->transform()->position(), Vector3(3, 4, 5));
  EXPECT_TRUE(log.Contains("Game data loaded!"));

  // A save right after the load writes the same names with the current places.
  player->transform()->setPosition({9, 9, 9});
  ASSERT_TRUE(SavenLoad::SaveData().Result());
  const auto names = SavedTransform::GetNamedFloatsData();
  // Two entries, not four: saving after a load replaces the entries of the same names. Player
  // holds the new x of 9, Rig the loaded 3.
  ASSERT_EQ(names.entries.size(), 2u);
  EXPECT_EQ(names.entries[0].first, "Player");
  EXPECT_EQ(names.entries[0].second[0], 9);
  EXPECT_EQ(names.entries[1].second[0], 3);
}

TEST_F(SaveFiles, LoadDataWithoutAFileYieldsFalseAndABrokenFileFaultsUntouched) {
  GameObject* player = GameObject::Create("Player");
  player->setTag("Person");
  engine::Task<bool> none = SavenLoad::LoadData();
  ASSERT_TRUE(none.IsCompleted());
  EXPECT_FALSE(none.Result());

  // A well-formed stream whose array for Player has three floats instead of six.
  std::vector<uint8_t> shortArray = Bytes{}
                                         .Header(1)
                                         .Append(DictionaryHead(1, kSingleArrayT, 1, 3, 2, 3))
                                         .Append(PairArrayHead(3, kSingleArrayT, 1))
                                         .U8(4)
                                         .ClassInfo(-4, PairName(kSingleArrayT), {"key", "value"})
                                         .U8(1)
                                         .U8(7)
                                         .U8(11)
                                         .String(5, "Player")
                                         .Ref(6)
                                         .FloatArray(6, {1, 2, 3})
                                         .End()
                                         .Data();
  Put(SavenLoad::kSaveDataFile, shortArray);
  engine::LogCapture log;
  engine::Task<bool> t = SavenLoad::LoadData();
  ASSERT_TRUE(t.IsCompleted());
  // The error travels in the task: LoadData itself returns, and Result throws. The player still
  // stands at the origin afterwards, so a bad array moves nothing.
  EXPECT_TRUE(t.IsFaulted());
  EXPECT_THROW(t.Result(), SaveFileError);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(FileOf(SavenLoad::kSaveDataFile), shortArray);
  EXPECT_EQ(player->transform()->position(), Vector3(0, 0, 0));
}

// With no player in the scene the save fails without touching the file, so the earlier save
// survives unchanged.
TEST_F(SaveFiles, SaveDataWithoutAPlayerFaultsAndLeavesTheFile) {
  Put(SavenLoad::kSaveDataFile, SaveDataStream().Data());
  engine::Task<bool> t = SavenLoad::SaveData();
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_THROW(t.Result(), SaveFileError);
  EXPECT_EQ(FileOf(SavenLoad::kSaveDataFile), SaveDataStream().Data());
}

TEST_F(SaveFiles, FurnitureRoundTripsByteExactAndAShorterRewriteLeavesOnlyTheNewStream) {
  FurnitureSaveAndLoad::furnitureListStruct list;
  list.furnitureData.version = 2;
  // The version is set by hand because it is part of the stream that is compared byte by byte; the
  // order of the entries is kept too.
  list.furnitureData.entries = {{"Chair", {"Chair", 0, 1, 0, 2, 90}}, {"Table", {"Table", 0, -1.5f, 0, 0.25f, 180}}};
  ASSERT_TRUE(SavenLoad::SaveFurniture(list));
  EXPECT_EQ(FileOf(SavenLoad::kFurnitureFile), FurnitureStream().Data());
  const auto back = SavenLoad::LoadFurniture();
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, list.furnitureData);

  // The empty list makes a shorter file. Bytes left over from the longer one would fail the exact
  // comparison.
  ASSERT_TRUE(SavenLoad::SaveFurniture({}));
  EXPECT_EQ(FileOf(SavenLoad::kFurnitureFile), EmptyFurnitureStream().Data());
  const auto empty = SavenLoad::LoadFurniture();
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->entries.empty());
}

TEST_F(SaveFiles, UnknownNamesGiveTheOriginAndTheIdentityWithALog) {
  engine::LogCapture log;
  EXPECT_EQ(SavedTransform::Position("nobody"), Vector3(0, 0, 0));
  // The identity is written with its w part first. Each of the two lookups logs once, which gives
  // the count of two.
  EXPECT_EQ(SavedTransform::Rotation("nobody"), engine::Quaternion(1, 0, 0, 0));
  EXPECT_EQ(log.Count(SavedTransform::kUnknownName), 2u);
}

}  // namespace
