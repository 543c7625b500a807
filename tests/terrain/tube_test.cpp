// Tube cells: chains that go off a cell every 0.2 s with rising death sounds,
// mouths at the open ends only (and one each after a reset), the way through.

#include <cmath>

#include "terrain/mouth_block.hpp"
#include "terrain_fixture.hpp"

using terrain_test::TerrainFixture;

class TubeFixture : public TerrainFixture {
  protected:
    // A straight tube from column 2 to 2 + n - 1 on row 2, over steel.
    void Tube(int n, GroundType kind = GroundType::AssMouth) {
        Level({std::string(n + 6, '.'), std::string(n + 6, '.'), std::string(n + 6, '.'),
               std::string(n + 6, 'T')});
        for (int c = 2; c < 2 + n; ++c) ASSERT_NE(Place<AssMouthBlock>(kind, c, 2), nullptr);
        // The mouths follow the finished chain.
        for (int c = 2; c < 2 + n; ++c) At<AssMouthBlock>(c, 2)->ResetBlock();
    }
    static AssMouthBlock* Cell(int c) { return At<AssMouthBlock>(c, 2); }
    static bool Gone(int c) { return Cell(c) == nullptr || Cell(c)->destroyed; }
};

TEST(TubePitch, RisesByPointFifteenThenByHalfTheGapToThree) {
    const float expected[] = {1.0f, 1.15f, 1.3f, 1.45f, 1.6f, 1.75f, 1.9f,  2.05f,
                              2.2f, 2.35f, 2.5f, 2.65f, 2.8f, 2.9f,  2.95f, 2.975f};
    float p = 1.0f;
    for (float e : expected) {
        EXPECT_NEAR(p, e, 1e-4f);
        p = AssMouthBlock::NextPitch(p);
    }
    // Along a chain of thirty cells it never reaches 3.
    for (int i = 0; i < 14; ++i) p = AssMouthBlock::NextPitch(p);
    EXPECT_LT(p, 3.0f);
}

TEST_F(TubeFixture, OnlyTheEndsCarryAMouthAndAResetKeepsOneEach) {
    Tube(5);
    EXPECT_TRUE(Cell(2)->IsEndCap() && Cell(6)->IsEndCap());
    for (int c = 3; c <= 5; ++c) EXPECT_FALSE(Cell(c)->IsEndCap()) << c;
    EXPECT_NE(Cell(2)->orificeInstance.get(), nullptr);
    EXPECT_EQ(Cell(4)->orificeInstance.get(), nullptr);
    // The mouth sits one cell beyond the open end.
    EXPECT_FLOAT_EQ(Cell(2)->orificeInstance->transform().position().x, Cell(2)->x - 16.0f);
    auto mouths = [] {
        int n = 0;
        for (auto* go : engine::Engine::Current().FindObjectsOfType<engine::Transform>())
            n += go->gameObject().name() == AssMouthBlock::kMouthTemplate;
        return n;
    };
    Frames(1);
    EXPECT_EQ(mouths(), 2);
    Cell(2)->ResetBlock();
    Cell(6)->ResetBlock();
    Frames(1);
    EXPECT_EQ(mouths(), 2);
    // Through the tube: in at one end, along every cell in order, out at the other.
    Block* prev = nullptr;
    std::vector<int> path;
    for (Block* at = Cell(2); at;) {
        path.push_back(at->collumn);
        Block* next = static_cast<AssMouthBlock*>(at)->GetNextBlock(prev);
        prev = at;
        at = next;
    }
    EXPECT_EQ(path, (std::vector<int>{2, 3, 4, 5, 6}));
}

TEST_F(TubeFixture, AnEndsMouthSitsACellOutFacingAwayAndOnlyTubeCountsAsTube) {
    // Where the one tube neighbour lies decides where the mouth goes and which
    // way it faces; a block of other ground beside an end is no tube.
    Level({"........", "........", "........", "........", "TTTTTTTT"});
    ASSERT_NE(Place<AssMouthBlock>(GroundType::AssMouth, 1, 2), nullptr);
    ASSERT_NE(Place<AssMouthBlock>(GroundType::AssMouth, 2, 2), nullptr);
    ASSERT_NE(Place(GroundType::Steel, 3, 2), nullptr);
    ASSERT_NE(Place<AssMouthBlock>(GroundType::AssMouth, 5, 1), nullptr);
    ASSERT_NE(Place<AssMouthBlock>(GroundType::AssMouth, 5, 2), nullptr);
    ASSERT_NE(Place(GroundType::Steel, 6, 1), nullptr);
    ASSERT_NE(Place(GroundType::Steel, 6, 2), nullptr);
    struct Case {
        int c, r;
        float dx, dy, upX, upY, scaleX;
    } cases[] = {
        {2, 2, 16, 0, 1, 0, -1},   // tube to the left, steel to the right
        {1, 2, -16, 0, -1, 0, 1},  // tube to the right
        {5, 2, 0, 16, 0, 1, 1},    // tube below
        {5, 1, 0, -16, 0, -1, 1},  // tube above (the steel floor below is no tube)
    };
    for (const Case& k : cases) At<AssMouthBlock>(k.c, k.r)->ResetBlock();
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.c << "," << k.r);
        AssMouthBlock* cell = At<AssMouthBlock>(k.c, k.r);
        ASSERT_TRUE(cell->IsEndCap());
        engine::GameObject* mouth = cell->orificeInstance.get();
        ASSERT_NE(mouth, nullptr);
        const engine::Transform& t = mouth->transform();
        EXPECT_FLOAT_EQ(t.position().x, cell->x + k.dx);
        EXPECT_FLOAT_EQ(t.position().y, cell->y + k.dy);
        EXPECT_NEAR(t.up().x, k.upX, 1e-5f);
        EXPECT_NEAR(t.up().y, k.upY, 1e-5f);
        EXPECT_FLOAT_EQ(t.localScale().x, k.scaleX);
    }
}

TEST_F(TubeFixture, KillingOneCellSetsTheTubeOffACellEveryFifthOfASecond) {
    Tube(8);
    Cell(2)->Damage(Hit(20, DamageType::Explosion));
    // The first cell's fuse, then a cell every 0.2 s.
    Seconds(0.25f);
    EXPECT_TRUE(Gone(2));
    EXPECT_FALSE(Gone(4));
    Seconds(0.6f);
    EXPECT_TRUE(Gone(4));
    EXPECT_FALSE(Gone(9));
    Seconds(1.0f);
    for (int c = 2; c <= 9; ++c) EXPECT_TRUE(Gone(c)) << c;
    // Each cell's death sound higher than the last; both mouths die with their
    // cells, each with its own sound.
    float last = 0.0f;
    int sounds = 0, mouths = 0;
    for (const BlockEffect& e : effects_->shown) {
        if (e.kind != BlockEffect::Kind::Sound || e.clip != "death") continue;
        if (e.name == "TubeMouth") {
            ++mouths;
            continue;
        }
        EXPECT_GT(e.pitch, last);
        last = e.pitch;
        ++sounds;
    }
    EXPECT_EQ(sounds, 8);
    EXPECT_EQ(mouths, 2);
}

TEST_F(TubeFixture, ACityTubeDiesAlone) {
    Tube(4, GroundType::CityAssMouth);
    Cell(3)->Damage(Hit(20, DamageType::Explosion));
    Seconds(1.0f);
    EXPECT_TRUE(Gone(3));
    EXPECT_FALSE(Gone(2));
    EXPECT_FALSE(Gone(4));
}
