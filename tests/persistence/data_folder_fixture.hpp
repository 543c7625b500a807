#pragma once
// A test with a data folder of its own: the file layer points at a fresh
// folder, the platform and the options and progress records start fresh.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/engine.hpp"
#include "persistence/file_io.hpp"
#include "persistence/platform/platform.hpp"
#include "persistence/player_options.hpp"
#include "persistence/player_progress.hpp"
#include "test_support.hpp"

// The folder every engine of the test starts from: set before the test's first
// engine runs, taken back once its last one has stopped.
struct StartingDataFolder {
    explicit StartingDataFolder(const std::filesystem::path& folder) {
        FileIO::SetDataRoot(folder);
        FileIO::SetIOHandler(nullptr);
        FileIO::SetSaveKey(FileIO::kDefaultSaveKey);
    }
    ~StartingDataFolder() {
        FileIO::SetDataRoot(std::nullopt);
        FileIO::SetIOHandler(nullptr);
    }
};

class DataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Utility::Platforms::Platform::Reset();
        PlayerOptions::Forget();
        PlayerProgress::Forget();
    }
    void TearDown() override {
        PlayerProgress::Forget();
        PlayerOptions::Forget();
    }

    std::filesystem::path Saves(const std::string& name) const {
        return tmp.path() / "Saves" / name;
    }
    std::filesystem::path Levels(const std::string& name) const {
        return tmp.path() / "Levels" / name;
    }

    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const std::filesystem::path& p, const std::string& text) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    testing_support::TempFolder tmp;
    StartingDataFolder startingFolder{tmp.path()};
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
};
