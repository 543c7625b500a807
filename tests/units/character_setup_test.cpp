#include <gtest/gtest.h>

#include "character_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "objects/parachute.hpp"
#include "units/remote_controls.hpp"
#include "units/unit_components.hpp"
#include "units/unit_world.hpp"

namespace {
using namespace units_test;

class CountingHud : public UnitWorld {
  public:
    int hudUpdates = 0, lastHudAmmo = -1;
    void SetSpecialAmmo(int, int ammo) override {
        ++hudUpdates;
        lastHudAmmo = ammo;
    }
};

class ToyCar : public TestMarvadiAnim, public ExplosiveRemote {
    KAVOX_COMPONENT(ToyCar, TestMarvadiAnim)

  public:
    int explosions = 0;
    void Explode() override { ++explosions; }
};

}  // namespace

KAVOX_REGISTER(ToyCar) {}

TEST_F(CharacterTest, SpecialAmmoIsWrittenOnlyByTheOwnerAndTheHudHearsEveryChange) {
    FlatLevel(16, 8);
    auto hud = std::make_shared<CountingHud>();
    UnitWorld::Install(hud);
    auto hero = MakeHero(engine_, 64.0f, kFloor);
    Frames(2);
    EXPECT_EQ(hero.unit->SpecialAmmo(), 3);  // levels start heroes with full specials

    hud->hudUpdates = 0;
    hero.unit->AddSpecialAmmo();  // full already: unchanged, HUD still refreshed
    EXPECT_EQ(hero.unit->SpecialAmmo(), 3);
    EXPECT_EQ(hud->hudUpdates, 1);
    hero.unit->SetSpecialAmmo(1);
    hero.unit->AddSpecialAmmo();
    EXPECT_EQ(hero.unit->SpecialAmmo(), 2);
    EXPECT_FALSE(hero.unit->IsAmmoFull());

    auto other = MakeHero(engine_, 96.0f, kFloor);
    other.unit->SetOwner(PID(std::uint8_t{6}));
    other.unit->SetSpecialAmmo(1);
    EXPECT_EQ(other.unit->SpecialAmmo(), 0);  // not ours: the owner's count arrives by call
    other.unit->SetSpecialAmmoRPC(2);
    EXPECT_EQ(other.unit->SpecialAmmo(), 2);
    EXPECT_EQ(hud->lastHudAmmo, 2);
    UnitWorld::Install(nullptr);
}

TEST_F(CharacterTest, SetUpEntryCallsKeepTheirRules) {
    FlatLevel(16, 8);
    auto hero = MakeHero(engine_, -9.0f, 4.0f);
    // Before its first frame: a frame time of 0.1 s and 2 s of quicksand choke.
    EXPECT_FLOAT_EQ(hero.unit->t, 0.1f);
    EXPECT_FLOAT_EQ(hero.unit->lastT, 0.1f);
    EXPECT_FLOAT_EQ(hero.unit->quicksandChokeCounter, 2.0f);
    Frames(1);
    EXPECT_EQ(hero.unit->lastCollumn, 0);  // truncated toward zero, not -1
    auto& u = *hero.unit;

    u.SetJumpForce(260.0f);
    u.attackJumpForce = 400.0f;
    u.UseAttackJumpForceForSeconds(0.5f);
    u.attackJumpForce = 500.0f;
    u.UseAttackJumpForceForSeconds(0.5f);
    EXPECT_EQ(u.oldJumpForce, 260.0f);  // the first call's force is kept
    EXPECT_EQ(u.jumpForce(), 500.0f);
    Frames(35);
    EXPECT_EQ(u.jumpForce(), 260.0f);  // restored when the time ran out
    EXPECT_EQ(u.attackJumpForceSecondsRemaining, -1.0f);

    u.TempInvulnerability(0.0f);
    EXPECT_FLOAT_EQ(u.invulnerableTime(), 1.2f * u.t);

    u.StartDucking();
    u.StartHanging();
    EXPECT_NE(u.actionState(), ActionState::Hanging);  // a ducking unit cannot hang
    u.StopDucking();
    u.down = false;
    u.StopDucking();
    u.StartHanging();
    EXPECT_EQ(u.actionState(), ActionState::Hanging);
    u.StartDucking();
    EXPECT_EQ(u.actionState(), ActionState::Jumping);
}

// Starting to cling: a held jump with the anticipation becomes a climb, and an
// open parachute closes; without the anticipation the jump stays a jump.
TEST_F(CharacterTest, ClingingClimbsWhenAnticipatedAndClosesTheParachute) {
    FlatLevel(16, 8);
    auto hero = MakeHero(engine_, 64.0f, 60.0f);
    auto& canopy = engine_.CreateObject("parachute");
    hero.unit->parachute = &canopy;
    Frames(1);
    auto& u = *hero.unit;
    u.buttonJump = true;
    u.SetWallDrag(true);
    EXPECT_FALSE(u.wallClimbing);
    u.SetWallDrag(false);

    u.SetIsParachuteActive(true);
    u.wallClimbAnticipation = true;
    u.SetWallDrag(true);
    EXPECT_TRUE(u.WallDrag());
    EXPECT_TRUE(u.wallClimbing);
    EXPECT_FLOAT_EQ(u.lastKnifeClimbStabY, u.y + u.knifeClimbStabHeight);
    EXPECT_FALSE(u.IsParachuteActive());
    EXPECT_FALSE(canopy.activeSelf());
}

TEST_F(CharacterTest, HeroSteersItsRemoteCarAndBlowsItUpWithFire) {
    FlatLevel(24, 8);
    auto hero = MakeHero(engine_, 64.0f, kFloor);
    auto& cgo = engine_.CreateObject("car");
    cgo.transform().SetPosition({160.0f, kFloor, 0.0f});
    auto& car = cgo.AddComponent<ToyCar>();
    hero.unit->remoteCar = engine::Ref<TestMarvadiAnim>(&car);

    UnitButtons b;
    b.right = true;
    hero.input->Set(b);
    Frames(20);
    EXPECT_NEAR(hero.unit->x, 64.0f, 0.01f);  // the hero stands still
    EXPECT_TRUE(car.right);
    EXPECT_EQ(car.explosions, 0);

    b.fire = true;
    hero.input->Set(b);
    Frames(1);
    EXPECT_EQ(car.explosions, 1);
    EXPECT_FALSE(hero.unit->remoteCar);
    EXPECT_FALSE(hero.unit->fire);  // the detonating press fires nothing
    EXPECT_GT(hero.unit->canFireDelay, 0.0f);
}

TEST_F(CharacterTest, TheBodySpriteIsTheFirstThatIsNoGunCanopyOrHaloAndComesOnceAdded) {
    FlatLevel(16, 8);
    auto hero = MakeHero(engine_, 64.0f, kFloor);
    engine::GameObject& go = hero.unit->gameObject();
    // No picture yet (a run without art): none, asked again each time.
    EXPECT_EQ(hero.unit->Sprite(), nullptr);

    auto& gun = go.CreateChild("Gun").AddComponent<engine::SpriteSM>();
    hero.unit->gunSprite = &gun;
    engine::GameObject& canopy = go.CreateChild("Parachute");
    canopy.AddComponent<engine::SpriteSM>();
    canopy.AddComponent<Parachute>();
    engine::GameObject& halo = go.CreateChild("Halo");
    halo.AddComponent<VekHalo>();
    halo.AddComponent<engine::SpriteSM>();
    EXPECT_EQ(hero.unit->Sprite(), nullptr) << "a gun, a canopy and a halo are no body";

    // The body under an inactive child of a child is found all the same.
    engine::GameObject& holder = go.CreateChild("Holder");
    engine::GameObject& inner = holder.CreateChild("Body");
    inner.SetActive(false);
    auto& body = inner.AddComponent<engine::SpriteSM>();
    body.Setup(24.0f, 40.0f, {0.0f, 40.0f}, {24.0f, 40.0f}, nullptr);
    go.CreateChild("Later").AddComponent<engine::SpriteSM>();
    ASSERT_NE(hero.unit->Sprite(), nullptr);
    EXPECT_EQ(hero.unit->Sprite()->gameObject().name(), "Body");
    EXPECT_EQ(hero.unit->spritePixelWidth, 24);
    EXPECT_EQ(hero.unit->spritePixelHeight, 40);
}
