// Doodad pieces: the burst's force by landing speed, whole-unit placing, the
// shaking wait, landing, and the fiery piece's ground burn decided once.

#include <gtest/gtest.h>

#include "effects/small/doodad_piece.hpp"
#include "effects_fixture.hpp"
#include "peer_group.hpp"

namespace {

TEST(DoodadPieceForces, ABurstGainsAThirdOfTheLandingSpeedOverOneFiftyUpToTwoHundred) {
    struct Case {
        float base, forceM, yI, force;
    };
    for (const Case& c :
         {Case{80, 1, 0, 80}, Case{80, 1, -150, 80}, Case{80, 1, -300, 130}, Case{80, 1, -900, 280},
          Case{80, 1, -3000, 280}, Case{80, 0.5f, -300, 155}, Case{40, 2, -600, 140}})
        EXPECT_FLOAT_EQ(DoodadPiece::ShatterForce(c.base, c.forceM, c.yI), c.force)
            << c.base << " " << c.forceM << " " << c.yI;
}

TEST(DoodadPiecePlacing, PiecesSitOnWholeUnitsHalvesToTheEvenNeighbour) {
    struct Case {
        float v, placed;
    };
    for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{7.4f, 7}})
        EXPECT_EQ(DoodadPiece::Place(c.v), c.placed) << c.v;
}

class DoodadPieceFall : public effects_test::EffectsFixture {
  protected:
    void SetUp() override { MakeLevel(); }
    DoodadPiece& Piece(float x, float y, float delay) {
        auto& go = engine_.CreateObject("piece");
        go.transform().SetPosition({x, y, 0});
        auto& p = go.AddComponent<DoodadPiece>();
        p.delay = delay;
        p.EffectResurrect();  // takes the place and the delay, as a creator's piece does
        go.SetActive(true);
        return p;
    }
};

TEST_F(DoodadPieceFall, APieceTremblesForItsDelayThenFallsAndShattersOnTheGround) {
    PutBlock(10, 2).health = 5;
    // Resting on the block's top (y 40): it lands on its first falling frame.
    DoodadPiece& resting = Piece(156, 41.5f, 0.0f);
    engine_.Step(1.0f / 30.0f);
    EXPECT_TRUE(resting.shattered);
    EXPECT_FLOAT_EQ(resting.lastShatterForce, 80.0f);

    DoodadPiece& hanging = Piece(165, 100, 0.5f);
    float lowest = 1e9f, left = 1e9f, right = -1e9f;
    for (int i = 0; i < 14; ++i) {
        engine_.Step(1.0f / 30.0f);
        const engine::Vector3 p = hanging.transform().position();
        lowest = std::min(lowest, p.y);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    EXPECT_EQ(lowest, 100.0f) << "it hangs for 0.5 s";
    EXPECT_GE(left, 164.0f);
    EXPECT_LE(right, 166.0f);
    for (int i = 0; i < 30 && !hanging.shattered; ++i) engine_.Step(1.0f / 30.0f);
    EXPECT_TRUE(hanging.shattered);
    EXPECT_GT(hanging.lastShatterForce, 80.0f) << "a piece that fell lands harder";
}

// Two peers each shatter their own copy of a fiery piece in one place: the
// ground burns once on each, from the host's word.
TEST(DoodadPieceBurns, AFieryPiecesGroundBurnIsSentByTheHostOnly) {
    PeerGroup peers;
    std::vector<effects_test::RecordingCollision*> collisions;
    std::vector<DoodadPieceFirey*> pieces;
    for (std::uint8_t id : {6, 7}) peers.Add(id);
    peers.Connect();
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        peers.On(i, [&] {
            engine::Engine& e = *peers.engines[i];
            collisions.push_back(&effects_test::AddServices(e));
            effects_test::MakeLevelIn(e, 40, 20, 160, 100);
            auto& go = e.CreateObject("fiery piece");
            go.transform().SetPosition({160, 100, 0});
            pieces.push_back(&go.AddComponent<DoodadPieceFirey>());
        });
    peers.Step(1);
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        peers.On(i, [&] {
            collisions[i]->rays.clear();
            pieces[i]->Death();
        });
    peers.Step(10);
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        EXPECT_EQ(collisions[i]->rays.size(), 24u) << "peer " << i;  // one burn each
}

}  // namespace
