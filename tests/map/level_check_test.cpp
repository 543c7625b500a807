// The check that a level makes sense before anyone plays it: nothing floats and
// no edge lets a hero out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/level_check.hpp"
#include "map/level_sketch.hpp"
#include "map/map_data.hpp"

namespace {

// Joins the faults into one text, each ended by a newline, so a level with no faults gives exactly
// "" and a case can search the text for the part it cares about.
std::string Faults(const std::vector<std::string>& rows) {
    std::string all;
    for (const auto& f : level_check::FindFaults(*LevelFromSketch(rows))) all += f + "\n";
    return all;
}

}  // namespace

TEST(LevelCheck, ViewWidthIsTwentyColumns) {
    EXPECT_EQ(level_check::ViewColumns(), 20);  // 320 world units over 16-unit cells
}

// Each sketch goes through Faults and is judged on the text that comes back. Positions in the
// messages are (column, row), both from 0, with rows counted up from the bottom line. In the
// second case the lone # has six dots before it and two lines below it, hence (6, 2). The walled
// room has 4 + 2 + 4 = 10 blocks, and its lowest line is row 2, starting at column 5. Held pieces
// count by their support, not their size: one crate under column 2 carries a whole big block,
// while a bridge of six cells tied to rock at one end only is reported in full.
TEST(LevelCheck, WhatStandsAndWhatFloats) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;  // 20 wide, the bottom row last
        // A fragment of the expected message, so "1 block floats" passes wherever the block is
        // reported.
        const char* fault;              // empty: the level is sound
    } cases[] = {
        {"enemies, crates, barrels and a flag on the ground",
         {"....................",  //
          "..X..M..W.B..P..C...",  //
          "####################"},
         ""},
        {"a block two rows over the ground",
         {"......#.............",  //
          "....................",  //
          "####################"},
         "1 block floats, the lowest at (6, 2)"},
        {"a walled room clear of the ground",
         {".....####...........",  //
          ".....#..#...........",  //
          ".....####...........",  //
          "....................",  //
          "####################"},
         "10 blocks float, the lowest at (5, 2)"},
        {"a barrel in mid-air",
         {"...B................",  //
          "....................",  //
          "####################"},
         "1 block floats"},
        {"a ledge on a ladder",
         {"....###.............",  //
          ".....H..............",  //
          "####################"},
         "3 blocks float"},
        {"a ladder hanging from a ledge, a ledge held by a wall",
         {"######..............",  //
          "#H..................",  //
          "#...................",  //
          "####################"},
         ""},
        {"a bridge held at both ends",
         {"##======##..........",  //
          "##......##..........",  //
          "####################"},
         ""},
        {"a bridge held at one end",
         {"##======............",  //
          "##..................",  //
          "####################"},
         "6 blocks float, the lowest at (2, 2)"},
        {"rock over a tunnel beside a ladder shaft",
         {"#####H####..........",  //
          ".....H...#..........",  //
          "####################"},
         ""},
        {"a big block on one crate, a big block in the air",
         {"..GG.......GG.......",  //
          "..GG.......GG.......",  //
          "..W.................",  //
          "####################"},
         "4 blocks float, the lowest at (11, 2)"},
        {"an enemy in the air",
         {".....M..............",  //
          "....................",  //
          "####################"},
         "the enemy at (5, 2) stands on nothing"},
        {"a cage on a bridge, a spawn point on a ladder",
         {"..C......X..........",  //
          "##==##...H..........",  //
          "####################"},
         "the spawn point at (9, 2) stands on nothing"},
        {"a hole in the bottom row",
         {"....................",  //
          "###.################"},
         "the bottom row is open at column 3"},
        {"a level narrower than the view",
         {"................",  //
          "################"},
         "16 columns wide, narrower than the 20"},
    };
    for (const auto& k : cases) {
        // All cases share the two checks below, so the trace is what tells a failing sketch from
        // the others.
        SCOPED_TRACE(k.what);
        const std::string faults = Faults(k.rows);
        // An empty fragment needs its own check by equality: find("") succeeds at position 0 of
        // any text, so a sound level with reported faults would pass the search below.
        if (std::string(k.fault).empty())
            EXPECT_EQ(faults, "");
        else
            EXPECT_NE(faults.find(k.fault), std::string::npos) << faults;
    }
}
