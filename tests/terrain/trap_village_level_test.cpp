// "The trap village" played by script: its three bridges are of three kinds and
// the plank bridge crumbles two cells each way from a shot one; its huts' roofs
// drip; its hut posts are dressed with scaffold pieces; a hero dropped onto its
// ground spikes is impaled once; its crushing wall squeezes the soldier on the
// second hut's roof against the earth.

#include <cmath>
#include <filesystem>

#include "core/random/run_seeds.hpp"
#include "map/level_file.hpp"
#include "net/registry.hpp"
#include "objects/spikes.hpp"
#include "terrain/bridge_kinds.hpp"
#include "terrain/ceiling_drips.hpp"
#include "terrain/crushing_wall.hpp"
#include "terrain/roof_block.hpp"
#include "terrain_fixture.hpp"
#include "units/character_controller.hpp"

namespace {

// Each test starts from the same state: fixed seeds, the shipped level file loaded, effects
// recorded, and one step plus a second of play behind it. The tests then pick out blocks by grid
// cell, or spawned objects by type, disturb them directly and run simulated time forward before
// looking at the result. Cell numbers and counts are those of the level's own content, so an edit
// to the level can call for an edit here.
class TrapVillageLevel : public terrain_test::TerrainFixture {
  protected:
    void SetUp() override {
        // Fixed before the load, so that anything drawn from the run seeds while the level is
        // built comes out alike on each run.
        RunSeeds::Fix(3901);
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                             "content/levels/39_the_trap_village.bytes"));
        BlockEffects::Install(effects_);
        engine_.Step();
        Seconds(1.0f);
    }
    TestMarvadiAnim& Hero(float x, float y) {
        auto& go = engine_.CreateObject("hero");
        go.transform().SetPosition({x, y, 0.0f});
        auto& hero = go.AddComponent<TestMarvadiAnim>();
        hero.SetUpHero(0, false);
        Registry::RegisterDeterminsiticGameObject(go);
        Frames(1);
        // Cleared only after the first frame, so that protection given during start-up cannot
        // outlast it; both the flag and the timer have to go for the fall to count.
        hero.SetInvulnerable(false);
        hero.SetInvulnerableTime(0.0f);
        return hero;
    }
};

// Looks at direct children only and matches by name, so a renamed or more deeply nested collider
// would count as none.
int ImpalementColliders(const TestMarvadiAnim& unit) {
    int n = 0;
    for (engine::Transform* child : unit.transform().children())
        n += child->gameObject().name() == "ImpalementCollider";
    return n;
}

}  // namespace

TEST_F(TrapVillageLevel, ItsThreeBridgesAreOfThreeKindsAndThePlankOneCrumblesFromAShotCell) {
    for (int c = 25; c <= 30; ++c) {
        ASSERT_NE(At<BridgeBlock>(c, 3), nullptr) << c;
        EXPECT_EQ(At(c, 3)->groundType, GroundType::Bridge) << c;
    }
    for (int c = 36; c <= 41; ++c) EXPECT_NE(At<BridgeBlockAlien>(c, 3), nullptr) << c;
    // These columns hold two bridge cells each, the deck in row 3 and its underside in row 2, told
    // apart by the flag.
    for (int c = 46; c <= 53; ++c) {
        ASSERT_NE(At<BridgeWithGirders>(c, 3), nullptr) << c;
        ASSERT_NE(At<BridgeWithGirders>(c, 2), nullptr) << c;
        EXPECT_FALSE(At<BridgeWithGirders>(c, 3)->underneathPiece) << c;
        EXPECT_TRUE(At<BridgeWithGirders>(c, 2)->underneathPiece) << c;
    }
    // Six planks between the cliffs: 0.8 then 0.64 each way from the shot one.
    At(27, 3)->Damage(Hit(20));
    Seconds(3.0f);
    // The shot cell 27 and two on either side make 25 to 29, which leaves only column 30 standing.
    for (int c = 25; c <= 30; ++c) EXPECT_EQ(At(c, 3)->destroyed, c >= 25 && c <= 29) << c;
}

TEST_F(TrapVillageLevel, TheHutRoofsDripAndTheHutPostsAreDressedWithScaffoldPieces) {
    const auto drips = engine_.FindObjectsOfType<CeilingDripSpawner>();
    ASSERT_FALSE(drips.empty());
    for (CeilingDripSpawner* d : drips) {
        // Under a thatch roof (row 7) of one of the two huts.
        Block* roof = Map::GetBlock(Map::GetCollumn(d->transform().position().x), 7);
        ASSERT_NE(roof, nullptr);
        EXPECT_EQ(roof->groundType, GroundType::ThatchRoof);
    }
    Seconds(4.5f);
    int drops = 0;
    for (CeilingDripSpawner* d : drips) drops += d->drops;
    EXPECT_GE(drops, static_cast<int>(drips.size())) << "each let a drop fall in 4 s";

    int dressed = 0;
    for (RoofScaffolding* piece : engine_.FindObjectsOfType<RoofScaffolding>()) {
        ASSERT_NE(piece->block.get(), nullptr);
        EXPECT_EQ(piece->block->groundType, GroundType::HutScaffolding);
        ++dressed;
    }
    // 2 huts x 2 sides x 3 posts = 12 pieces.
    EXPECT_EQ(dressed, 12) << "three posts a side, two huts";
}

TEST_F(TrapVillageLevel, AHeroDroppedOntoTheGroundSpikesIsImpaledOnce) {
    // The spikes are reached through the ground block they belong to, not through a cell of their
    // own.
    Block* under = Map::GetBlock(21, 3);
    ASSERT_NE(under, nullptr);
    Spikes* spikes = under->extras().spikes.get();
    ASSERT_NE(spikes, nullptr) << "the ground spikes lie on the ground before the first pit";
    TestMarvadiAnim& faller = Hero(Map::GetCenterPosition(21, 4).x, 126.0f);
    Seconds(1.5f);
    EXPECT_EQ(faller.impaledByTransform, &spikes->transform());
    EXPECT_LE(faller.health, 0);
    EXPECT_EQ(ImpalementColliders(faller), 1);
    // A second impalement of the same unit, called directly, must not add another collider.
    spikes->ImpaleUnitRPC(&faller);
    EXPECT_EQ(ImpalementColliders(faller), 1);
}

TEST_F(TrapVillageLevel, ItsCrushingWallSqueezesTheSoldierOnTheRoofAgainstTheEarth) {
    auto walls = engine_.FindObjectsOfType<CrushingWall>();
    ASSERT_EQ(walls.size(), 1u);
    CrushingWall& wall = *walls[0];
    EXPECT_EQ(wall.collumn, 82);
    EXPECT_EQ(wall.row, 8);
    EXPECT_EQ(wall.crushingDirection, DirectionEnum::Left);
    TestMarvadiAnim* soldier = nullptr;
    // Takes a unit strictly between columns 76 and 82, in the wall's leftward path, and less than
    // 16 units from row 8's height; if several fit, the last one found is used.
    for (auto* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
        if (u->x > Map::GetCenterPosition(76, 8).x && u->x < Map::GetCenterPosition(82, 8).x &&
            std::abs(u->y - Map::GetCenterPosition(77, 8).y) < 16.0f)
            soldier = u;
    ASSERT_NE(soldier, nullptr);
    // The crush may remove the soldier altogether, so the later check goes through a reference
    // that can be tested instead of the raw pointer.
    engine::Ref<TestMarvadiAnim> body = soldier;
    wall.StartCrushing();
    // Travel time is the distance at 40 units a second, with 0.4 s before and 0.3 s to spare: a
    // distance of 80 would give 0.4 + 2 + 0.3 = 2.7 s.
    Seconds(0.4f + wall.crushDistance / 40.0f + 0.3f);
    EXPECT_FALSE(wall.crushing) << "stopped at the earth";
    EXPECT_TRUE(!body || body->health <= 0) << "crushed";
}
