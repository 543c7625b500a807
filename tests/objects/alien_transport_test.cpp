// Tube mouths: a soldier standing in a mouth is swallowed, carried through the
// tube and spat out of the far mouth once, at 350 along its outward direction
// and 8 lower from a sideways mouth, squelching once a cell on the way; a
// swallow under a taken id is refused.
// Grenades, shots, satchels and falling blocks are swallowed within their own
// reach; a shot leaving the tube passes the mouth, a flame hurts it, and the
// mouth and its cell die together.

#include <cmath>
#include <vector>

#include "../terrain/terrain_fixture.hpp"
#include "feedback/sound_feedback.hpp"
#include "net/registry.hpp"
#include "objects/alien_transport.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/thrown_weapon_templates.hpp"
#include "terrain/falling_block.hpp"
#include "terrain/mouth_block.hpp"
#include "units/character_controller.hpp"

using terrain_test::TerrainFixture;

TEST(TubeExit, ASlowObjectLeavesAt350AndAFastShotKeepsItsSpeed) {
    const struct {
        engine::Vector3 up;
        float digest, xI, yI;
    } cases[] = {{{1, 0, 0}, 80.0f, 350.0f, 0.0f},
                 {{0, 1, 0}, 100.0f, 0.0f, 350.0f},
                 {{-1, 0, 0}, 500.0f, -500.0f, 0.0f}};
    for (const auto& k : cases) {
        const engine::Vector2 v = AssMouthTransportWrapper::ExitSpeed(k.up, k.digest);
        EXPECT_FLOAT_EQ(v.x, k.xI);
        EXPECT_FLOAT_EQ(v.y, k.yI);
    }
}

class TubeMouths : public TerrainFixture {
  protected:
    // A tube along row 1 from column 3 to 7, over stone; mouths at 2 and 8.
    // Falling blocks rest at 11 to 14, out of every mouth's way.
    void Tube() {
        Level({"...............", "...............", "...JJJJJ...FFFF", "SSSSSSSSSSSSSSS"});
        for (int c = 3; c <= 7; ++c) ASSERT_NE(At<AssMouthBlock>(c, 1), nullptr) << c;
        Frames(2);
    }
    Grenade* GrenadeAt(float x, float y, float xI, float yI) {
        return ProjectileController::SpawnGrenadeLocally(
            engine_.Template(projectile_templates::kGrenade), nullptr, x, y, 0.001f, 0.011f, xI, yI,
            0, 7);
    }
    Projectile* ShotAt(const char* kind, float x, float y, float xI = 0.0f, float yI = 0.0f) {
        return ProjectileController::SpawnProjectileLocally(engine_.Template(kind), nullptr, x, y,
                                                            xI, yI, 0);
    }
    static AssMouthOrifice* Mouth(int c) { return Mouth2(c, 1); }
    static AssMouthOrifice* Mouth2(int c, int r) {
        auto* b = At<AssMouthBlock>(c, r);
        return b && b->orificeInstance ? b->orificeInstance->GetComponent<AssMouthOrifice>()
                                       : nullptr;
    }
    TestMarvadiAnim* SoldierAt(int c, int r) {
        DoodadInfo info(GridPoint::New(c, r), DoodadType::Mook, 0);
        EXPECT_NE(Map::Instance()->PlaceDoodad(info), nullptr);
        Frames(1);
        for (auto* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
            if (std::abs(u->x - Map::GetCenterPosition(c, r).x) < 8.0f) return u;
        return nullptr;
    }
    int Carriers() {
        return static_cast<int>(engine_.FindObjectsOfType<AssMouthTransportWrapper>().size());
    }
};

TEST_F(TubeMouths, ASoldierInTheMouthRidesThroughAndIsSpatOutOfTheFarEndOnce) {
    Tube();
    AssMouthOrifice* in = Mouth(3);
    AssMouthOrifice* out = Mouth(7);
    ASSERT_TRUE(in && out);
    EXPECT_NEAR(in->Up().x, -1.0f, 1e-4f);
    EXPECT_NEAR(out->Up().x, 1.0f, 1e-4f);
    engine::Ref<TestMarvadiAnim> soldier = SoldierAt(2, 1);
    ASSERT_TRUE(soldier);
    soldier->xI = soldier->yI = 0.0f;
    ASSERT_TRUE(in->TryConsumeObject(soldier.get()));
    Frames(1);
    EXPECT_EQ(Carriers(), 1);
    EXPECT_FALSE(soldier->enabled()) << "carried, its own steps stopped";
    bool hidden = false;
    int frames = 0;
    for (; frames < 60 * 4 && Carriers() > 0; ++frames) {
        Frames(1);
        hidden = hidden || (soldier && !soldier->gameObject().activeSelf());
    }
    ASSERT_TRUE(soldier);
    EXPECT_TRUE(hidden) << "hidden between two cells";
    EXPECT_EQ(Carriers(), 0) << "the carrier goes at the exit";
    EXPECT_TRUE(soldier->enabled());
    EXPECT_TRUE(soldier->gameObject().activeSelf());
    // Out of the right mouth, moving right; the mouth will not take it back at once.
    EXPECT_GT(soldier->x, out->transform().position().x - 8.0f);
    int carriersAfter = 0;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        carriersAfter = std::max(carriersAfter, Carriers());
    }
    EXPECT_EQ(carriersAfter, 0);
}

// The carrier squelches once for each cell it moves on: five for the tube's
// five cells, with the city pipes' clips when it came in by a city mouth.
TEST_F(TubeMouths, EachCellOfTheRideSquelchesOnceWithItsMouthsClips) {
    struct Heard : SoundFeedback {
        std::vector<bool> steps;  // the city flag of each
        void TubeStepSound(bool cityClips) override { steps.push_back(cityClips); }
    } heard;
    Tube();
    SoundFeedback::Install(&heard);
    struct Uninstall {
        Heard* h;
        ~Uninstall() { SoundFeedback::Uninstall(h); }
    } uninstall{&heard};
    // Each ride is a soldier standing in the left mouth; its tube's end (column
    // 3) is a city one for the second.
    for (const bool city : {false, true}) {
        SCOPED_TRACE(city ? "a city mouth" : "a tube mouth");
        heard.steps.clear();
        At<AssMouthBlock>(3, 1)->isCityAssMouth = city;
        engine::Ref<TestMarvadiAnim> soldier = SoldierAt(2, 1);
        ASSERT_TRUE(soldier);
        soldier->xI = soldier->yI = 0.0f;
        ASSERT_TRUE(Mouth(3)->TryConsumeObject(soldier.get()));
        for (int f = 0; f < 60 * 4 && (f == 0 || Carriers() > 0); ++f) Frames(1);
        ASSERT_EQ(Carriers(), 0) << "the ride is over";
        EXPECT_EQ(heard.steps, std::vector<bool>(5, city));
        // Out of the way of the next ride.
        if (soldier) soldier->gameObject().SetActive(false);
    }
}

TEST_F(TubeMouths, AUnitWalkingOutOfTheMouthIsNotSwallowed) {
    Tube();
    // Placed out of the mouth's reach, then stood in it.
    engine::Ref<TestMarvadiAnim> soldier = SoldierAt(0, 1);
    ASSERT_TRUE(soldier);
    AssMouthOrifice* in = Mouth(3);
    const engine::Vector3 q = in->transform().position() - in->Up();
    soldier->SetXY(q.x, q.y - 8.0f);
    soldier->xI = -60.0f;  // away from the tube, along the mouth's outward direction
    soldier->yI = 0.0f;
    EXPECT_FALSE(in->TryConsumeObject(soldier.get()));
    soldier->xI = 0.0f;
    EXPECT_TRUE(in->TryConsumeObject(soldier.get())) << "standing still it is";
}

TEST_F(TubeMouths, ASwallowUnderATakenIdMakesNoCarrier) {
    Tube();
    engine::Ref<TestMarvadiAnim> soldier = SoldierAt(0, 1);
    ASSERT_TRUE(soldier);
    // The soldier's own id is taken.
    const NID taken = Registry::GetNID(soldier->gameObject());
    Mouth(3)->ConsumeRPC(soldier.get(), taken);
    Frames(1);
    EXPECT_EQ(Carriers(), 0);
    EXPECT_TRUE(soldier->enabled());
    // A free id of this peer's own range is accepted.
    Mouth(3)->ConsumeRPC(soldier.get(), Registry::AllocatePlayerUniqueID());
    Frames(1);
    EXPECT_EQ(Carriers(), 1);
}

// Reach by kind around the point one unit inside the left mouth (its up is -x):
// a shot 10, plus 10 along a sideways mouth's axis; a satchel is a shot; a
// falling block 15; a grenade 8. One step further is out of reach.
TEST_F(TubeMouths, EachKindIsSwallowedWithinItsOwnReachOnly) {
    Tube();
    AssMouthOrifice* in = Mouth(3);
    ASSERT_NE(in, nullptr);
    const engine::Vector3 q = in->transform().position() - in->Up();
    int nextBlock = 11;
    const struct {
        const char* kind;  // a shot's template, "grenade" or "block"
        float rx, ry;
    } kinds[] = {{projectile_templates::kHeroBullet, 20.0f, 10.0f},
                 {projectile_templates::kSatchelPack, 20.0f, 10.0f},
                 {"block", 15.0f, 15.0f},
                 {"grenade", 8.0f, 8.0f}};
    for (const auto& k : kinds) {
        const struct {
            float dx, dy;
            bool swallowed;
        } at[] = {{-k.rx, 0.0f, true},
                  {-k.rx - 1.0f, 0.0f, false},
                  {0.0f, k.ry, true},
                  {0.0f, -k.ry - 1.0f, false}};
        for (const auto& a : at) {
            KavoxObject* o = nullptr;
            const float x = q.x + a.dx, y = q.y + a.dy;
            if (std::string(k.kind) == "grenade") {
                o = GrenadeAt(x, y, 0.0f, 0.0f);
            } else if (std::string(k.kind) == "block") {
                o = At<FallingBlock>(nextBlock, 1);
                if (o) o->SetXY(x, y);
                ++nextBlock;
            } else {
                o = ShotAt(k.kind, x, y);
            }
            ASSERT_NE(o, nullptr) << k.kind;
            o->xI = o->yI = 0.0f;
            EXPECT_EQ(in->TryConsumeObject(o), a.swallowed)
                << k.kind << " at " << a.dx << ", " << a.dy;
            // Forget the ask: each case starts afresh.
            Frames(1);
            for (auto* w : engine_.FindObjectsOfType<AssMouthTransportWrapper>())
                engine_.DestroyImmediate(w->gameObject());
        }
    }
}

TEST_F(TubeMouths, ARollingBlockIsNotSwallowedAndAStillOneIs) {
    Tube();
    AssMouthOrifice* in = Mouth(3);
    const engine::Vector3 q = in->transform().position() - in->Up();
    auto* block = At<FallingBlock>(12, 1);
    ASSERT_NE(block, nullptr);
    block->SetXY(q.x, q.y);
    block->rollingLeft = true;
    EXPECT_FALSE(in->TryConsumeObject(block));
    block->rollingLeft = false;
    EXPECT_TRUE(in->TryConsumeObject(block));
}

TEST_F(TubeMouths, AGrenadeRollingIntoTheMouthComesOutOfTheFarOneMovingOut) {
    Tube();
    AssMouthOrifice* out = Mouth(7);
    const engine::Vector3 p = Mouth(3)->transform().position();
    engine::Ref<Grenade> grenade = GrenadeAt(p.x - 20.0f, p.y, 60.0f, 0.0f);
    ASSERT_TRUE(grenade);
    bool carried = false;
    for (int i = 0; i < 60 * 3 && grenade; ++i) {
        Frames(1);
        carried = carried || Carriers() > 0;
        if (carried && Carriers() == 0) break;
    }
    ASSERT_TRUE(carried) << "the mouth swallows a grenade";
    ASSERT_TRUE(grenade) << "it comes out before its fuse ends";
    EXPECT_EQ(Carriers(), 0);
    EXPECT_GT(grenade->x, out->transform().position().x) << "out of the far mouth";
    EXPECT_GT(grenade->xI, 200.0f) << "thrown out along the far mouth's up";
}

// A block falling into a mouth that faces up rides to the mouth facing right
// and leaves the cell it fell from empty.
TEST_F(TubeMouths, AFallingBlockDroppedIntoAnUpwardMouthLeavesBySideways) {
    Level({"..F......", ".........", ".........", "..J......", "..JJJJ...", "SSSSSSSSS"});
    Frames(2);
    ASSERT_NE(At<AssMouthBlock>(2, 2), nullptr);
    AssMouthOrifice* top = Mouth2(2, 2);
    AssMouthOrifice* side = Mouth2(5, 1);
    ASSERT_TRUE(top && side);
    EXPECT_NEAR(top->Up().y, 1.0f, 1e-4f);
    EXPECT_NEAR(side->Up().x, 1.0f, 1e-4f);
    engine::Ref<FallingBlock> block = At<FallingBlock>(2, 5);
    ASSERT_TRUE(block);
    block->SetSpeed(0.0f, -10.0f);
    bool carried = false;
    for (int i = 0; i < 60 * 4; ++i) {
        Frames(1);
        carried = carried || Carriers() > 0;
        if (carried && Carriers() == 0) break;
    }
    ASSERT_TRUE(carried);
    ASSERT_TRUE(block);
    EXPECT_FALSE(block->destroyed);
    EXPECT_NE(Map::GetBlock(2, 5), block.get());
    EXPECT_GT(block->x, side->transform().position().x) << "out of the side mouth";
    EXPECT_GT(block->xI, 0.0f);
}

// What harms the mouth: a shot on its way out of the tube passes it; a bullet
// coming in is swallowed, a flame coming in hurts it.
TEST_F(TubeMouths, AShotLeavingPassesABulletIsSwallowedAFlameHurts) {
    Tube();
    AssMouthOrifice* in = Mouth(3);
    Seconds(0.5f);  // past the first moments in which a doodad shrugs off hits
    const engine::Vector3 q = in->transform().position() - in->Up();
    const int full = in->health;
    const struct {
        const char* kind;
        float xForce;  // the mouth's up is -x
        bool hurts, swallowed;
    } cases[] = {{projectile_templates::kHeroBullet, -300.0f, false, false},
                 {thrown_weapon_templates::kFlameBullet, -300.0f, false, false},
                 {projectile_templates::kHeroBullet, 300.0f, false, true},
                 {thrown_weapon_templates::kFlameBullet, 300.0f, true, false}};
    int health = full;
    for (const auto& k : cases) {
        // Only the hit below may reach the mouth: the shot's own tests of the
        // doodads it passes (at its muzzle and as it flies) meet a mouth that
        // is shrugging off hits.
        in->damageDelay = 1.0f;
        Projectile* shot = ShotAt(k.kind, q.x, q.y, k.xForce, 0.0f);
        ASSERT_NE(shot, nullptr);
        in->damageDelay = 0.0f;
        in->Damage(DamageObject(1, DamageType::Bullet, k.xForce, 0.0f, q.x, q.y, shot));
        EXPECT_EQ(in->health < health, k.hurts) << k.kind << " " << k.xForce;
        health = in->health;
        // Out of the mouth's own scan: a carrier now comes from the hit alone.
        shot->xI = shot->yI = 0.0f;
        shot->SetXY(q.x - 120.0f, q.y + 60.0f);
        in->damageDelay = 1.0f;
        Frames(1);
        EXPECT_EQ(Carriers() > 0, k.swallowed) << k.kind << " " << k.xForce;
        for (auto* w : engine_.FindObjectsOfType<AssMouthTransportWrapper>())
            engine_.DestroyImmediate(w->gameObject());
    }
    EXPECT_EQ(health, full - 1);
}

TEST_F(TubeMouths, ABlastKillsTheMouthAndItsCellCollapsesAndTheOtherWay) {
    Tube();
    Seconds(0.5f);
    engine::Ref<AssMouthOrifice> left = Mouth(3);
    engine::Ref<AssMouthOrifice> right = Mouth(7);
    ASSERT_TRUE(left && right);
    const engine::Vector3 p = left->transform().position();
    Map::DamageDoodads(left->health + 5, DamageType::Explosion, p.x, p.y, 0, 0, 4.0f, 0, nullptr);
    EXPECT_TRUE(left->isDead);
    Seconds(0.3f);
    EXPECT_TRUE(At<AssMouthBlock>(3, 1) == nullptr || At<AssMouthBlock>(3, 1)->destroyed)
        << "the mouth's cell collapses";
    // The chain goes off cell by cell and takes the far mouth with its cell.
    Seconds(2.0f);
    ASSERT_TRUE(right);
    EXPECT_TRUE(right->isDead) << "the far mouth dies with its cell";
    EXPECT_FALSE(right->gameObject().activeSelf());
}
