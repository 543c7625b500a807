// Doodad pieces: the burst's force by landing speed, whole-unit placing, the
// shaking wait, landing, the fiery piece's ground burn decided once, a broken
// doodad's whole picture dropped as a piece of the template its kind picks, and
// the pieces a prop's template hides inside it: burst where it stood when it is
// shot, dropped to burst on the ground when it loses its footing.

#include <gtest/gtest.h>

#include "effects/small/doodad_piece.hpp"
#include "effects_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "objects/doodad_destroyable.hpp"
#include "objects/level_object_registry.hpp"
#include "objects/static_decorations.hpp"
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

// The city's scaffolding and bamboo fence as their templates make them, on a
// ground block at (10, 2), whose top is at y 40.
class DoodadOwnPieces : public DoodadPieceFall {
  protected:
    void SetUp() override {
        DoodadPieceFall::SetUp();
        level_object_registry::RegisterTemplates(engine_);
        PutBlock(10, 2).health = 50;
        PutBlock(11, 2).health = 50;
    }
    template <class D>
    D& Prop(const char* name, int c, int r) {
        auto& go = engine_.Instantiate(engine_.Template(name), Map::GetCenterPosition(c, r),
                                       engine::Quaternion::identity());
        Frames(1);
        D* d = go.GetComponent<D>();
        EXPECT_NE(d, nullptr);
        return *d;
    }
    static DoodadPiece* OnlyPiece(const Doodad& d) {
        EXPECT_EQ(d.gibs.size(), 1u);
        engine::GameObject* go = d.gibs.empty() ? nullptr : d.gibs.front().get();
        return go ? go->GetComponent<DoodadPiece>() : nullptr;
    }
};

TEST_F(DoodadOwnPieces, AShotScaffoldBurstsItsHiddenPlankWhereItStoodAndHidesItAgain) {
    auto& scaffold = Prop<DoodadScaffolding>("City Scaffolding", 10, 3);
    DoodadPiece* plank = OnlyPiece(scaffold);
    ASSERT_NE(plank, nullptr);
    // Hidden inside the scaffold, showing the scaffold's own picture as it was
    // made (every other scaffold moves to the picture above as it starts,
    // after its plank took its picture).
    EXPECT_EQ(plank->transform().parent(), &scaffold.transform());
    EXPECT_FALSE(plank->gameObject().activeSelf());
    auto* own = scaffold.GetComponent<engine::SpriteSM>();
    auto* shown = plank->GetComponent<engine::SpriteSM>();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pixelDimensions(), own->pixelDimensions());
    EXPECT_EQ(shown->lowerLeftPixel().x, own->lowerLeftPixel().x);
    const float above = own->lowerLeftPixel().y - own->pixelDimensions().y;
    EXPECT_TRUE(shown->lowerLeftPixel().y == own->lowerLeftPixel().y ||
                shown->lowerLeftPixel().y == above);
    EXPECT_EQ(Alive(fx_->backgroundWoodShrapnel1), 0);

    scaffold.Death();
    EXPECT_TRUE(plank->shattered) << "shot to death, it bursts at once";
    EXPECT_FLOAT_EQ(plank->lastShatterForce, 80.0f) << "from rest, the base force";
    EXPECT_EQ(plank->transform().parent(), nullptr) << "it left the scaffold";
    EXPECT_FALSE(plank->gameObject().activeSelf()) << "hidden, not destroyed";
    Frames(2);
    EXPECT_GT(Alive(fx_->backgroundWoodShrapnel1), 0) << "it burst into planks";
    EXPECT_EQ(Alive(fx_->shrapnelStonePrefab), 0);
}

TEST_F(DoodadOwnPieces, AScaffoldThatFallsApartDropsItsPlankToBurstOnTheGround) {
    // Two cells over the ground: its plank's middle starts at y 80.
    auto& scaffold = Prop<DoodadScaffolding>("City Scaffolding", 10, 5);
    DoodadPiece* plank = OnlyPiece(scaffold);
    ASSERT_NE(plank, nullptr);
    scaffold.Collapse();
    EXPECT_FALSE(scaffold.isDead);
    EXPECT_TRUE(plank->gameObject().activeSelf()) << "dropped, not burst";
    EXPECT_FALSE(plank->shattered);
    int frames = 0;
    while (!plank->shattered && frames < 120) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(plank->shattered) << "it landed";
    EXPECT_GT(frames, 5) << "it fell first";
    // Its bottom (half of its size 16 below its middle) on the block's top.
    EXPECT_FLOAT_EQ(plank->y, 48.0f);
    // Falling 32 it lands at about 240 a second: 80 and a bonus of 240 / 3 - 50.
    EXPECT_NEAR(plank->lastShatterForce, 110.0f, 8.0f);
    EXPECT_FALSE(plank->gameObject().activeSelf());
}

TEST_F(DoodadOwnPieces, AFallenLengthOfFenceShowsTheFencesOwnPicture) {
    // Each length of fence shows the picture of its column in a row of four.
    auto& fence = Prop<BambooFence>("City Bamboo Fence", 11, 3);
    auto* own = fence.GetComponent<engine::SpriteSM>();
    ASSERT_NE(own, nullptr);
    DoodadPiece* piece = OnlyPiece(fence);
    ASSERT_NE(piece, nullptr);
    const engine::Vector2 before = piece->GetComponent<engine::SpriteSM>()->lowerLeftPixel();
    fence.Collapse();
    const engine::Vector2 shown = piece->GetComponent<engine::SpriteSM>()->lowerLeftPixel();
    EXPECT_EQ(shown, own->lowerLeftPixel());
    EXPECT_EQ(shown.x, before.x + 16.0f * (11 % fence.collumns)) << "the fence's column, 3 of 4";
}

}  // namespace
