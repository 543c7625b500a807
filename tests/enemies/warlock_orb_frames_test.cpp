// The warlock's orb at its landing: the turning into a portal takes its eight
// frames of 0.1 s whatever the frame rate (the frame counter gives back what
// each frame shows), and a portal whose id the registry refuses is not opened
// under no id, however far its making had got.

#include <gtest/gtest.h>

#include "core/random/run_seeds.hpp"
#include "enemies/hell/warlock.hpp"
#include "enemies/hell/warlock_portal.hpp"
#include "enemy_fixture.hpp"
#include "map/map_controller.hpp"
#include "net/registry.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"

namespace {
using namespace enemy_test;

// Something else holding an id.
class Squatter : public engine::Behaviour {
    KAVOX_COMPONENT(Squatter, engine::Behaviour)
};

class WarlockOrbFrames : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        RunSeeds::Fix(77);
        projectile_templates::Register(engine_);
        engine::GameObject::Create("Map").AddComponent<MapController>();
    }
    // An orb falling onto the floor at column c, opening under `portalNid`.
    WarlockPortalProjectile* Orb(int c, NID portalNid) {
        Projectile* shot = ProjectileController::SpawnProjectileLocally(
            engine_.Template(hell_templates::kWarlockOrb), nullptr, 16.0f * c, 40.0f, 0.0f, -60.0f,
            -1);
        auto* orb = dynamic_cast<WarlockPortalProjectile*>(shot);
        EXPECT_NE(orb, nullptr);
        if (orb)
            orb->Setup(nullptr, GridPoint(c, 1), 0, portalNid, Registry::AllocatePlayerUniqueID());
        return orb;
    }
    // Steps of `dt` until the orb lands; false when it does not within 4 s.
    bool UntilLanded(engine::Ref<WarlockPortalProjectile>& orb, float dt) {
        for (float t = 0.0f; t < 4.0f && orb && !orb->transforming; t += dt) engine_.Step(dt);
        return orb && orb->transforming;
    }
};

// At 30 and at 100 frames a second the landed orb opens its portal 0.8 s on.
TEST_F(WarlockOrbFrames, TheTurningTakesEightTenthsOfASecondAtAnyFrameRate) {
    for (const float dt : {1.0f / 30.0f, 0.01f}) {
        engine::Ref<WarlockPortalProjectile> orb(Orb(10, Registry::AllocatePlayerUniqueID()));
        ASSERT_TRUE(UntilLanded(orb, dt)) << dt;
        float turning = 0.0f;
        while (orb && turning < 2.0f) {
            engine_.Step(dt);
            turning += dt;
        }
        EXPECT_FALSE(orb) << "the portal opened";
        // The landing step itself shows the first tenth's time.
        EXPECT_GE(turning + dt, 0.8f - 0.001f) << dt;
        EXPECT_LE(turning, 0.8f + 2.0f * dt) << dt;
        for (WarlockPortal* p : engine_.FindObjectsOfType<WarlockPortal>())
            engine_.DestroyImmediate(p->gameObject());
    }
}

TEST_F(WarlockOrbFrames, APortalWhoseIdTheRegistryRefusesIsNotOpened) {
    const NID portalNid = Registry::AllocatePlayerUniqueID();
    // A part of another object holds the number the portal's first part would take.
    auto& squatter = engine::GameObject::Create("squatter");
    auto& part = squatter.AddComponent<Squatter>();
    const NID taken(portalNid.Sid(), portalNid.OwnerID(), portalNid.GameObjectID(), 1);
    ASSERT_TRUE(Registry::RegisterObject(taken, &part));
    ASSERT_FALSE(Registry::IsKeyInUse(portalNid));
    const int refusedBefore = WarlockPortalProjectile::portalsRefused();
    engine::Ref<WarlockPortalProjectile> orb(Orb(12, portalNid));
    ASSERT_TRUE(UntilLanded(orb, 1.0f / 30.0f));
    for (int f = 0; f < 60 && orb; ++f) engine_.Step(1.0f / 30.0f);
    EXPECT_FALSE(orb) << "the orb is gone";
    EXPECT_TRUE(engine_.FindObjectsOfType<WarlockPortal>().empty()) << "and opened nothing";
    EXPECT_EQ(WarlockPortalProjectile::portalsRefused(), refusedBefore + 1);
    EXPECT_EQ(Registry::GetObject(taken), &part) << "the squatter keeps its number";
}

}  // namespace

KAVOX_REGISTER(Squatter) {}
