// The shipped lair: its nests let a face hugger and a climber out at a hero
// from just beyond the view, its mouth bites what crosses it, its wind sack
// and earthquake pod stand ready, and its webs and slime sit fitted into their
// corners.

#include <cmath>

#include "alien_traps_fixture.hpp"
#include "enemies/aliens/alien_climber.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/level_file.hpp"
#include "objects/alien_spawner.hpp"
#include "objects/alien_traps.hpp"
#include "objects/slime_and_webs.hpp"
#include "units/face_hugger.hpp"

using namespace alien_traps_test;

namespace {

class LairLevel : public AlienTrapsTest {
  protected:
    void SetUp() override {
        Load(LevelFile::Read(KAVOX_SOURCE_DIR "/content/levels/24_the_lair.bytes"));
        BlockEffects::Install(effects_);
        CameraFeedback::Install(&camera_);
        Frames(2);
    }
    template <class C>
    C* At(int c, int r) {
        for (C* d : engine_.FindObjectsOfType<C>()) {
            const engine::Vector3 p = d->transform().position();
            if (Map::GetCollumn(p.x) == c && Map::GetRow(p.y) == r) return d;
        }
        return nullptr;
    }
};

TEST_F(LairLevel, ItsNestLetsAHuggerOutAtAHeroFromJustBeyondTheView) {
    // The floor's nest is at column 50; the view ends 40 short of it.
    const float nestX = 16.0f * 50;
    ASSERT_NE(At<AlienSpawner>(50, 3), nullptr);
    camera_.minX = nestX - 40.0f - 454.0f;
    camera_.maxX = nestX - 40.0f;
    Hero(nestX - 200.0f, 16.0f * 3 - 8.0f);
    EXPECT_TRUE(engine_.FindObjectsOfType<AlienFaceHugger>().empty());
    Seconds(0.5f);
    const auto huggers = engine_.FindObjectsOfType<AlienFaceHugger>();
    ASSERT_EQ(huggers.size(), 1u);
    EXPECT_NEAR(huggers[0]->x, nestX, 16.0f);
}

TEST_F(LairLevel, ItsCeilingNestLetsAClimberOut) {
    // The nest under the ceiling is at column 58, row 7; the view ends 40 short of it.
    const float nestX = 16.0f * 58;
    ASSERT_NE(At<AlienSpawner>(58, 7), nullptr);
    camera_.minX = nestX - 40.0f - 454.0f;
    camera_.maxX = nestX - 40.0f;
    Hero(nestX - 200.0f, 16.0f * 3 - 8.0f);
    Seconds(0.5f);
    const auto climbers = engine_.FindObjectsOfType<AlienClimber>();
    ASSERT_EQ(climbers.size(), 1u);
    EXPECT_NEAR(climbers[0]->x, nestX, 16.0f);
    EXPECT_GT(climbers[0]->health, 0);
}

TEST_F(LairLevel, ItsMouthBitesWhatCrossesIt) {
    auto* mouth = At<AlienMouthTrap>(9, 3);
    ASSERT_NE(mouth, nullptr);
    HitRecorder& victim = Recorder(16.0f * 9 + 4.0f, 16.0f * 3 - 6.0f);
    auto& walker = engine_.CreateObject("walker");
    walker.SetLayer(engine::LayerMask::NameToLayer("Units"));
    walker.transform().SetPosition({16.0f * 9 + 8.0f, 16.0f * 3 + 8.0f, 0.0f});
    walker.AddComponent<engine::BoxCollider>().SetSize({4.0f, 12.0f, 32.0f});
    Seconds(0.6f);
    ASSERT_EQ(victim.hits.size(), 1u);
    EXPECT_EQ(victim.hits[0].damage, 20);
    EXPECT_NE(At<AlienWindSack>(17, 3), nullptr);
    EXPECT_NE(At<AlienEarthquakeTrap>(39, 3), nullptr);
}

TEST_F(LairLevel, ItsWebsAndSlimeSitFittedIntoTheirCorners) {
    // A web in the ceiling's pocket with the rock on its right turns to the
    // top right and hangs on the ceiling above it.
    auto* web = At<CobWebDoodad>(4, 8);
    ASSERT_NE(web, nullptr);
    EXPECT_NEAR(std::fmod(web->transform().rotation().eulerAngles().z + 360.0f, 360.0f), 180.0f,
                0.01f);
    Block* ceiling = Map::GetBlock(4, 9);
    ASSERT_NE(ceiling, nullptr);
    bool hung = false;
    for (const auto& d : ceiling->extras().doodadAttachments) hung |= d.get() == web;
    EXPECT_TRUE(hung);
    // The slime in the floor's corner by the left wall shows that corner's frame.
    auto* slime = At<JigglySlimeDoodad>(1, 3);
    ASSERT_NE(slime, nullptr);
    ASSERT_FALSE(slime->sprites.empty());
    EXPECT_EQ(slime->sprites[0]->lowerLeftPixel(), (engine::Vector2{0, 32}));
    EXPECT_EQ(slime->sprites[1]->lowerLeftPixel(), (engine::Vector2{0, 30}));
}

}  // namespace
