// The barb shooter grown in front of the trap village's sandbags, played
// headless: a hero's shot strikes it and 0.15 s later a barb flies back along
// the way at him, once, however often it is hit; a reset arms it again. On
// three peers every peer's copy is struck, yet one barb flies, the host's, and
// the peers end with the same grid and world hash.

#include <filesystem>

#include "../vehicles/hash_diff.hpp"

#include "core/random/run_seeds.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/level_file.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_templates.hpp"
#include "rules/world_hash.hpp"
#include "terrain/barb_shooter.hpp"
#include "terrain_fixture.hpp"
#include "units/character_controller.hpp"

namespace {

const std::filesystem::path kTrapVillage =
    std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/39_the_trap_village.bytes";

// The shooter's cell: in front of the sandbags on the way past the third bridge.
constexpr int kCollumn = 56, kRow = 4;

// The barbs flying now that this shooter fired.
std::vector<Projectile*> BarbsOf(AlienBarbShooter* shooter) {
    const engine::Ref<engine::Behaviour> firer = shooter;
    std::vector<Projectile*> out;
    if (!shooter) return out;
    for (Projectile* p : engine::Engine::Current().FindObjectsOfType<Projectile>())
        if (p->gameObject().activeInHierarchy() && p->firedBy == firer) out.push_back(p);
    return out;
}

// The camera's view over the way before the sandbags, as when the heroes have
// come that far: the cells there are awake.
struct ViewOverTheSandbags : CameraFeedback {
    float MinX() override { return 44 * 16.0f; }
    float MaxX() override { return 64 * 16.0f; }
    float MinY() override { return 0.0f; }
    float MaxY() override { return 12 * 16.0f; }
    bool IsItSortOfVisible(float x, float, float xBuffer, float) override {
        return MinX() - xBuffer <= x && x <= MaxX() + xBuffer;
    }
};

class BarbShooterLevel : public terrain_test::TerrainFixture {
  protected:
    void SetUp() override {
        RunSeeds::Fix(3958);
        Load(LevelFile::Read(kTrapVillage));
        CameraFeedback::Install(&view_);
        BlockEffects::Install(effects_);
        engine_.Step();
        Seconds(0.5f);
    }
    void TearDown() override {
        engine::Engine::Scope scope(engine_);
        CameraFeedback::Uninstall(&view_);
    }
    ViewOverTheSandbags view_;
    // A hero with his gun, standing on the way at column c, facing right.
    TestMarvadiAnim& Hero(int c) {
        auto& go = engine_.CreateObject("hero");
        go.transform().SetPosition({Map::GetCenterPosition(c, kRow).x, 64.0f, 0.0f});
        auto& hero = go.AddComponent<TestMarvadiAnim>();
        hero.SetUpHero(0, false);
        hero.projectile =
            engine_.Template(projectile_templates::kHeroBullet).GetComponent<Projectile>();
        Registry::RegisterDeterminsiticGameObject(go);
        Frames(2);
        hero.SetInvulnerable(false);
        hero.SetInvulnerableTime(0.0f);
        return hero;
    }
    void Shoot(TestMarvadiAnim& hero) {
        hero.fire = true;
        Frames(1);
        hero.fire = false;
    }
};

TEST_F(BarbShooterLevel, AHerosShotStrikesItAndItsBarbFliesBackAtHimOnceUntilAReset) {
    auto* shooter = At<AlienBarbShooter>(kCollumn, kRow);
    ASSERT_NE(shooter, nullptr) << "a barb shooter in front of the sandbags";
    // Sandbags on its right, the open way on its left.
    EXPECT_FLOAT_EQ(shooter->direction.x, -1.0f);
    EXPECT_FLOAT_EQ(shooter->direction.y, 0.0f);
    EXPECT_FALSE(shooter->hasShhotProjectile);

    engine::Ref<TestMarvadiAnim> hero = &Hero(kCollumn - 2);
    const int health = hero->health;
    Shoot(*hero);
    ASSERT_TRUE(hero);
    bool struck = false;
    for (int f = 0; f < 30 && !struck; ++f) {
        Frames(1);
        struck = shooter->firing || shooter->hasShhotProjectile;
    }
    ASSERT_TRUE(struck) << "the hero's bullet struck the shooter";
    EXPECT_TRUE(BarbsOf(shooter).empty()) << "the barb waits 0.15 s";
    Frames(10);  // past 0.15 s
    ASSERT_TRUE(shooter->hasShhotProjectile);
    auto barbs = BarbsOf(shooter);
    ASSERT_EQ(barbs.size(), 1u);
    // 400 u/s along its open side, 0.85 to 1.15 times that across it.
    EXPECT_LE(barbs[0]->xI, -0.85f * 400.0f);
    EXPECT_GE(barbs[0]->xI, -1.15f * 400.0f);
    EXPECT_FLOAT_EQ(barbs[0]->yI, 0.0f);
    bool hit = false;
    for (int f = 0; f < 30 && !hit; ++f) {
        Frames(1);
        hit = !hero || hero->health < health;
    }
    EXPECT_TRUE(hit) << "the barb flew back into the hero who fired";

    // Struck again, it has no second barb.
    shooter->Damage(DamageObject(1, DamageType::Bullet, 0, 0, shooter->x, shooter->y, nullptr));
    Seconds(0.5f);
    EXPECT_FALSE(shooter->firing);
    EXPECT_TRUE(BarbsOf(shooter).empty());

    // The level restarted in place has it armed again.
    shooter->ResetBlock();
    EXPECT_FALSE(shooter->hasShhotProjectile);
    shooter->Damage(DamageObject(1, DamageType::Bullet, 0, 0, shooter->x, shooter->y, nullptr));
    Frames(10);
    EXPECT_EQ(BarbsOf(shooter).size(), 1u);
}

// It carries a telepathy marker: the aliens' wave reaching its cell fires its barb.
TEST_F(BarbShooterLevel, TheAliensWaveReachingItFiresItsBarb) {
    auto* shooter = At<AlienBarbShooter>(kCollumn, kRow);
    ASSERT_NE(shooter, nullptr);
    Map::ActivateNearbyAlienTelepathyTriggers(kCollumn - 1, kRow, 0);
    Seconds(0.5f);  // 0.2 s to wake, 0.15 s to fire
    EXPECT_TRUE(shooter->hasShhotProjectile);
    EXPECT_EQ(BarbsOf(shooter).size(), 1u);
}

// Every cell's standing block: its id, kind and health (one line a cell).
std::vector<std::string> Grid() {
    std::vector<std::string> cells;
    const MapState& m = Map::State();
    for (int c = 0; c < m.Width; ++c)
        for (int r = 0; r < m.Height; ++r) {
            Block* b = (*m.blocks)(c, r).get();
            std::string line = std::to_string(c) + "," + std::to_string(r) + ": ";
            if (b && !b->destroyed)
                line += Registry::GetNID(*b).ToString() + " " +
                        std::to_string(static_cast<int>(GroundType(b->groundType))) + " " +
                        std::to_string(b->health);
            cells.push_back(line);
        }
    return cells;
}

TEST(BarbShooterPeers, StruckOnEveryPeerItFiresOneBarbTheHostsAndThePeersAgree) {
    ViewOverTheSandbags views[3];  // outlive the peers that hold them
    PeerGroup peers;
    for (std::uint8_t id : {6, 7, 8})
        peers.Add(id, [&views, id](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            Networking::SetSeed(3958);
            LevelSelectionController::LoadFromMapData(LevelFile::Read(kTrapVillage));
            e.LoadScene(LevelSceneLayout::kName);
            CameraFeedback::Install(&views[id - 6]);
        });
    for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
    peers.Step(30);
    // A bullet flies on every peer alike, and strikes every peer's copy.
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [] {
            auto* shooter = dynamic_cast<AlienBarbShooter*>(Map::GetBlock(kCollumn, kRow));
            EXPECT_NE(shooter, nullptr);
            if (shooter)
                shooter->Damage(
                    DamageObject(1, DamageType::Bullet, 300, 0, shooter->x, shooter->y, nullptr));
            return 0;
        });
    peers.Step(20);  // past the 0.15 s and the spawn's delivery
    const auto state = peers.Collect([] {
        auto* shooter = dynamic_cast<AlienBarbShooter*>(Map::GetBlock(kCollumn, kRow));
        std::vector<std::string> barbs;
        for (Projectile* p : BarbsOf(shooter))
            barbs.push_back(Registry::GetNID(*p).ToString() + " " + std::to_string(p->xI));
        return std::make_pair(shooter && shooter->hasShhotProjectile, barbs);
    });
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(state[i].first) << "peer " << i;
        ASSERT_EQ(state[i].second.size(), 1u) << "one barb on peer " << i;
        EXPECT_EQ(state[i].second, state[0].second) << "the host's barb, on peer " << i;
    }
    peers.Step(300);
    const auto grids = peers.Collect(Grid);
    const auto hashes = peers.Collect([] { return WorldHash::Of(engine::Engine::Current()); });
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(grids[i], grids[0]) << "peer " << i;
        EXPECT_EQ(hashes[i], hashes[0]) << "peer " << i << "\n" << HashDiff(peers, i);
    }
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] { return CameraFeedback::Uninstall(&views[i]), 0; });
}

}  // namespace
