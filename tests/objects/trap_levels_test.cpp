// The traps of the village and the oil works, played headless: a hero dropped
// onto the village's ground spikes is impaled once (one body platform however often it is told); in
// the oil works a shot sends the boulder rolling into the soldier beyond it and a saw cuts the hero
// that touches it.

#include <gtest/gtest.h>

#include <cmath>

#include "../map/level_fixture.hpp"
#include "core/random/run_seeds.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/doodad_info.hpp"
#include "map/level_file.hpp"
#include "map/map.hpp"
#include "net/registry.hpp"
#include "objects/chain_anchor.hpp"
#include "objects/doodad_destroyable.hpp"
#include "objects/rolling_boulder.hpp"
#include "objects/saw_blade.hpp"
#include "objects/shaft_chain.hpp"
#include "objects/spikes.hpp"
#include "terrain/cage.hpp"
#include "terrain/falling_block.hpp"
#include "units/character_controller.hpp"

namespace {

class TrapLevels : public level_test::LevelFixture {
  protected:
    void LoadShipped(const char* file) {
        RunSeeds::Fix(5801);
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" / file));
        Steps(4);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    TestMarvadiAnim& Hero(float x, float y) {
        auto& go = engine_.CreateObject("hero");
        go.transform().SetPosition({x, y, 0.0f});
        auto& hero = go.AddComponent<TestMarvadiAnim>();
        hero.SetUpHero(0, false);
        Registry::RegisterDeterminsiticGameObject(go);
        Steps(1);
        hero.SetInvulnerable(false);
        hero.SetInvulnerableTime(0.0f);
        return hero;
    }
    TestMarvadiAnim* SoldierNear(int c, int r) {
        for (auto* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
            if (std::abs(u->x - Map::GetCenterPosition(c, r).x) < 8.0f) return u;
        return nullptr;
    }
};

int ImpalementColliders(const TestMarvadiAnim& unit) {
    int n = 0;
    for (engine::Transform* child : unit.transform().children())
        n += child->gameObject().name() == "ImpalementCollider";
    return n;
}

TEST_F(TrapLevels, TheVillagesGroundSpikesImpaleAFallingHeroOnce) {
    LoadShipped("08_village.bytes");
    // The village's own ground spikes, on the way out past the last tents.
    Block* under = Map::GetBlock(61, 2);
    ASSERT_NE(under, nullptr);
    Spikes* spikes = under->extras().spikes.get();
    ASSERT_NE(spikes, nullptr) << "the ground spikes sit on the block past the tents";
    TestMarvadiAnim& faller = Hero(Map::GetCenterPosition(61, 3).x, 110.0f);
    Steps(90);
    EXPECT_EQ(faller.impaledByTransform, &spikes->transform());
    EXPECT_LE(faller.health, 0);
    // Told again (another peer's late call), it keeps the one body platform.
    spikes->ImpaleUnitRPC(&faller);
    spikes->ImpaleUnitRPC(&faller);
    EXPECT_EQ(ImpalementColliders(faller), 1);
}

TEST_F(TrapLevels, TheOilWorksBoulderRollsIntoTheSoldierOnceShotAndASawCuts) {
    LoadShipped("09_oil_works.bytes");
    auto boulders = engine_.FindObjectsOfType<RollingBoulder>();
    ASSERT_EQ(boulders.size(), 1u);
    RollingBoulder& b = *boulders[0];
    TestMarvadiAnim* soldier = SoldierNear(58, 5);
    ASSERT_NE(soldier, nullptr) << "the soldier beyond the boulder";
    engine::Ref<TestMarvadiAnim> body = soldier;
    {
        // The host's view is on it, as when the heroes have come that far.
        struct ViewOnTheBoulder : CameraFeedback {
            float x0 = 0, x1 = 0;
            bool IsItSortOfVisible(float x, float, float xBuffer, float) override {
                return x0 - xBuffer <= x && x <= x1 + xBuffer;
            }
        } view;
        view.x0 = b.x - 200.0f;
        view.x1 = b.x + 200.0f;
        struct Installed {
            CameraFeedback* before = &CameraFeedback::Get();
            explicit Installed(CameraFeedback* sink) { CameraFeedback::Install(sink); }
            ~Installed() { CameraFeedback::Install(before); }
        } installed(&view);
        Steps(30);
        EXPECT_FALSE(b.hasLaunched) << "it waits for a shot";
        b.Damage(DamageObject(1, DamageType::Bullet, 0.0f, 0.0f, b.x, b.y, nullptr));
        Steps(60);
        EXPECT_TRUE(b.hasLaunched);
        EXPECT_TRUE(!body || body->health <= 0) << "crushed";
    }

    auto saws = engine_.FindObjectsOfType<SawBlade>();
    ASSERT_EQ(saws.size(), 2u);
    SawBlade* saw = saws[0]->x < saws[1]->x ? saws[0] : saws[1];
    engine::Ref<TestMarvadiAnim> cut = &Hero(saw->x, saw->y - 14.0f);
    const int health = cut->health;
    bool hurt = false;
    for (int i = 0; i < 30 && !hurt; ++i) {
        Steps(1);
        hurt = !cut || cut->health < health;
    }
    EXPECT_TRUE(hurt) << "the saw cuts the hero at its rim";
}

TEST_F(TrapLevels,
       TheOilWorksCageHangsOnItsChainUntilTheArmAboveBreaksAndTheCrateChainTearsOnTheThirdPull) {
    LoadShipped("09_oil_works.bytes");
    DoodadChain* cageChain = nullptr;
    DoodadChain* crateChain = nullptr;
    for (DoodadChain* chain : engine_.FindObjectsOfType<DoodadChain>())
        (chain->collumn == 5 ? cageChain : crateChain) = chain;
    ASSERT_NE(cageChain, nullptr);
    ASSERT_NE(crateChain, nullptr);
    // Rows 9 to 11 under the arm: three rows, seven links each.
    EXPECT_EQ(cageChain->topRow, 11);
    EXPECT_EQ(cageChain->botRow, 9);
    EXPECT_EQ(cageChain->links.size(), 7u);
    EXPECT_EQ(crateChain->links.size(), 7u);
    auto* cage = dynamic_cast<Cage*>(Map::GetBlock(5, 8));
    ASSERT_NE(cage, nullptr) << "the prisoner's cage hangs under the chain";
    EXPECT_EQ(cage->extras().supportedBy.get(), cageChain);
    const float cageY = cage->y;
    Steps(60);
    EXPECT_FLOAT_EQ(cage->y, cageY) << "it hangs still";
    // The arm's block over the chain goes: the chain goes with it, the cage falls.
    Block* arm = Map::GetBlock(5, 12);
    ASSERT_NE(arm, nullptr);
    arm->Damage(DamageObject(100, DamageType::Explosion, 0.0f, 0.0f, arm->x, arm->y, nullptr));
    Steps(60);
    EXPECT_TRUE(cageChain->collapsed);
    EXPECT_LT(cage->y, cageY - 16.0f) << "the cage dropped";

    auto* crate = dynamic_cast<FallingBlock*>(Map::GetBlock(9, 8));
    ASSERT_NE(crate, nullptr);
    const float crateY = crate->y;
    for (int pull = 0; pull < 3; ++pull) {
        EXPECT_FALSE(crateChain->collapsed) << "before pull " << pull;
        crate->Disturb();
        Steps(24);
    }
    EXPECT_TRUE(crateChain->collapsed);
    Steps(60);
    EXPECT_LT(crate->y, crateY - 16.0f) << "the crate dropped";
}

TEST_F(TrapLevels, TheOilWorksHungCrateHangsOnItsLinksUntilAShotBreaksOneThenDrops) {
    LoadShipped("09_oil_works.bytes");
    auto anchors = engine_.FindObjectsOfType<ChainAnchor>();
    ASSERT_EQ(anchors.size(), 1u);
    ChainAnchor& anchor = *anchors[0];
    auto* crate = anchor.gameObject().GetComponent<DoodadDestroyable>();
    ASSERT_NE(crate, nullptr);
    // From 9 above the crate (row 8) up to the arm at row 12, 6 apart.
    ASSERT_FALSE(anchor.links.empty());
    EXPECT_EQ(anchor.links.back()->aboveBock, Map::GetBlock(7, 12));
    const float y0 = crate->y;
    Steps(60);
    EXPECT_FLOAT_EQ(crate->y, y0) << "it hangs still";
    // A shot breaks the link third from the top; the break runs down to the crate.
    DoodadChainLink* shot = anchor.links[anchor.links.size() - 3].get();
    bool hit = false;
    shot->DamageOptional(DamageObject(1, DamageType::Bullet, 0, 0, shot->x, shot->y, nullptr), hit);
    EXPECT_TRUE(shot->collapsed);
    Steps(90);
    EXPECT_TRUE(anchor.links.back()->gameObject().activeSelf()) << "the links above stay";
    EXPECT_LT(crate->y, y0 - 16.0f) << "the crate dropped";
}

}  // namespace
