// Slime covers: what a cover holds and when it dies, what it does to its block,
// where a blast lays them, and three peers that agree on all of it while each
// draws its own looks.

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "core/random/effects_random.hpp"
#include "effects_fixture.hpp"
#include "peer_group.hpp"
#include "terrain/slime_cover.hpp"

namespace {

using D = DirectionEnum;

// A floor of earth blocks along row `row` from column c0 to c1, each of `health`.
void Floor(engine::Engine& e, int c0, int c1, int row, int health) {
    game_layers::Register();
    for (int c = c0; c <= c1; ++c) {
        auto& go = e.CreateObject("block");
        go.SetLayer(engine::LayerMask::NameToLayer("Ground"));
        go.transform().SetPosition(Map::GetCenterPosition(c, row));
        auto& block = go.AddComponent<Block>();
        block.collumn = c;
        block.row = row;
        block.health = health;
        (*Map::State().blocks)(c, row) = &block;
        (*Map::GetMapData()->foregroundBlocks)(c, row) = TerrainType::Earth;
    }
}

class SlimeCovering : public effects_test::EffectsFixture {
  protected:
    void SetUp() override { MakeLevel(); }
    Block& At(int c, int r) { return *Map::GetBlock(c, r); }
    std::size_t Covers(int c, int r) { return SlimeCovers::On(At(c, r)).size(); }
};

TEST_F(SlimeCovering, SmallAdditionsKillTheCoverOnceTheyHoldMoreThanFifteen) {
    Floor(engine_, 8, 12, 5, 100);
    // Two additions of 10 to one face: the second brings 20 and kills it at once.
    ASSERT_TRUE(SlimeCovers::AddSlime(10, 10, 5, D::Up));
    EXPECT_EQ(Covers(10, 5), 1u);
    EXPECT_EQ(SlimeCovers::On(At(10, 5))[0]->damage, 10);
    ASSERT_TRUE(SlimeCovers::AddSlime(10, 10, 5, D::Up));
    EXPECT_EQ(Covers(10, 5), 0u);
    EXPECT_EQ(At(10, 5).health, 80);  // 20 drill damage

    // One addition of 20 to a cover of 1 renews it: it lives on while young.
    ASSERT_TRUE(SlimeCovers::AddSlime(1, 9, 5, D::Up));
    SlimeGroundCover* cover = SlimeCovers::On(At(9, 5))[0];
    ASSERT_TRUE(SlimeCovers::AddSlime(20, 9, 5, D::Up));
    EXPECT_EQ(cover->damage, 21);
    EXPECT_LE(cover->slimeTimer, 0.0f);
    EXPECT_GT(cover->slimeTimer, -1.0f);
    Frames(1);
    EXPECT_EQ(Covers(9, 5), 1u) << "renewed: younger than 0.33 s and holding 30 or less";
    // It dies in the frame its age passes 0.33 s.
    cover->slimeTimer = 0.33f;
    Frames(1);
    EXPECT_EQ(Covers(9, 5), 0u);
    EXPECT_EQ(At(9, 5).health, 79);

    // Above 30 while young: at once on its next frame.
    ASSERT_TRUE(SlimeCovers::AddSlime(1, 11, 5, D::Up));
    ASSERT_TRUE(SlimeCovers::AddSlime(31, 11, 5, D::Up));
    Frames(1);
    EXPECT_EQ(Covers(11, 5), 0u);
    EXPECT_EQ(At(11, 5).health, 68);
}

TEST_F(SlimeCovering, ACoverAsStrongAsItsBlockLeavesItAtOneAndDealsTwo) {
    struct Case {
        int slime, health;
        bool standing;
        int healthAfter;
    };
    // 5 slime on health 3: health set to 1, then 2 drill damage: broken.
    // 2 slime on health 3: 2 damage, health 1, standing.
    for (const Case& c :
         {Case{5, 3, false, -1}, Case{2, 3, true, 1}, Case{3, 3, false, -1}, Case{5, 8, true, 3}}) {
        Floor(engine_, 10, 10, 5, c.health);
        ASSERT_TRUE(SlimeCovers::AddSlime(c.slime, 10, 5, D::Up));
        SlimeCovers::On(At(10, 5))[0]->Death();
        EXPECT_EQ(At(10, 5).NotBroken(), c.standing) << c.slime << " on " << c.health;
        // A broken block's health is its own business once it goes; a standing one keeps it.
        if (c.standing) {
            EXPECT_EQ(At(10, 5).health, c.healthAfter) << c.slime << " on " << c.health;
        }
    }
}

TEST_F(SlimeCovering, TheMapRefusesClosedFacesFaceNoneAndEmptyCells) {
    Floor(engine_, 8, 12, 5, 100);
    EXPECT_FALSE(SlimeCovers::AddSlime(5, 10, 5, D::Left)) << "a block beside: closed";
    EXPECT_FALSE(SlimeCovers::AddSlime(5, 10, 5, D::None));
    EXPECT_FALSE(SlimeCovers::AddSlime(5, 10, 5, D::Any));
    EXPECT_FALSE(SlimeCovers::AddSlime(5, 10, 7, D::Up)) << "an empty cell";
    EXPECT_TRUE(SlimeCovers::AddSlime(5, 12, 5, D::Right)) << "the floor's open end";
    EXPECT_TRUE(SlimeCovers::AddSlime(5, 10, 5, D::Down));
    // Turned to its face: a cover underneath is upside down.
    SlimeGroundCover* under = SlimeCovers::On(At(10, 5))[0];
    EXPECT_NEAR(std::abs(under->transform().localEulerAngles().z), 180.0f, 0.01f);
}

TEST_F(SlimeCovering, ABlastSlimesTheFacesTowardsItAndDownwardOnlyNothingAbove) {
    // A floor in row 5 and a wall column 14 up from it; the blast at (200, 104),
    // over the floor beside the wall.
    Floor(engine_, 6, 16, 5, 100);
    for (int r = 6; r <= 9; ++r) Floor(engine_, 14, 14, r, 100);
    SlimeCovers::CreateSlimeCover(15, 200.0f, 104.0f, 40.0f, true);
    // The blast is in row 7: rows 8 and 9 of the wall are above it.
    for (int r = 8; r <= 9; ++r) EXPECT_EQ(Covers(14, r), 0u) << "row " << r << " is above";
    int floorTops = 0;
    for (int c = 6; c <= 13; ++c) floorTops += static_cast<int>(Covers(c, 5));
    EXPECT_GT(floorTops, 0);
    for (int c = 6; c <= 13; ++c)
        for (SlimeGroundCover* cover : SlimeCovers::On(At(c, 5)))
            EXPECT_EQ(cover->direction, D::Up);
}

TEST_F(SlimeCovering, ABlastInEveryDirectionSlimesTheWallFacingIt) {
    Floor(engine_, 6, 16, 5, 100);
    for (int r = 6; r <= 9; ++r) Floor(engine_, 14, 14, r, 100);
    SlimeCovers::CreateSlimeCover(15, 200.0f, 104.0f, 40.0f, false);
    int wall = 0;
    for (int r = 6; r <= 9; ++r)
        for (SlimeGroundCover* cover : SlimeCovers::On(At(14, r)))
            wall += cover->direction == D::Left ? 1 : 0;
    EXPECT_GT(wall, 0) << "the wall's face towards the blast";
}

TEST(SlimeCoverSounds, FewerThanFourClipsPlayTheLastTheyHave) {
    struct Case {
        float f;
        std::size_t clips;
        int index;
    };
    for (const Case& c : {Case{0.1f, 4, 0}, Case{0.3f, 4, 1}, Case{0.6f, 4, 2}, Case{0.9f, 4, 3},
                          Case{0.9f, 2, 1}, Case{0.3f, 1, 0}, Case{0.9f, 0, -1}})
        EXPECT_EQ(SlimeGroundCover::PlacementSoundIndex(c.f, c.clips), c.index)
            << c.f << " with " << c.clips;
}

// Three peers, each with its own effects stream, slime the same floor from the
// same blast: the covers, their ages and the blocks they eat agree.
TEST(SlimeCoverPeers, ThreePeersAgreeOnCoversAgesAndTheBlocksTheyEat) {
    PeerGroup peers;
    for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
    peers.Connect();
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        peers.On(i, [&] {
            engine::Engine& e = *peers.engines[i];
            effects_test::AddServices(e);
            effects_test::MakeLevelIn(e, 40, 20, 160, 100);
            Floor(e, 4, 16, 5, 8);
            for (int r = 6; r <= 8; ++r) Floor(e, 13, 13, r, 8);
        });
    peers.Step(1);
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        peers.On(i, [&] {
            EffectsRandom::Reset(100 + static_cast<int>(i) * 37);  // looks differ per peer
            SlimeCovers::CreateSlimeCover(15, 170.0f, 100.0f, 56.0f, false);
            SlimeCovers::CreateSlimeCover(10, 150.0f, 100.0f, 40.0f, false);
        });
    using Cover = std::tuple<int, int, int, int, float>;
    auto covers = [] {
        std::vector<Cover> out;
        for (int c = 0; c < 40; ++c)
            for (int r = 0; r < 20; ++r)
                if (Block* b = Map::GetBlock(c, r))
                    for (SlimeGroundCover* s : SlimeCovers::On(*b))
                        out.emplace_back(c, r, static_cast<int>(s->direction), s->damage,
                                         s->slimeTimer);
        return out;
    };
    const auto laid = peers.Collect(covers);
    ASSERT_FALSE(laid[0].empty());
    EXPECT_EQ(laid[1], laid[0]);
    EXPECT_EQ(laid[2], laid[0]);
    peers.StepAt(1.0f / 30.0f, 90);  // every cover has aged out by 2 s
    auto health = [] {
        std::vector<int> out;
        for (int c = 0; c < 40; ++c)
            for (int r = 0; r < 20; ++r)
                if (Block* b = Map::GetBlock(c, r)) out.push_back(b->NotBroken() ? b->health : -99);
        return out;
    };
    const auto eaten = peers.Collect(health);
    EXPECT_TRUE(peers.On(0, [&] { return covers().empty(); }));
    int hurt = 0;
    for (int h : eaten[0]) hurt += h < 8 ? 1 : 0;
    EXPECT_GT(hurt, 3) << "the covers ate into the blocks";
    EXPECT_EQ(eaten[1], eaten[0]);
    EXPECT_EQ(eaten[2], eaten[0]);
}

}  // namespace
