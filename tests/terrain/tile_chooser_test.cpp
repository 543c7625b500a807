// The earth and brick tile chooser: the set its table gives for each pattern of
// neighbours, the optional sets it skips when they are empty, and the looks the
// blocks of a loaded level take from it.

#include <map>
#include <string>

#include "../map/level_fixture.hpp"
#include "engine/engine.hpp"
#include "terrain/dirt_block.hpp"

namespace {

// Every set holds one piece named after the set.
BlockBackgroundPrefabs FullSets() {
    BlockBackgroundPrefabs sets;
    for (const auto& [name, member] : BlockBackgroundPrefabs::Members()) sets.*member = {name};
    return sets;
}

// "T L B R / TL TR BL BR" from a string of eight 0/1, in that order.
NeighbourPattern P(const char* bits) {
    auto b = [&](int i) { return bits[i] == '1'; };
    NeighbourPattern p;
    p.T = b(0);
    p.L = b(1);
    p.B = b(2);
    p.R = b(3);
    p.TL = b(4);
    p.TR = b(5);
    p.BL = b(6);
    p.BR = b(7);
    return p;
}

}  // namespace

TEST(TileChooser, EachPatternTakesTheSetOfItsRow) {
    const BlockBackgroundPrefabs sets = FullSets();
    // T L B R, then TL TR BL BR (1: filled).
    const struct {
        const char* pattern;
        const char* set;
    } cases[] = {
        {"1110"
         "0000",
         "tJunctionRight"},
        {"1110"
         "0010",
         "lIntersectionTop_TopRight"},
        {"1110"
         "1000",
         "lIntersectionBottom_BottomRight"},
        {"1110"
         "1010",
         "rightEdges"},
        {"1100"
         "0000",
         "bottomRightCornerSingle"},
        {"1100"
         "1000",
         "bottomRightCorner"},
        {"1101"
         "0000",
         "tJunctionBottom"},
        {"1101"
         "0100",
         "lIntersectionLeft_BottomLeft"},
        {"1101"
         "1000",
         "lIntersectionRight_BottomRight"},
        {"1101"
         "1100",
         "bottomEdges"},
        {"1010"
         "0000",
         "leftRightEdges"},
        {"1011"
         "0000",
         "tJunctionLeft"},
        {"1011"
         "0100",
         "lIntersectionBottom_BottomLeft"},
        {"1011"
         "0001",
         "lIntersectionTop_TopLeft"},
        {"1011"
         "0101",
         "leftEdges"},
        {"1000"
         "1111",
         "bottomLeftRightEdges"},
        {"1001"
         "0000",
         "bottomLeftCornerSingle"},
        {"1001"
         "0100",
         "bottomLeftCorner"},
        {"0100"
         "0000",
         "topBottomRightEdges"},
        {"0101"
         "0000",
         "topBottomEdges"},
        {"0110"
         "0000",
         "topRightCornerSingle"},
        {"0110"
         "0010",
         "topRightCorner"},
        {"0111"
         "0000",
         "tJunctionTop"},
        {"0111"
         "0010",
         "lIntersectionRight_TopRight"},
        {"0111"
         "0001",
         "lIntersectionLeft_TopLeft"},
        {"0111"
         "0011",
         "topEdges"},
        {"0000"
         "1111",
         "allAloneEdges"},
        {"0001"
         "0000",
         "topBottomLeftEdges"},
        {"0010"
         "0000",
         "topLeftRightEdges"},
        {"0011"
         "0000",
         "topLeftCornerSingle"},
        {"0011"
         "0001",
         "topLeftCorner"},
        // All four sides filled: the diagonals decide.
        {"1111"
         "0000",
         "FourWayJunction"},
        {"1111"
         "0011",
         "tJunctionSolidBottom"},
        {"1111"
         "0101",
         "tJunctionSolidRight"},
        {"1111"
         "1100",
         "tJunctionSolidTop"},
        {"1111"
         "1010",
         "tJunctionSolidLeft"},
        {"1111"
         "0111",
         "topLeftInnerCorner"},
        {"1111"
         "1011",
         "topRightInnerCorner"},
        {"1111"
         "1101",
         "bottomLeftInnerCorner"},
        {"1111"
         "1110",
         "bottomRightInnerCorner"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_STREQ(TileSetName(ChooseTileSet(sets, P(c.pattern))), c.set);
    }
    // All eight filled: the block picks its solid piece itself.
    EXPECT_EQ(ChooseTileSet(sets, P("11111111")), nullptr);
}

TEST(TileChooser, EmptyOptionalSetsAreSkipped) {
    BlockBackgroundPrefabs sets = FullSets();
    sets.tJunctionRight.clear();
    // Open only to the right with both left diagonals empty: no T piece, and no
    // L piece either (each needs one left diagonal filled).
    EXPECT_STREQ(TileSetName(ChooseTileSet(sets, P("11100000"))), "rightEdges");
    sets.FourWayJunction.clear();
    sets.tJunctionSolidBottom.clear();
    sets.tJunctionSolidRight.clear();
    EXPECT_STREQ(TileSetName(ChooseTileSet(sets, P("11110000"))), "tJunctionSolidTop");
    sets.tJunctionSolidTop.clear();
    sets.tJunctionSolidLeft.clear();
    EXPECT_STREQ(TileSetName(ChooseTileSet(sets, P("11110000"))), "topLeftInnerCorner");
    // A set without a condition is taken even when empty.
    sets.leftRightEdges.clear();
    EXPECT_STREQ(TileSetName(ChooseTileSet(sets, P("10100000"))), "leftRightEdges");
}

namespace {

using level_test::Draw;
using level_test::LevelFixture;

DirtBlock* Earth(int c, int r) {
    return dynamic_cast<DirtBlock*>(Map::GetBlock(c, r));
}

std::string PieceName(const engine::Ref<BlockPiece>& p) {
    return p.get() ? p->gameObject().name() : "";
}

}  // namespace

TEST_F(LevelFixture, ALoneEarthBlockShowsGrassOpenSidesAndBreaksToAllAlone) {
    Load(Draw({
        ".....",
        "..#..",
        ".....",
        "#####",
    }));
    engine_.Step();
    DirtBlock* lone = Earth(2, 2);
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(lone->groundType, GroundType::EarthTop);  // its top is open
    EXPECT_EQ(PieceName(lone->extras().topEdge).rfind("Tile earth_grass_", 0), 0u);
    EXPECT_EQ(PieceName(lone->extras().centreObject), "Tile earth_shallow_0");
    EXPECT_EQ(PieceName(lone->extras().leftEdge), "Tile earth_rim_left");
    EXPECT_EQ(PieceName(lone->extras().rightEdge), "Tile earth_rim_right");
    EXPECT_EQ(PieceName(lone->extras().bottomEdge), "Tile earth_rim_bottom");
    // Open grass curls on both open sides of the top.
    int curls = 0;
    for (auto& p : lone->extras().addedObjects)
        curls +=
            PieceName(p) == "Tile earth_grass_left" || PieceName(p) == "Tile earth_grass_right";
    EXPECT_EQ(curls, 2);
    lone->Damage(DamageObject(10, DamageType::Bullet, 0, 0, 32, 32, nullptr));
    EXPECT_TRUE(lone->destroyed);
    EXPECT_STREQ(TileSetName(lone->lastTileSet), "allAloneEdges");
    EXPECT_EQ(PieceName(lone->extras().backgroundMesh), "Tile earth_back_allAloneEdges");
    EXPECT_FALSE(lone->extras().centreObject->gameObject().activeSelf());
    // The ground row: open above, and at the border the outside counts as
    // earth at load (below, and left of the first column).
    Earth(2, 0)->Damage(DamageObject(10, DamageType::Bullet, 0, 0, 32, 0, nullptr));
    EXPECT_STREQ(TileSetName(Earth(2, 0)->lastTileSet), "topEdges");
    Earth(0, 0)->Damage(DamageObject(10, DamageType::Bullet, 0, 0, 0, 0, nullptr));
    EXPECT_STREQ(TileSetName(Earth(0, 0)->lastTileSet), "topEdges");
}

TEST_F(LevelFixture, EnclosedEarthTakesItsSolidPieceAndNeighboursShowEdges) {
    Load(Draw({
        "#####",
        "#####",
        "#####",
    }));
    engine_.Step();
    DirtBlock* mid = Earth(2, 1);
    ASSERT_NE(mid, nullptr);
    // Covered: it stays earth and shows no edge.
    EXPECT_EQ(mid->groundType, GroundType::Earth);
    EXPECT_EQ(mid->extras().topEdge.get(), nullptr);
    EXPECT_EQ(mid->extras().leftEdge.get(), nullptr);
    const std::string centre = PieceName(mid->extras().centreObject);
    EXPECT_TRUE(centre == "Tile earth_deep_0" || centre == "Tile earth_deep_1" ||
                centre == "Tile earth_deep_decoration")
        << centre;
    mid->Damage(DamageObject(10, DamageType::Bullet, 0, 0, 32, 16, nullptr));
    const char* want = mid->PsuedoRandomValue(67) > 0.9f ? "solidDecorations" : "solidShallows";
    EXPECT_STREQ(TileSetName(mid->lastTileSet), want);
    // Its neighbours now face a hole: each grows the edge of that side.
    EXPECT_EQ(PieceName(Earth(1, 1)->extras().rightEdge), "Tile earth_rim_right");
    EXPECT_EQ(PieceName(Earth(3, 1)->extras().leftEdge), "Tile earth_rim_left");
    EXPECT_EQ(PieceName(Earth(2, 0)->extras().topEdge), "Tile earth_rim_top");
    EXPECT_EQ(PieceName(Earth(2, 2)->extras().bottomEdge), "Tile earth_rim_bottom");
}

// A crater's wall in broken earth, deep in it and along its open top, has more
// than one look, each block picking one: a single look would tile a large hole
// as a regular grid.
TEST_F(LevelFixture, ACratersWallIsNotOneTileRepeated) {
    Load(Draw({
        "................",
        "################",
        "################",
        "################",
        "################",
        "################",
    }));
    engine_.Step();
    std::map<std::string, std::map<std::string, int>> looks;  // by set
    for (int c = 1; c <= 14; ++c)
        for (int r = 1; r <= 4; ++r) {
            DirtBlock* b = Earth(c, r);
            ASSERT_NE(b, nullptr);
            b->Damage(DamageObject(10, DamageType::Bullet, 0, 0, 16.0f * c, 16.0f * r, nullptr));
            ASSERT_TRUE(b->destroyed);
            ++looks[TileSetName(b->lastTileSet)][PieceName(b->extras().backgroundMesh)];
        }
    // Earth all round at load: the solid piece (a stone now and then); open
    // above at load: the top edge.
    for (const char* set : {"solidShallows", "topEdges"}) {
        SCOPED_TRACE(set);
        int cells = 0;
        for (const auto& [look, n] : looks[set]) cells += n;
        ASSERT_GE(cells, 12);
        // The looks come from the level's seed: with four looks, fourteen
        // cells or more all but surely show three, none on most of them.
        EXPECT_GE(looks[set].size(), 3u);
        for (const auto& [look, n] : looks[set]) EXPECT_LE(4 * n, 3 * cells) << look;
    }
}
