// Stun, blindness, dance and freeze: their timers, their stars and the frozen
// look; the oily look; and the gib look of a unit already torn apart.

#include <gtest/gtest.h>

#include "character_fixture.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "rules/game_mode_controller.hpp"

namespace {

using units_test::CharacterTest;

// Puts one hero with a body sprite and a gun sprite on a flat level, draws into a recording
// backend, and checks what each status does to timers, materials and recorded draws. A test calls
// a status method on the unit, steps frames where time matters, then reads the unit's fields, the
// renderers' shared materials or the backend's last draws. Tests of timers alone call the unit
// directly and run no frames. The game mode is global state, so it is put back after each test.
class StatusLooks : public CharacterTest {
  protected:
    TestMarvadiAnim* unit_ = nullptr;
    engine::SpriteSM* sprite_ = nullptr;
    engine::SpriteSM* gun_ = nullptr;
    engine::NullBackend* backend_ = nullptr;
    void SetUp() override {
        // The renderer comes first because the look helper below creates its textures through it.
        // It owns the backend, so backend_ only borrows it and is valid as long as the engine
        // keeps the service.
        auto& renderer = engine_.AddService(
            std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));
        backend_ = &renderer.BackendAs<engine::NullBackend>();
        auto& cam = engine_.CreateObject("Camera");
        cam.transform().SetPosition({100.0f, 20.0f, -10.0f});
        cam.AddComponent<engine::Camera>().SetOrthographicSize(90.0f);
        FlatLevel(20, 6);
        auto ch = units_test::MakeHero(engine_, 100.0f, units_test::kFloor);
        unit_ = ch.unit;
        // A body of 32 x 32 cells and a gun of 24 x 16 ones, each on its own sheet.
        auto look = [&](const char* name, int w, int h) {
            auto m = std::make_shared<engine::Material>(engine::ShaderKind::UnlitTexture, name);
            m->SetMainTexture(&renderer.CreateTexture(engine::Image(w, h), name));
            return m;
        };
        sprite_ = &unit_->gameObject().CreateChild("Sprite").AddComponent<engine::SpriteSM>();
        // The sheet is 384 pixels high, which makes 12 rows of 32, so the frozen cells expected at
        // y = 32 * 11 = 352 still lie on it.
        sprite_->Setup(32, 32, {0, 32}, {32, 32}, look("body", 128, 384));
        gun_ = &unit_->gameObject().CreateChild("Gun").AddComponent<engine::SpriteSM>();
        gun_->Setup(24, 16, {0, 16}, {24, 16}, look("gun", 96, 64));
        unit_->gunSprite = gun_;
        // These repeat the cell size given to the gun's Setup. The frozen and oily tests expect
        // the gun's _SpriteSize to be 24 x 16, not the body's 32 x 32.
        unit_->gunSpritePixelWidth = 24;
        unit_->gunSpritePixelHeight = 16;
    }
    void TearDown() override { GameModeController::SetGameMode(GameMode::Campaign); }
    // The recorded draw of the body's sheet in the last frame.
    const engine::RecordedDraw* BodyDraw() const {
        for (const auto& d : backend_->draws())
            if (d.textureName == "body") return &d;
        return nullptr;
    }
};

// A renderer's material: its shader's name, its picture's name and its own name.
struct Look {
    std::string shader, texture, name;
    bool operator==(const Look&) const = default;
};
// Needs a renderer that has a material, as it is dereferenced unchecked; only a missing picture is
// allowed for, and gives an empty name.
Look LookOf(const engine::RenderComponent& r) {
    const engine::Material& m = *r.sharedMaterial();
    return {std::string(engine::ShaderName(m.shader())),
            m.mainTexture() ? m.mainTexture()->name : "", m.name()};
}

TEST_F(StatusLooks, BlindnessLastsItsTimeExceptForDeathmatchHeroes) {
    unit_->Blind(2.0f);
    EXPECT_FLOAT_EQ(unit_->stunTime, 2.0f);
    GameModeController::SetGameMode(GameMode::DeathMatch);
    unit_->Blind(2.0f);
    // The same call as in the campaign now leaves 0.6 over the earlier 2.0, so a new blindness
    // replaces the running timer even when it is shorter.
    EXPECT_FLOAT_EQ(unit_->stunTime, 0.6f);
    unit_->Blind();
    EXPECT_FLOAT_EQ(unit_->stunTime, 3.0f) << "the plain blindness is never shortened";
    EXPECT_GE(unit_->stunVocalDelay, 0.2f);
    EXPECT_LE(unit_->stunVocalDelay, 0.7f);
}

TEST_F(StatusLooks, AStunShowsAStarEveryHalfSecondAndADanceNone) {
    // A value no fresh stun would leave, so the check below proves that Stun resets the counter.
    unit_->blindCounter = -3.0f;
    unit_->Stun(1.0f);
    EXPECT_FLOAT_EQ(unit_->blindCounter, 0.0f) << "the first star comes 0.1 s later";
    // The frame time is set by hand and the star step called directly. The counter goes 0.05,
    // 0.10, then 0.15, which is past 0.1: a star comes and 0.5 is taken off, leaving -0.35.
    // Subtracting keeps the 0.05 overshoot, so the stars do not drift later.
    unit_->t = 0.05f;
    unit_->RunBlindStars();
    unit_->RunBlindStars();
    EXPECT_FLOAT_EQ(unit_->blindCounter, 0.1f) << "not past 0.1 yet";
    unit_->RunBlindStars();
    EXPECT_NEAR(unit_->blindCounter, -0.35f, 1e-5f) << "a star, and the next one 0.5 s on";

    unit_->Dance(1.0f);
    EXPECT_FLOAT_EQ(unit_->dancingTime, 1.0f);
    EXPECT_FLOAT_EQ(unit_->stunTime, 1.0f);
    const float before = unit_->blindCounter;
    // The stun timer is running here too, so it is the dance that holds the counter still.
    unit_->RunBlindStars();
    EXPECT_FLOAT_EQ(unit_->blindCounter, before);
}

TEST_F(StatusLooks, FreezingDrawsBodyAndGunThroughTheFrozenShaderAsTheIceThickens) {
    const std::string frozen = "Unlit/Depth Cutout With Image - Frozen";
    unit_->Freeze(3.0f);
    EXPECT_TRUE(unit_->IsIncapacitated());
    EXPECT_EQ(sprite_->lowerLeftPixel().y, 32.0f * 11) << "the frozen cells";
    ASSERT_EQ(LookOf(*sprite_).shader, frozen);
    EXPECT_EQ(LookOf(*sprite_).texture, "body");
    ASSERT_EQ(LookOf(*gun_).shader, frozen);
    EXPECT_EQ(LookOf(*gun_).texture, "gun");
    // These references are to the materials the freeze put on. Once UnFreeze swaps them out they
    // no longer show what is drawn, so later checks ask the renderer again.
    const engine::Material& body = *sprite_->sharedMaterial();
    const engine::Material& gun = *gun_->sharedMaterial();
    EXPECT_EQ(body.GetVector("_SpriteSize"), (engine::Vector4{32.0f, 32.0f, 0.0f, 0.0f}));
    EXPECT_EQ(gun.GetVector("_SpriteSize"), (engine::Vector4{24.0f, 16.0f, 0.0f, 0.0f}));
    const engine::Color ice{0.094f, 0.388f, 0.718f, 1.0f};
    EXPECT_EQ(body.GetColor("_FrozenCol"), ice);
    EXPECT_EQ(gun.GetColor("_FrozenCol"), ice);
    EXPECT_FLOAT_EQ(body.GetFloat("_Frozen"), 0.0f);

    // Three quarters a second: a quarter after 20 frames, the gun alike, and
    // the body drawn through the frozen program with those values.
    Frames(20);
    // 20 frames at 60 a second are a third of a second, and 0.75 * 1/3 = 0.25.
    EXPECT_NEAR(body.GetFloat("_Frozen"), 0.25f, 1e-4f);
    EXPECT_NEAR(gun.GetFloat("_Frozen"), 0.25f, 1e-4f);
    const engine::RecordedDraw* d = BodyDraw();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->shader, engine::ShaderKind::FrozenCutout);
    EXPECT_NEAR(d->coat, 0.25f, 1e-4f);
    EXPECT_EQ(d->spriteSize, (engine::Vector4{32.0f, 32.0f, 0.0f, 0.0f}));
    EXPECT_EQ(d->coatColor, ice);
    // Full after a second and a third, and no further.
    Frames(80);
    // After 100 frames the unclamped value would be 0.75 * 100/60 = 1.25, so exactly 1 shows the
    // limit. The 3 s freeze has not yet run out.
    EXPECT_FLOAT_EQ(body.GetFloat("_Frozen"), 1.0f);
    EXPECT_FLOAT_EQ(gun.GetFloat("_Frozen"), 1.0f);

    // A second freeze changes only the timer: the ice stays as thick.
    unit_->Freeze(0.5f);
    // About 1.3 s were left, so the new time replaces the old one; the longer is not kept.
    EXPECT_FLOAT_EQ(unit_->frozenTime, 0.5f);
    EXPECT_FLOAT_EQ(sprite_->sharedMaterial()->GetFloat("_Frozen"), 1.0f);

    // Thawed, both take their own materials back; a later freeze starts the
    // ice from nothing again.
    unit_->UnFreeze();
    EXPECT_FLOAT_EQ(unit_->frozenTime, 0.0f);
    EXPECT_EQ(LookOf(*sprite_), (Look{"Unlit/Texture", "body", "body"}));
    EXPECT_EQ(LookOf(*gun_), (Look{"Unlit/Texture", "gun", "gun"}));
    // The backend still holds the draws of the last frame, made while frozen, so one more must run
    // before the draw can show the thaw.
    Frames(1);
    ASSERT_NE(BodyDraw(), nullptr);
    EXPECT_EQ(BodyDraw()->shader, engine::ShaderKind::UnlitTexture);
    unit_->Freeze(1.0f);
    EXPECT_FLOAT_EQ(sprite_->sharedMaterial()->GetFloat("_Frozen"), 0.0f);
}

TEST_F(StatusLooks, AUnitThatMayNotThawStaysIceAndOneThatMayThawsIntoItsOwnLook) {
    unit_->canUnFreeze = false;
    unit_->Freeze(0.2f);
    // 30 frames are 0.5 s, well past the 0.2 s freeze, so only the flag can be keeping the unit
    // frozen.
    Frames(30);
    EXPECT_GT(unit_->frozenTime, 0.0f);
    EXPECT_EQ(engine::ShaderName(sprite_->sharedMaterial()->shader()),
              "Unlit/Depth Cutout With Image - Frozen");
    unit_->canUnFreeze = true;
    Frames(20);
    EXPECT_FLOAT_EQ(unit_->frozenTime, 0.0f);
    EXPECT_EQ(LookOf(*sprite_), (Look{"Unlit/Texture", "body", "body"}));
    EXPECT_EQ(LookOf(*gun_), (Look{"Unlit/Texture", "gun", "gun"}));
}

TEST_F(StatusLooks, OilCoatsBodyAndGunThroughTheOilyShaderUntilItHasWornOff) {
    // Each landing adds 0.01, so 30 of them give 0.3, compared with a tolerance because the sum is
    // built up in floats.
    for (int i = 0; i < 30; ++i) unit_->LandInOil();
    const std::string oily = "Unlit/Depth Cutout With Image - Oily";
    ASSERT_EQ(LookOf(*sprite_).shader, oily);
    EXPECT_EQ(LookOf(*sprite_).texture, "body");
    ASSERT_EQ(LookOf(*gun_).shader, oily);
    EXPECT_EQ(LookOf(*gun_).texture, "gun");
    const engine::Material& body = *sprite_->sharedMaterial();
    const engine::Material& gun = *gun_->sharedMaterial();
    EXPECT_NEAR(body.GetFloat("_Oily"), 0.3f, 1e-5f);
    EXPECT_NEAR(gun.GetFloat("_Oily"), 0.3f, 1e-5f);
    EXPECT_EQ(body.GetVector("_SpriteSize"), (engine::Vector4{32.0f, 32.0f, 0.0f, 0.0f}));
    EXPECT_EQ(gun.GetVector("_SpriteSize"), (engine::Vector4{24.0f, 16.0f, 0.0f, 0.0f}));
    // The coat follows the level as it wears off, a second a second.
    Frames(12);
    // 12 frames take off about 0.2 of the 0.3, so some oil must remain; with none left, the
    // materials read next would already have been swapped back.
    ASSERT_TRUE(unit_->isInOil);
    EXPECT_NEAR(body.GetFloat("_Oily"), unit_->oilLevel, 1e-6f);
    EXPECT_NEAR(gun.GetFloat("_Oily"), unit_->oilLevel, 1e-6f);
    EXPECT_LT(unit_->oilLevel, 0.3f);
    const engine::RecordedDraw* d = BodyDraw();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->shader, engine::ShaderKind::OilyCutout);
    EXPECT_GT(d->coat, 0.0f);
    EXPECT_LT(d->coat, 0.3f);
    EXPECT_EQ(d->spriteSize, (engine::Vector4{32.0f, 32.0f, 0.0f, 0.0f}));
    // More oil on the same coat: the same materials, thicker.
    const float level = unit_->oilLevel;
    unit_->LandInOil();
    EXPECT_NEAR(body.GetFloat("_Oily"), level + 0.01f, 1e-5f);
    // Read afresh from the renderer, unlike the line before: both agreeing shows that the coat's
    // material was kept and not replaced by a new one.
    EXPECT_NEAR(sprite_->sharedMaterial()->GetFloat("_Oily"), level + 0.01f, 1e-5f);
    // About 0.11 of oil is left and 30 frames wear off up to 0.5, so the coat is gone with time to
    // spare.
    Frames(30);
    EXPECT_FALSE(unit_->isInOil);
    EXPECT_EQ(LookOf(*sprite_), (Look{"Unlit/Texture", "body", "body"}));
    EXPECT_EQ(LookOf(*gun_), (Look{"Unlit/Texture", "gun", "gun"}));
    Frames(1);
    ASSERT_NE(BodyDraw(), nullptr);
    EXPECT_EQ(BodyDraw()->shader, engine::ShaderKind::UnlitTexture);
}

TEST_F(StatusLooks, AUnitAlreadyTornApartMakesNoGibsAndAPlasmaChargeOnlyWithCharge) {
    unit_->destroyed = true;
    unit_->frozenTime = 0.0f;
    unit_->CreateGibEffects(DamageType::Crush, 0.0f, 0.0f);  // nothing, and no crash
    float xi = 0.0f, yi = 0.0f;
    // Without charge the call returns false and leaves yi as it was; with charge it writes 100
    // into it.
    EXPECT_FALSE(unit_->CheckPlasmaDeath(xi, yi));
    EXPECT_FLOAT_EQ(yi, 0.0f);
    unit_->plasmaDamage = 3;
    EXPECT_TRUE(unit_->CheckPlasmaDeath(xi, yi));
    EXPECT_FLOAT_EQ(yi, 100.0f);
}

TEST_F(StatusLooks, AKnifeClimbWithNoWallClipsPlaysNothing) {
    unit_->soundHolderFootSteps = &unit_->gameObject().AddComponent<SoundHolderFootstep>();
    unit_->PlayKnifeClimbSound();  // an empty list: no clip chosen modulo zero
    // The count goes up even though there was no clip to play.
    EXPECT_EQ(unit_->knifeSoundCount, 1);
}

}  // namespace
