// Gibs turn, smoke and hold for their fade with a blood trail or without one,
// a burning gib's landing lights the ground once, decided by the host, and a big
// boulder's pieces burst out round its lower middle.

#include <gtest/gtest.h>

#include <set>

#include "effects/gibs/gib.hpp"
#include "effects_fixture.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "engine/render/sprite_sm.hpp"
#include "peer_group.hpp"
#include "terrain/boulder_block.hpp"

namespace {

// A turning, smoking gib of four 8-pixel frames that hangs where it is launched.
void RegisterTestGib(engine::Engine& e) {
    e.RegisterTemplate("Test gib", [](engine::GameObject& g) {
        g.AddComponent<engine::SpriteSM>().Setup(8, 8, {0, 8}, {8, 8});
        auto& gib = g.AddComponent<Gib>();
        gib.gravityM = 0.0f;
        gib.hasSmokeTrail = true;
        gib.playAnimatedTextureOnFade = true;
        gib.collidesWithWalls = false;
    });
}

class Gibs : public effects_test::EffectsFixture {
  protected:
    Gib* Launch(bool bloodTrail) {
        Gib* gib = EffectFactory::InstantiateEffect(
            engine_.Template("Test gib").GetComponent<Gib>(), {160, 100, 0});
        gib->hasBloodTrail = bloodTrail;
        gib->SetupSprite(true, {0, 8}, {8, 8}, {}, 4);
        gib->Launch(160, 100, 5, 0);
        return gib;
    }
};

TEST_F(Gibs, WithOrWithoutABloodTrailAGibTurnsSmokesAndHoldsForItsFade) {
    RegisterTestGib(engine_);
    MakeLevel();
    for (bool bloodTrail : {true, false}) {
        fx_->plumePuffParticlePitchBlack->ClearParticles();
        Gib* gib = Launch(bloodTrail);
        std::set<float> cells;
        for (int f = 0; f < 30; ++f) {
            Frames(1);
            cells.insert(gib->sprite->lowerLeftPixel().x);
        }
        EXPECT_EQ(cells.size(), 4u) << "blood trail " << bloodTrail;
        EXPECT_GT(fx_->plumePuffParticlePitchBlack->particleCount(), 5) << bloodTrail;
        Frames(60 * 4);  // past its life
        EXPECT_NE(gib->PoolIndex(), -1) << bloodTrail;
        EXPECT_FLOAT_EQ(gib->life, 0.2f) << bloodTrail;
        gib->EffectDie();
    }
}

// Two peers, each with the level's effects and a burning gib landing at the same
// place; the ground's burn rays are counted on each.
TEST(GibBurns, OnlyTheHostsBurningGibLightsTheGroundOnEveryPeer) {
    PeerGroup peers;
    std::vector<effects_test::RecordingCollision*> collisions;
    std::vector<Gib*> gibs;
    for (std::uint8_t id : {6, 7}) peers.Add(id);  // ids clear of the special targets
    peers.Connect();
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        peers.On(i, [&] {
            engine::Engine& e = *peers.engines[i];
            collisions.push_back(&effects_test::AddServices(e));
            effects_test::MakeLevelIn(e, 40, 20, 160, 100);
            RegisterTestGib(e);
        });
    peers.Step(1);
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        peers.On(i, [&] {
            Gib* gib = EffectFactory::InstantiateEffect(
                peers.engines[i]->Template("Test gib").GetComponent<Gib>(), {160, 100, 0});
            gib->Launch(160, 100, 0, -100);
            gib->isOnFire = true;
            gibs.push_back(gib);
            collisions[i]->rays.clear();
        });
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        peers.On(i, [&] { gibs[i]->Bounce(false, true); });
    peers.Step(10);  // the batch goes at the frame's end and runs at the host's time there
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        EXPECT_EQ(collisions[i]->rays.size(), 24u) << "peer " << i;  // one burn each
}

// A big boulder at (160, 100) holding two pieces, one a cell right of the point
// it bursts from (168, 100) and one a cell above it, breaks: each is flung out
// from that point, as far as it lies from it (in cells) times the force (92, or
// 32 after a hit under 6) times 0.5 to 1.25, the one to the right 0.8 to 1.2 times
// more, the one above 1 to 1.6 times, plus (0, 31) or the hit's sixth, spinning
// 3 half turns a second away from the point.
TEST_F(Gibs, ABigBouldersPiecesBurstOutRoundItsLowerMiddle) {
    MakeLevel();
    RegisterTestGib(engine_);
    struct Case {
        std::optional<DamageObject> hit;
        float force, xI, yI;
    } cases[] = {{std::nullopt, 92, 0, 31},
                 {DamageObject(5, DamageType::Bullet, 60, -30, 160, 100, nullptr), 32, 10, 26},
                 {DamageObject(6, DamageType::Bullet, 60, -30, 160, 100, nullptr), 92, 10, 26}};
    for (const Case& c : cases) {
        auto& go = engine_.CreateObject("boulder");
        go.transform().SetPosition({160, 100, 0});
        auto& boulder = go.AddComponent<BoulderBlock>();
        boulder.size = 2;
        boulder.x = 160;
        boulder.y = 100;
        auto& holder = go.CreateChild("Gibs");
        holder.AddComponent<GibHolder>();
        Gib* right = &engine::Instantiate(*engine_.Template("Test gib").GetComponent<Gib>(),
                                          {184, 100, 0}, {});
        Gib* above = &engine::Instantiate(*engine_.Template("Test gib").GetComponent<Gib>(),
                                          {168, 116, 0}, {});
        for (Gib* g : {right, above}) g->transform().SetParent(&holder.transform(), true);
        boulder.gibHolder = holder.GetComponent<GibHolder>();
        if (c.hit) boulder.Extras().lastDamageObject = c.hit;
        boulder.EffectsDestroyed(0, 0, 50);
        const float k = c.force / 16;  // speed per unit of offset
        EXPECT_EQ(right->transform().parent(), nullptr);
        EXPECT_TRUE(right->gameObject().activeSelf());
        EXPECT_GE(right->xI, 16 * k * 0.8f * 0.5f + c.xI - 0.01f) << c.force;
        EXPECT_LE(right->xI, 16 * k * 1.2f * 1.25f + c.xI + 0.01f) << c.force;
        EXPECT_FLOAT_EQ(right->yI, c.yI);
        EXPECT_FLOAT_EQ(above->xI, c.xI);
        EXPECT_GE(above->yI, 16 * k * 0.5f + c.yI - 0.01f) << c.force;
        EXPECT_LE(above->yI, 16 * k * 1.6f * 1.25f + c.yI + 0.01f) << c.force;
        for (Gib* g : {right, above}) EXPECT_FLOAT_EQ(g->rI, 540.0f);
        // A boulder without pieces bursts into none.
        boulder.gibHolder = nullptr;
        boulder.EffectsDestroyed(0, 0, 50);
        engine_.DestroyImmediate(go);
    }
}

}  // namespace
