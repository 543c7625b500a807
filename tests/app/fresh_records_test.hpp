#pragma once
// A test that starts whole copies of the game: the options and progress
// records start fresh and are forgotten again after it, and the copy keeps
// its saves in a folder of its own (`tmp_`).

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "persistence/player_options.hpp"
#include "persistence/player_progress.hpp"
#include "test_support.hpp"

class FreshRecordsTest : public testing::Test {
  protected:
    void SetUp() override { Forget(); }
    void TearDown() override { Forget(); }
    static void Forget() {
        engine::Engine scratch;
        engine::Engine::Scope scope(scratch);
        PlayerProgress::Forget();
        PlayerOptions::Forget();
    }
    testing_support::TempFolder tmp_;
};
