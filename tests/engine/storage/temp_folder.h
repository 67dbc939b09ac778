/*
 * Points the engine's static storage state at a throwaway folder for the length of one test.
 * PlayerPrefs is unloaded on both sides, so values cached by one test cannot reach the next.
 */
#pragma once
// A fresh app data folder per test, removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/storage/app_data.h"
#include "engine/storage/player_prefs.h"

namespace storage_test {

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // Two random draws make it unlikely that test processes running side by side share a folder.
    dir_ = std::filesystem::temp_directory_path() / ("kl-storage-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    engine::AppData::SetFolder(dir_);
    engine::PlayerPrefs::Unload();
  }
  void TearDown() override {
    engine::PlayerPrefs::Unload();
    engine::AppData::ResetFolder();
    // With an error code remove_all reports failure without throwing, so a failed cleanup does not
    // fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace storage_test
