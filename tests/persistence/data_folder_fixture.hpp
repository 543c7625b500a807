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

class DataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FileIO::SetDataRoot(tmp.path());
        FileIO::SetIOHandler(nullptr);
        FileIO::SetSaveKey(FileIO::kDefaultSaveKey);
        Utility::Platforms::Platform::Reset();
        PlayerOptions::Forget();
        PlayerProgress::Forget();
    }
    void TearDown() override {
        PlayerProgress::Forget();
        PlayerOptions::Forget();
        FileIO::SetDataRoot(std::nullopt);
        FileIO::SetIOHandler(nullptr);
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
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
};
