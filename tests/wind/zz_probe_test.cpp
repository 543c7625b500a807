/*
 * Starts a sandstorm in a loaded level and, after each of eight runs, prints whether it rages and
 * which cells have wind; it asserts nothing itself, so its result is the printed text.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include "map/level_file.hpp"
#include "objects/sandstorm_boulder_spawner.hpp"
#include "storm_fixture.hpp"
using wind_test::StormFixture;
TEST_F(StormFixture, ZZProbe) {
    Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/47_the_dust_storm.bytes"));
    engine_.Step();
    Sandstorm::Instance()->SetWindForce(300);
    Sandstorm::Instance()->StartStorm(1.5f, -1);
    for (int s = 0; s < 8; ++s) {
        Run(1.0f);
        std::printf("t=%d raging=%d:", s + 1, Sandstorm::IsRagingNow());
        for (auto* sp : engine_.FindObjectsOfType<SandstormBoulderSpawner>()) {
            // Wind is looked up by map cell, so the spawner's position is converted first.
            int c = Map::GetCollumn(sp->x), r = Map::GetRow(sp->y);
            std::printf(" %d,%d:%d", c, r, WindController::PositionHasWind(c, r));
        }
        std::printf(" | col40 rows:");
        // Rows 3 to 13 print as eleven unseparated flags, so the fourth one is row 6.
        for (int r = 3; r < 14; ++r) std::printf("%d", WindController::PositionHasWind(40, r));
        std::printf("\n");
    }
}
