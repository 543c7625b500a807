// Doors and hatches: a blow opens a door toward the push and knocks whoever
// stands just behind it (never the one who struck), a knife opens it quietly,
// a push shuts it only from the side it opened to and not at once, and a shot
// hatch stops carrying units at once even when it survives.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../units/character_fixture.hpp"
#include "engine/physics/collider.hpp"
#include "net/registry.hpp"
#include "objects/door_doodad.hpp"
#include "objects/hatch_doodad.hpp"
#include "terrain/block_effects.hpp"

namespace {
using namespace units_test;

// Keeps the sound effects in the order they arrive and drops every other kind, so a test can match
// sounds[0] and sounds[1] to the first and second door it hit.
struct SoundLog : BlockEffectsSink {
    std::vector<BlockEffect> sounds;
    void Show(const BlockEffect& e) override {
        if (e.kind == BlockEffect::Kind::Sound) sounds.push_back(e);
    }
};

// A soldier that notes the blows it takes.
class Bystander : public TestMarvadiAnim {
    KAVOX_COMPONENT(Bystander, TestMarvadiAnim)

  public:
    struct Blow {
        int damage;
        DamageType type;
        float xI, yI;
    };
    std::vector<Blow> blows;
    // The blow is noted before the base class handles it, so it is on record whatever the base
    // then does with it. Direction, sender and hit point are passed on but not kept.
    void Damage(int damage, DamageType type, float xI_, float yI_, int direction,
                engine::Behaviour* sender, float hitX, float hitY) override {
        blows.push_back({damage, type, xI_, yI_});
        TestMarvadiAnim::Damage(damage, type, xI_, yI_, direction, sender, hitX, hitY);
    }
};
KAVOX_REGISTER(Bystander) {}

class Doors : public CharacterTest {
  protected:
    std::shared_ptr<SoundLog> log = std::make_shared<SoundLog>();
    void SetUp() override {
        FlatLevel(20, 8);
        // Made before any door, because the first test looks the opened door up in this list.
        Map::State().destroyableDoodads.Create();
        BlockEffects::Install(log);
    }
    void TearDown() override { BlockEffects::Install(nullptr); }
    template <class D>
    D& Make(float x, float y) {
        // The object gets its layer, place and collider before the door component is added, and
        // one frame runs before the test receives it. The engine owns the object, so a test that
        // reuses the same spot must destroy it first.
        auto& go = engine_.CreateObject("door");
        go.SetLayer(engine::LayerMask::NameToLayer("DirtyHippie"));
        go.transform().SetPosition({x, y, 5.0f});
        go.AddComponent<engine::BoxCollider>().SetSize({8.0f, 32.0f, 16.0f});
        auto& d = go.AddComponent<D>();
        Registry::RegisterDeterminsiticGameObject(go);
        Frames(1);
        return d;
    }
    // One point of damage with a push along x only: a positive xForce comes from the left, a
    // negative one from the right.
    static DamageObject Blow(DamageType type, float xForce, engine::Behaviour* from) {
        return DamageObject(1, type, xForce, 0, 0, 0, from);
    }
};

TEST_F(Doors, ABlowOpensTheDoorAndKnocksOnlyWhoStandsBehindIt) {
    struct Case {
        const char* what;
        float xForce;
        int side;  // where the door swings and the bystander stands
    } cases[] = {{"struck from the left", 50.0f, 1},
                 {"struck from the right", -50.0f, -1},
                 {"a blow without push counts as from the left", 0.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DoorDoodad& door = Make<DoorDoodad>(160.0f, 16.0f);
        // A soldier just behind the door.
        auto& soldierGo = engine_.CreateObject("soldier");
        soldierGo.transform().SetPosition({160.0f + 6.0f * c.side, kFloor, 0.0f});
        auto& soldier = soldierGo.AddComponent<Bystander>();
        soldier.SetPlayerNum(-1);
        // The soldier who kicks it open stands in the swing too.
        auto& kickerGo = engine_.CreateObject("kicker");
        // The kicker stands 3 from the door and the soldier 6, on the same side, so distance alone
        // can't explain why only the soldier is knocked.
        kickerGo.transform().SetPosition({160.0f + 3.0f * c.side, kFloor, 0.0f});
        auto& kicker = kickerGo.AddComponent<Bystander>();
        kicker.SetPlayerNum(-1);
        Frames(2);
        for (Bystander* u : {&soldier, &kicker}) {
            // Both the flag and the timer are cleared, so an empty list of blows can't be put down
            // to invulnerability.
            u->SetInvulnerable(false);
            u->SetInvulnerableTime(0.0f);
        }
        EXPECT_TRUE(door.Damage(Blow(DamageType::Melee, c.xForce, &kicker)));
        EXPECT_TRUE(door.opened);
        EXPECT_EQ(door.openedDirection, c.side);
        EXPECT_EQ(door.gameObject().layer(), engine::LayerMask::NameToLayer("Movetivate"));
        EXPECT_FALSE(Map::State().destroyableDoodads.Contains(&door));
        // Stops the test here on a wrong count, since the next lines read blows[0].
        ASSERT_EQ(soldier.blows.size(), 1u);
        EXPECT_EQ(soldier.blows[0].damage, 8);
        EXPECT_EQ(soldier.blows[0].type, DamageType::Knock);
        // The knock takes its sign from the swing and not its size from the blow: pushes of 50,
        // -50 and 0 give 100, -100 and 100.
        EXPECT_FLOAT_EQ(soldier.blows[0].xI, 100.0f * c.side);
        EXPECT_FLOAT_EQ(soldier.blows[0].yI, 27.0f);
        EXPECT_TRUE(kicker.blows.empty());
        // A second blow on the open door changes nothing.
        EXPECT_TRUE(door.Damage(Blow(DamageType::Melee, -c.xForce, &kicker)));
        // In the first case the second push is -50, which would swing a closed door to -1; the
        // open one stays at 1.
        EXPECT_EQ(door.openedDirection, c.side);
        engine_.DestroyImmediate(kickerGo);
        engine_.DestroyImmediate(soldierGo);
        engine_.DestroyImmediate(door.gameObject());
    }
}

TEST_F(Doors, AKnifeOpensItQuietlyAndABlowLoudly) {
    DoorDoodad& knifed = Make<DoorDoodad>(96.0f, 16.0f);
    knifed.Damage(Blow(DamageType::Knifed, 10.0f, nullptr));
    DoorDoodad& struck = Make<DoorDoodad>(224.0f, 16.0f);
    struck.Damage(Blow(DamageType::Melee, 10.0f, nullptr));
    // Exactly one sound for each door, the knifed one first.
    ASSERT_EQ(log->sounds.size(), 2u);
    EXPECT_EQ(log->sounds[0].name, DoorDoodad::kSounds);
    EXPECT_FLOAT_EQ(log->sounds[0].volume, 0.2f);
    EXPECT_FLOAT_EQ(log->sounds[1].volume, 0.77f);
}

TEST_F(Doors, APushShutsItOnlyFromTheSideItOpenedToAndNotAtOnce) {
    struct Case {
        const char* what;
        float wait, xForce;
        bool shut;
    } cases[] = {{"a push from the right, too soon", 0.05f, -1.0f, false},
                 {"a push from the left", 0.5f, 1.0f, false},
                 {"a push from the right, later", 0.5f, -1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DoorDoodad& door = Make<DoorDoodad>(160.0f, 16.0f);
        door.Damage(Blow(DamageType::Melee, 10.0f, nullptr));
        ASSERT_EQ(door.openedDirection, 1);
        // Seconds become frames at 60 a second. The added half rounds to the nearest, as the cast
        // cuts off: 0.05 gives 3.5 and so 3 frames, 0.5 gives 30.
        Frames(static_cast<int>(c.wait * 60.0f + 0.5f));
        door.Use(Blow(DamageType::Melee, c.xForce, nullptr));
        EXPECT_EQ(door.opened, !c.shut);
        if (c.shut) {
            // Shutting puts back the layer that Make gave the door.
            EXPECT_EQ(door.gameObject().layer(), engine::LayerMask::NameToLayer("DirtyHippie"));
        }
        engine_.DestroyImmediate(door.gameObject());
    }
}

TEST_F(Doors, AShotHatchStopsCarryingAtOnceEvenWhenItSurvives) {
    HatchDoodad& hatch = Make<HatchDoodad>(160.0f, 48.0f);
    auto& floor = engine_.CreateObject("hatch floor");
    hatch.platformColliders = &floor;
    // The shot below deals 1, so the hatch survives it.
    hatch.health = 10;
    Frames(30);
    hatch.Damage(DamageObject(1, DamageType::Bullet, 0, 0, 160, 48, nullptr));
    EXPECT_FALSE(hatch.isDead);
    EXPECT_FALSE(hatch.opened);
    EXPECT_FALSE(floor.activeSelf());
    // A knife opens it, and nothing shuts it again.
    floor.SetActive(true);
    hatch.Damage(Blow(DamageType::Knifed, 0.0f, nullptr));
    EXPECT_TRUE(hatch.opened);
    // The floor was switched on again before the knife, so this result is not left over from the
    // shot.
    EXPECT_FALSE(floor.activeSelf());
    Frames(30);
    // The same push after the same 30 frames shuts a door that opened to the right.
    hatch.Use(Blow(DamageType::Melee, -1.0f, nullptr));
    EXPECT_TRUE(hatch.opened);
}

}  // namespace
