// Earth makes its pieces when it is first shown or touched: a block far from
// the first view has none until the view or a hit reaches it, then the same
// ones it would have made at once; and where the view starts changes nothing
// the peers share.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "engine/math/random.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "terrain/dirt_block.hpp"
#include "units/damage_object.hpp"

namespace {

using level_test::LevelFixture;

DirtBlock* Earth(int c, int r) {
    return dynamic_cast<DirtBlock*>(Map::GetBlock(c, r));
}

std::string PieceName(const engine::Ref<BlockPiece>& p) {
    return p.get() ? p->gameObject().name() : "";
}

// The names of every piece a block hangs under itself, in order.
std::vector<std::string> Pieces(const Block* b) {
    std::vector<std::string> names;
    for (engine::Transform* child : b->transform().children())
        names.push_back(child->gameObject().name());
    return names;
}

// A ground row 120 cells long; above it, lone blocks at columns 2 and 100 (in
// the air, row 2), a pair of earth blocks at columns 110 and 111 and a pair of
// stone (brick) blocks at 114 and 115 (on the ground, row 1): the far ones well
// past the first view (about 45 cells with its margins).
std::vector<std::string> LongLevel() {
    std::string lone(120, '.'), pairs(120, '.'), ground(120, '#');
    lone[2] = '#';
    lone[100] = '#';
    pairs[110] = pairs[111] = '#';
    pairs[114] = pairs[115] = 'S';
    return {std::string(120, '.'), lone, pairs, ground};
}

class WaitingPieces : public LevelFixture {
  protected:
    // Loads the long level with the view's left edge at `viewX` for the first frame.
    // The session's seed and the shared stream are fixed, so that two loads
    // can be compared.
    void LoadWithViewAt(float viewX) {
        Load(level_test::Draw(LongLevel()));
        Networking::SetSeed(1234);
        engine::Random::InitState(1234);
        engine::GameObject* cam = engine_.Find("Main Camera");
        ASSERT_NE(cam, nullptr);
        const engine::Vector3 p = cam->transform().position();
        cam->transform().SetPosition({viewX + 227.0f, p.y, p.z});
        engine_.Step();
    }
};

}  // namespace

TEST_F(WaitingPieces, ABlockOutOfViewWaitsUntilHitThenShowsWhatItWouldHave) {
    LoadWithViewAt(-8.0f);
    DirtBlock* near = Earth(2, 2);
    DirtBlock* far = Earth(100, 2);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(PieceName(near->extras().centreObject), "Tile earth_shallow_0");
    EXPECT_TRUE(far->transform().children().empty());
    // The kind the simulation reads is settled at the first frame all the same.
    EXPECT_EQ(far->groundType, GroundType::EarthTop);

    // A hit that leaves it standing makes its look: a lone block's grass,
    // shallow face and three rims.
    far->Damage(DamageObject(1, DamageType::Bullet, 0, 0, 0, 0, nullptr));
    ASSERT_FALSE(far->destroyed);
    EXPECT_EQ(PieceName(far->extras().topEdge).rfind("Tile earth_grass_", 0), 0u);
    EXPECT_EQ(PieceName(far->extras().centreObject), "Tile earth_shallow_0");
    EXPECT_EQ(PieceName(far->extras().leftEdge), "Tile earth_rim_left");
    EXPECT_EQ(PieceName(far->extras().rightEdge), "Tile earth_rim_right");
    EXPECT_EQ(PieceName(far->extras().bottomEdge), "Tile earth_rim_bottom");
}

TEST_F(WaitingPieces, ANeighbourLostOutOfViewLeavesTheLookOfAJoinedBlockWithAnEdge) {
    LoadWithViewAt(-8.0f);
    DirtBlock* left = Earth(110, 1);
    DirtBlock* right = Earth(111, 1);
    auto* leftBrick = dynamic_cast<BrickBlock*>(Map::GetBlock(114, 1));
    auto* rightBrick = dynamic_cast<BrickBlock*>(Map::GetBlock(115, 1));
    ASSERT_TRUE(left && right && leftBrick && rightBrick);
    ASSERT_TRUE(right->transform().children().empty());
    ASSERT_TRUE(rightBrick->transform().children().empty());
    left->Damage(DamageObject(10, DamageType::Bullet, 0, 0, 0, 0, nullptr));
    leftBrick->Damage(DamageObject(10, DamageType::Bullet, 0, 0, 0, 0, nullptr));
    ASSERT_TRUE(left->destroyed && leftBrick->destroyed);
    // The right earth drew itself as it stood beside its neighbour (no rim on
    // its left, a grass curl only on its open right), then grew the rim of the
    // side the collapse opened.
    EXPECT_EQ(PieceName(right->extras().leftEdge), "Tile earth_rim_left");
    int leftCurls = 0, rightCurls = 0;
    for (auto& p : right->extras().addedObjects) {
        leftCurls += PieceName(p) == "Tile earth_grass_left";
        rightCurls += PieceName(p) == "Tile earth_grass_right";
    }
    EXPECT_EQ(leftCurls, 0);
    EXPECT_EQ(rightCurls, 1);
    // The right brick's face is the one of a brick with a neighbour on its left
    // and ground below (open top and right), not a lone one's.
    EXPECT_STREQ(TileSetName(rightBrick->lastTileSet), "topRightCorner");
}

// Two peers, one that has seen the whole level and one that has seen only
// its start: the far block has the same pieces on both once made, and the
// shared random stream stands at the same place.
TEST_F(WaitingPieces, MakingPiecesEarlyOrLateChangesNeitherThemNorSharedDraws) {
    LoadWithViewAt(-8.0f);
    for (auto* grid : {&Map::State().blocks, &Map::State().backGroundBlocks})
        if (*grid)
            for (auto& b : (*grid)->cells())
                if (b) b->MakePieces();
    const std::vector<std::string> seenAtOnce = Pieces(Earth(100, 2));
    ASSERT_FALSE(seenAtOnce.empty());
    const float sharedAfter = engine::Random::value();

    LoadWithViewAt(-8.0f);
    ASSERT_TRUE(Earth(100, 2)->transform().children().empty());
    EXPECT_EQ(engine::Random::value(), sharedAfter);
    Earth(100, 2)->Damage(DamageObject(1, DamageType::Bullet, 0, 0, 0, 0, nullptr));
    EXPECT_EQ(Pieces(Earth(100, 2)), seenAtOnce);
}
