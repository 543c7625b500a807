// The level check and the shaft chains: a crate or a cage hung on a chain under
// standing rock is held; the same without the chain, or with the rock over it
// itself afloat, is not.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "map/level_check.hpp"
#include "map/level_sketch.hpp"
#include "map/map_data.hpp"

// Runs the level checker over small drawn levels and compares the faults it reports with the one
// each case expects. Each row of the table pairs a sketch with two switches, and the loop turns
// the sketch into a level, adds the chain and the cage as doodads, then joins the faults into one
// text. Cases differ by as little as one switch, so a changed verdict points to the chain or to
// the rock above it.
TEST(ChainLevelCheck, ALooseBlockOrACageHungOnAShaftChainUnderStandingRockIsHeld) {
    struct Case {
        const char* what;
        // With five rows, the last string is row 0 and the first is row 4, so the W in the third
        // string is the block at (6, 2).
        std::vector<std::string> rows;  // 20 wide, the bottom row last
        bool chain, cage;
        // Matched as a part of the report, which lets the floating-rock case leave out the block
        // count and name only the lowest block.
        const char* fault;  // empty: the level is sound
    } cases[] = {
        {"a crate on a chain from a held arm",
         {"#######.............",  //
          "#...................",  //
          "#.....W.............",  //
          "#...................",  //
          "####################"},
         true,
         false,
         ""},
        {"the same crate with no chain",
         {"#######.............",  //
          "#...................",  //
          "#.....W.............",  //
          "#...................",  //
          "####################"},
         false,
         false,
         "1 block floats, the lowest at (6, 2)"},
        {"a chain from rock that floats itself",
         {"...#####............",  //
          "....................",  //
          "......W.............",  //
          "....................",  //
          "####################"},
         true,
         false,
         "the lowest at (6, 2)"},
        {"a cage on a chain from a held arm",
         {"#######.............",  //
          "#...................",  //
          "#...................",  //
          "#...................",  //
          "####################"},
         true,
         true,
         ""},
        {"a cage in the air with no chain",
         {"#######.............",  //
          "#...................",  //
          "#...................",  //
          "#...................",  //
          "####################"},
         false,
         true,
         "the cage at (6, 2) stands on nothing"},
    };
    for (const Case& c : cases) {
        auto level = LevelFromSketch(c.rows);
        // Cell (6, 3) is the gap between the rock in row 4 and the load in row 2.
        if (c.chain)
            level->DoodadList().push_back(std::make_shared<DoodadInfo>(
                GridPoint::New(6, 3), DoodadType::Trap, level_check::kShaftChainTrap));
        if (c.cage)
            level->DoodadList().push_back(
                std::make_shared<DoodadInfo>(GridPoint::New(6, 2), DoodadType::Cage, 0));
        std::string all;
        for (const auto& f : level_check::FindFaults(*level)) all += f + "\n";
        // A sound level must report nothing at all, while a faulty one may report other faults
        // beside the expected text.
        if (std::string(c.fault).empty())
            EXPECT_EQ(all, "") << c.what;
        else
            EXPECT_NE(all.find(c.fault), std::string::npos) << c.what << ": " << all;
    }
}
