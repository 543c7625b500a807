// Gibs turn, smoke and hold for their fade with a blood trail or without one,
// and a burning gib's landing lights the ground once, decided by the host.

#include <gtest/gtest.h>

#include <set>

#include "effects/gibs/gib.hpp"
#include "effects_fixture.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "engine/render/sprite_sm.hpp"
#include "peer_group.hpp"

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

}  // namespace
