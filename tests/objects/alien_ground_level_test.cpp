// The shipped alien ground: a soldier walking into the tube's mouth by the stone
// wall rides through and comes out of the far mouth, and so does a grenade; a
// blast on the mouth brings its tube down; a step opens an egg and its
// face-hugger leaps out; a shot bursts a glowing cell.

#include <cmath>

#include "../terrain/terrain_fixture.hpp"
#include "core/random/run_seeds.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/level_file.hpp"
#include "objects/alien_egg.hpp"
#include "objects/alien_transport.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "terrain/alien_earth_block.hpp"
#include "terrain/mouth_block.hpp"
#include "units/character_controller.hpp"
#include "units/face_hugger.hpp"

using terrain_test::TerrainFixture;

class AlienGroundLevel : public TerrainFixture {
  protected:
    void SetUp() override {
        // The level's seed decides which cells glow: the same one every run.
        RunSeeds::Fix(15);
        Load(LevelFile::Read(KAVOX_SOURCE_DIR "/content/levels/15_alien_ground.bytes"));
        BlockEffects::Install(effects_);
        Frames(2);
    }
};

TEST_F(AlienGroundLevel, ASoldierInTheWallsMouthComesOutBeyondTheWall) {
    // The tube runs through the wall on row 5, columns 44 to 46.
    auto* cap = At<AssMouthBlock>(44, 5);
    ASSERT_NE(cap, nullptr);
    ASSERT_TRUE(cap->orificeInstance);
    DoodadInfo info(GridPoint::New(43, 5), DoodadType::Mook, 0);
    ASSERT_NE(Map::Instance()->PlaceDoodad(info), nullptr);
    Frames(1);
    engine::Ref<TestMarvadiAnim> soldier;
    for (auto* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
        if (std::abs(u->x - Map::GetCenterPosition(43, 5).x) < 8.0f) soldier = u;
    ASSERT_TRUE(soldier);
    bool carried = false;
    for (int i = 0; i < 60 * 4; ++i) {
        Frames(1);
        carried = carried || !engine_.FindObjectsOfType<AssMouthTransportWrapper>().empty();
        if (carried && engine_.FindObjectsOfType<AssMouthTransportWrapper>().empty()) break;
    }
    EXPECT_TRUE(carried);
    ASSERT_TRUE(soldier);
    EXPECT_GT(soldier->x, Map::GetCenterPosition(46, 5).x) << "beyond the wall";
}

TEST_F(AlienGroundLevel, AGrenadeInTheWallsMouthComesOutBeyondTheWallAndABlastBringsItDown) {
    auto* cap = At<AssMouthBlock>(44, 5);
    ASSERT_TRUE(cap && cap->orificeInstance);
    engine::Ref<AssMouthOrifice> mouth = cap->orificeInstance->GetComponent<AssMouthOrifice>();
    ASSERT_TRUE(mouth);
    const engine::Vector3 p = mouth->transform().position();
    // A view that sees the whole level: a grenade out of sight burns out.
    CameraFeedback everywhere;
    CameraFeedback::Install(&everywhere);
    engine::Ref<Grenade> grenade = ProjectileController::SpawnGrenadeLocally(
        engine_.Template(projectile_templates::kGrenade), nullptr, p.x - 12.0f, p.y, 0.001f, 0.011f,
        80.0f, 0.0f, 0, 3);
    ASSERT_TRUE(grenade);
    bool carried = false;
    for (int i = 0; i < 60 * 3 && grenade; ++i) {
        Frames(1);
        carried = carried || !engine_.FindObjectsOfType<AssMouthTransportWrapper>().empty();
        if (carried && engine_.FindObjectsOfType<AssMouthTransportWrapper>().empty()) break;
    }
    EXPECT_TRUE(carried);
    ASSERT_TRUE(grenade);
    EXPECT_GT(grenade->x, Map::GetCenterPosition(46, 5).x) << "beyond the wall";
    // A blast on the mouth kills it, and its cell goes with it.
    Seconds(0.5f);
    Map::DamageDoodads(40, DamageType::Explosion, p.x, p.y, 0, 0, 4.0f, 0, nullptr);
    EXPECT_TRUE(mouth->isDead);
    Seconds(0.5f);
    EXPECT_TRUE(At<AssMouthBlock>(44, 5) == nullptr || At<AssMouthBlock>(44, 5)->destroyed);
    CameraFeedback::Install(nullptr);
}

TEST_F(AlienGroundLevel, AStepOpensAnEggAndAShotBurstsAGlowingCell) {
    auto* egg = At<AlienEggExplosive>(16, 5);
    ASSERT_NE(egg, nullptr);
    egg->StepOnBlock();
    bool hugger = false;
    for (int i = 0; i < 4 * 60; ++i) {
        Frames(1);
        hugger = hugger || !engine_.FindObjectsOfType<AlienFaceHugger>().empty();
    }
    EXPECT_TRUE(egg->hasBecomDoodad);
    EXPECT_TRUE(hugger) << "the jungle's face-hugger leaps out of it";
    AlienEarthBlock* glowing = nullptr;
    for (int c = 0; c < 20 && !glowing; ++c)
        if (auto* b = At<AlienEarthBlock>(c, 4); b && b->explosive) glowing = b;
    ASSERT_NE(glowing, nullptr) << "the level's share gives glowing cells";
    glowing->Damage(Hit(40, DamageType::Explosion));
    Frames(2);
    EXPECT_TRUE(glowing->exploded);
}
