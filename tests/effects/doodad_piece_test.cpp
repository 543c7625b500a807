// Doodad pieces: the burst's force by landing speed, whole-unit placing, the
// shaking wait, landing, the fiery piece's ground burn decided once, and a
// broken doodad's whole picture dropped as a piece of the template its kind
// picks.

#include <gtest/gtest.h>

#include "effects/small/doodad_piece.hpp"
#include "effects_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "objects/doodad_destroyable.hpp"
#include "peer_group.hpp"
#include "projectiles/shrapnel.hpp"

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

class DoodadWholeGib : public DoodadPieceFall {
  protected:
    DoodadDestroyable& Doodad(float x, float y, bool wholeGib, DoodadGibsType type) {
        auto& go = engine_.CreateObject("doodad");
        go.transform().SetPosition({x, y, 0});
        auto& sprite = go.AddComponent<engine::SpriteSM>();
        sprite.Setup(16.0f, 16.0f, {112.0f, 64.0f}, {16.0f, 16.0f}, nullptr);
        auto& d = go.AddComponent<DoodadDestroyable>();
        d.createWholeGib = wholeGib;
        d.gibsType = type;
        return d;
    }
    std::vector<DoodadPiece*> Pieces(const engine::Ref<engine::GameObject>& slot) {
        std::vector<DoodadPiece*> out;
        if (auto* original = slot ? slot->GetComponent<DoodadPiece>() : nullptr)
            for (DoodadPiece* p : AliveOf(engine::Ref<DoodadPiece>(original))) out.push_back(p);
        return out;
    }
};

TEST_F(DoodadWholeGib, ACollapsedDoodadDropsItsPictureAsOnePieceOfItsKind) {
    PutBlock(10, 2);
    DoodadDestroyable& box = Doodad(160, 49, true, DoodadGibsType::Metal);
    DoodadDestroyable& plain = Doodad(200, 49, false, DoodadGibsType::Metal);
    Frames(1);
    plain.Collapse();
    EXPECT_TRUE(Pieces(fx_->metalDoodadGibPrefab).empty()) << "no whole gib unless asked";
    box.Collapse();
    const std::vector<DoodadPiece*> metal = Pieces(fx_->metalDoodadGibPrefab);
    ASSERT_EQ(metal.size(), 1u);
    EXPECT_TRUE(Pieces(fx_->blankDoodadGibPrefab).empty());
    DoodadPiece* piece = metal.front();
    EXPECT_TRUE(piece->gameObject().activeSelf());
    ASSERT_FALSE(piece->shrapnels.empty());
    EXPECT_EQ(piece->shrapnels.front().get(), fx_->shrapnelStonePrefab.get());
    Frames(1);
    // It shows the doodad's own cell.
    ASSERT_NE(piece->sprite.get(), nullptr);
    EXPECT_EQ(piece->sprite->lowerLeftPixel(), (engine::Vector2{112.0f, 64.0f}));
    EXPECT_EQ(piece->sprite->pixelDimensions(), (engine::Vector2{16.0f, 16.0f}));
    // Resting on the block it lands at once and bursts.
    for (int i = 0; i < 5 && !piece->shattered; ++i) Frames(1);
    EXPECT_TRUE(piece->shattered);
}

TEST_F(DoodadWholeGib, TheKindPicksThePieceTemplate) {
    const struct {
        DoodadGibsType type;
        engine::Ref<engine::GameObject> EffectsController::*slot;
    } cases[] = {
        {DoodadGibsType::Wood, &EffectsController::woodDoodadGibPiece},
        {DoodadGibsType::Filecabinet, &EffectsController::fileCabinetGibPrefab},
        {DoodadGibsType::None, &EffectsController::blankDoodadGibPrefab},
        {DoodadGibsType::Meat, &EffectsController::blankDoodadGibPrefab},
    };
    std::vector<DoodadDestroyable*> doodads;
    float x = 100.0f;
    for (const auto& c : cases) doodads.push_back(&Doodad(x += 32.0f, 150, true, c.type));
    Frames(1);
    for (std::size_t i = 0; i < doodads.size(); ++i) {
        const std::size_t before = Pieces(fx_->*cases[i].slot).size();
        doodads[i]->Collapse();
        EXPECT_EQ(Pieces(fx_->*cases[i].slot).size(), before + 1)
            << static_cast<int>(cases[i].type);
    }
    const std::vector<DoodadPiece*> wood = Pieces(fx_->woodDoodadGibPiece);
    ASSERT_EQ(wood.size(), 1u);
    ASSERT_FALSE(wood.front()->shrapnels.empty());
    EXPECT_EQ(wood.front()->shrapnels.front().get(), fx_->backgroundWoodShrapnel1.get())
        << "wood bursts into planks";
}

}  // namespace
