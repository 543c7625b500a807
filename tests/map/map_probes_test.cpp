// Probes against the level's colliders, the step constraint and the grid searches,
// with a collision world that sees each solid block as its cell's square.

#include <cmath>

#include "map/level_selection.hpp"
#include "map/map_collision.hpp"
#include "map_fixture.hpp"
#include "projectiles/projectile_kinds.hpp"

using map_test::MapFixture;
using G = GroundType;
using T = TerrainType;

namespace {

class GridCollision : public MapCollision {
  public:
    int overlaps = 0;
    std::vector<engine::GameObject*> OverlapSphere(engine::Vector3 centre, float radius,
                                                   int layerMask) override {
        ++overlaps;
        std::vector<engine::GameObject*> out;
        if (layerMask == 0) return out;
        for (int c = Map::GetCollumn(centre.x - radius); c <= Map::GetCollumn(centre.x + radius);
             ++c)
            for (int r = Map::GetRow(centre.y - radius); r <= Map::GetRow(centre.y + radius); ++r) {
                Block* b = Map::GetBlock(c, r);
                if (b == nullptr || !Map::IsBlockSolid(c, r)) continue;
                float nx = std::clamp(centre.x, 16.0f * c - 8, 16.0f * c + 8);
                float ny = std::clamp(centre.y, 16.0f * r - 8, 16.0f * r + 8);
                if ((nx - centre.x) * (nx - centre.x) + (ny - centre.y) * (ny - centre.y) <=
                    radius * radius)
                    out.push_back(&b->gameObject());
            }
        return out;
    }
    std::optional<MapRayHit> Raycast(engine::Vector3 origin, engine::Vector3 direction,
                                     float distance, int) override {
        for (float t = 0; t <= std::min(distance, 4096.0f); t += 0.5f) {
            engine::Vector3 p{origin.x + direction.x * t, origin.y + direction.y * t, 0};
            int c = Map::GetCollumn(p.x), r = Map::GetRow(p.y);
            if (Block* b = Map::GetBlock(c, r); b != nullptr && Map::IsBlockSolid(c, r))
                return MapRayHit{p, &b->gameObject(), {}};
        }
        return std::nullopt;
    }
};

class ProbeFixture : public MapFixture {
  protected:
    GridCollision& collision_ = engine_.AddService(std::make_unique<GridCollision>());
    void SetUp() override {
        MakeLevel(12, 8);
        Map::State().groundLayer = 1;
        Map::State().groundLayerStrict = 1;
    }
    void Wall(int c) {
        for (int r = 0; r < 8; ++r) Put(c, r, G::Brick);
    }
};

// Counts the StepOn messages a ground block receives.
class StepCounter : public engine::Behaviour {
    KAVOX_COMPONENT(StepCounter, engine::Behaviour)

  public:
    int steps = 0;
    void StepOn(Grenade*) { ++steps; }
};

}  // namespace

KAVOX_REGISTER(StepCounter) {
    t.Method("StepOn", &StepCounter::StepOn);
}

TEST_F(ProbeFixture, ShorterMoveFindsTheNearerWallFirst) {
    struct Case {
        int wall;
        float expectedX;
    };
    // From x = 16 with radius 4, a move of 40 is tried as 8 first, then 24, then 40.
    for (Case c : {Case{2, 4.0f}, Case{3, 20.0f}, Case{4, 36.0f}}) {
        MakeLevel(12, 8);
        Wall(c.wall);
        float xIT = 40, yIT = 0;
        bool bounceX = false, bounceY = false;
        EXPECT_TRUE(Map::ConstrainToBlocks(nullptr, 16, 32, 4, xIT, yIT, bounceX, bounceY, false));
        EXPECT_FLOAT_EQ(xIT, c.expectedX) << c.wall;
        EXPECT_TRUE(bounceX);
        EXPECT_FALSE(bounceY);
    }
}

TEST_F(ProbeFixture, FallingOntoTheFloorAndTheCorner) {
    for (int c = 0; c < 12; ++c) Put(c, 0, G::Earth);
    float xIT = 0, yIT = -30;
    bool bounceX = false, bounceY = false;
    EXPECT_TRUE(Map::ConstrainToBlocks(nullptr, 32, 40, 4, xIT, yIT, bounceX, bounceY, true));
    EXPECT_FLOAT_EQ(40 + yIT, 12.0f);  // flush with the floor's top (8) plus the radius
    EXPECT_TRUE(bounceY);

    // Diagonally into a lone block: only the corner probe finds it.
    MakeLevel(12, 8);
    Put(3, 3, G::Brick);
    xIT = 6;
    yIT = 6;
    bounceX = bounceY = false;
    EXPECT_TRUE(Map::ConstrainToBlocks(nullptr, 34, 34, 2, xIT, yIT, bounceX, bounceY, false));
    EXPECT_TRUE(bounceX && bounceY);
    EXPECT_FLOAT_EQ(34 + xIT, 38.0f);

    xIT = yIT = 0;
    EXPECT_FALSE(Map::ConstrainToBlocks(nullptr, 0, 0, 1, xIT, yIT, bounceX, bounceY, false));
}

TEST_F(ProbeFixture, HugeMovesAreCutInsteadOfRecursingWithoutEnd) {
    Wall(8);
    float xIT = 1e30f, yIT = 0;
    bool bounceX = false, bounceY = false;
    EXPECT_TRUE(Map::ConstrainToBlocks(nullptr, 16, 32, 4, xIT, yIT, bounceX, bounceY, false));
    EXPECT_FLOAT_EQ(16 + xIT, 16.0f * 8 - 8 - 4);
    xIT = std::nanf("");
    yIT = 0;
    EXPECT_FALSE(Map::ConstrainToBlocks(nullptr, 16, 32, 4, xIT, yIT, bounceX, bounceY, false));
}

TEST_F(ProbeFixture, GrenadesStepOnTheBlocksTheyHit) {
    Wall(3);
    auto& counter = Map::GetBlock(3, 2)->gameObject().AddComponent<StepCounter>();
    auto& grenade = engine_.CreateObject("grenade").AddComponent<Grenade>();
    float xIT = 10, yIT = 0;
    bool bounceX = false, bounceY = false;
    EXPECT_TRUE(Map::ConstrainToBlocks(&grenade, 32, 32, 4, xIT, yIT, bounceX, bounceY, false));
    EXPECT_EQ(counter.steps, 1);
}

TEST_F(ProbeFixture, GroundHeightTriesBesideAndDefaultsToZero) {
    Put(5, 2, G::Earth);
    EXPECT_NEAR(Map::GetGroundHeight(80, 100), 40.0f, 0.5f);
    EXPECT_NEAR(Map::GetGroundHeight(64, 100), 40.0f, 0.5f);  // one cell to the left of it
    EXPECT_EQ(Map::GetGroundHeight(150, 100), 0.0f);
    EXPECT_TRUE(Map::IsGround(5, 2, true));
    EXPECT_FALSE(Map::IsGround(6, 2, true));
    EXPECT_TRUE(Map::IsOverGround(80, 44, 5, false));
    EXPECT_FALSE(Map::InsideWall(80, 44, 5, false));
}

TEST_F(ProbeFixture, PushesGoThroughTheBlock) {
    Put(4, 1, G::Brick);
    EXPECT_FALSE(Map::PushBlock(40.0f, 16.0f, 1.0f, 30.0f));  // plain blocks stay
    EXPECT_FALSE(Map::PushBlock(0.0f, 16.0f, -1.0f, 30.0f));  // nothing to the left
    Map::State().isEditing = true;
    EXPECT_FALSE(Map::PushBlock(4, 1, 1.0f));
}

TEST_F(ProbeFixture, HoleSearchPrefersTheLeftAndScansLeftToRight) {
    // A lone floor cell with open columns on both sides: the left one is taken.
    Put(5, 3, G::Earth);
    float x = 0, y = 0;
    int direction = 0;
    ASSERT_TRUE(Map::FindHoleToJumpThroughAndAppear(x, y, 80, 48, direction));
    EXPECT_EQ(x, 16.0f * 4);
    EXPECT_EQ(y, 16.0f * 3 - 16);
    EXPECT_EQ(direction, 1);

    // A ground row with holes at columns 4 and 6: column 3, scanned first, finds
    // the hole on its right before column 5 finds the one on its left.
    for (int c = 0; c < 12; ++c)
        if (c != 4 && c != 6 && c != 5) Put(c, 3, G::Earth);
    ASSERT_TRUE(Map::FindHoleToJumpThroughAndAppear(x, y, 80, 48, direction));
    EXPECT_EQ(x, 16.0f * 4);
    EXPECT_EQ(direction, -1);
    EXPECT_FALSE(Map::FindHoleToJumpThroughAndAppear(x, y, 1000, 48, direction));
}

TEST_F(ProbeFixture, LadderSearchNearAndFarLeft) {
    Map::CreateGrids();
    (*Map::State().groundTypes)(7, 2) = G::MetalLadder;
    float x = 0, y = 0;
    ASSERT_TRUE(Map::FindLadderNearPosition(x, y, 80, 33));
    EXPECT_EQ(x, 112.0f);
    EXPECT_EQ(y, 33.0f);
    (*Map::State().groundTypes)(7, 2) = G::Empty;
    (*Map::State().groundTypes)(0, 2) = G::Ladder;
    ASSERT_TRUE(Map::FindLadderNearPosition(x, y, 96, 33));  // column 6: far left is 0..3
    EXPECT_EQ(x, -8.0f);
    EXPECT_FALSE(Map::FindLadderNearPosition(x, y, -500, 33));
}

TEST_F(ProbeFixture, LargeBlockRectangles) {
    // The map's wake loads the chosen record: hand it the 12 x 8 level.
    auto record = std::make_shared<MapData>(12, 8);
    LevelSelectionController::LoadFromMapData(record);
    Map& map = engine_.CreateObject("map").AddComponent<Map>();
    TerrainGrid t(6, 4, T::Empty);
    for (int c = 1; c <= 3; ++c)
        for (int r = 0; r <= 1; ++r) t(c, r) = T::BigBlock;
    int fc, fr, cs, rs;
    map.FindLargeBlockDimensions(2, 1, fc, fr, cs, rs, T::BigBlock, t);
    EXPECT_EQ(std::tuple(fc, fr, cs, rs), std::tuple(1, 0, 3, 2));
    t(3, 1) = T::Empty;  // the far corner missing: a single cell
    map.FindLargeBlockDimensions(1, 0, fc, fr, cs, rs, T::BigBlock, t);
    EXPECT_EQ(std::tuple(fc, fr, cs, rs), std::tuple(1, 0, 1, 1));
    // A strip one cell high keeps its length, cut at the record's width.
    TerrainGrid row(40, 1, T::Steel);
    map.FindLargeBlockDimensions(0, 0, fc, fr, cs, rs, T::Steel, row);
    EXPECT_EQ(cs, 12);
}
