// Rukhan's special: half a second of dash at a fixed height, invulnerable,
// turning shots, cutting what is in front and running every unit met through
// on the blade; at its end the carried units are thrown off tumbling and he
// springs up in a flip.

#include "feedback/camera_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "heroes/roster/rukhan.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "objects/zip_line.hpp"
#include "players/hero_controller.hpp"
#include "units/object_queries.hpp"
#include "units/unit_searches.hpp"

namespace {
constexpr float kDashTime = 0.5f;
constexpr float kDashSpeed = 240.0f;
// The shortest time from one dash's start to the next.
constexpr float kDashCooldown = 0.55f;
constexpr float kDashHitStep = 0.0333f;
}  // namespace

void Rukhan::AnimateSpecial() {
    UseSpecial();
}

void Rukhan::UseSpecial() {
    if (SpecialAmmo() > 0 && Now() - specialAttackStartTime > kDashCooldown) {
        ClearCurrentAttackVariables();
        StopAirDashing();
        if (ZipLine* line = attachedToZipline.get()) line->DetachUnit(this);
        PlaySpecialAttackSound(0.7f);
        SetSpecialAmmo(SpecialAmmo() - 1);
        usingSpecial = false;
        specialAttackDashTime = kDashTime;
        specialAttackStartTime = Now();
        specialAttackDashHeight = y;
        ChangeFrame();
        return;
    }
    HeroController::FlashSpecialAmmo(playerNum());
    ActivateGun();
    usingSpecial = false;
}

void Rukhan::RunMovement() {
    if (health < 1) xIAttackExtra = 0.0f;
    if (DashRunning()) {
        const float f = FacingSign();
        // The protection outlasts the dash by 0.3 s.
        SetInvulnerable(true);
        SetInvulnerableTime(0.3f);
        specialAttackDashTime -= t;
        yI = 0.0f;
        xI = f * kDashSpeed;
        y = specialAttackDashHeight;
        MapProjectileQueries::DeflectProjectiles(this, playerNum(), 16.0f, x + f * 6.0f, y + 6.0f,
                                                 f * 200.0f, true);
        specialAttackDashCounter += t;
        if (specialAttackDashCounter > 0.0f) {
            specialAttackDashCounter -= kDashHitStep;
            Map::DamageDoodads(3, DamageType::Knifed, x + f * 4.0f, y, 0.0f, 0.0f, 6.0f,
                               playerNum(), nullptr);
            // The ground is cut where the owner sees it; the others hear of it.
            if (IsMine())
                MapController::DamageGround(this, 3, DamageType::Melee, 8.0f, x + f * 16.0f,
                                            y + 7.0f, {}, false);
            std::vector<Unit*> onBlade = Present(impaledWithSpecialUnits);
            if (Unit* caught = MapUnitSearches::GetFirstUnit(
                    this, playerNum(), 16.0f, x + f * 24.0f, y + 4.0f, false, true, onBlade)) {
                impaledWithSpecialUnits.emplace_back(caught);
                const float dir = xI > 0.0f ? 1.0f : (xI < 0.0f ? -1.0f : 0.0f);
                caught->Impale(&transform(), {dir, 0.0f, 0.0f}, 0, xI, yI, f * 8.0f, 0.0f);
            }
            CreateFaderTrailInstance();
        }
        if (specialAttackDashTime <= 0.0f) EndDash();
        Map::HurtWildLife(x + f * 13.0f, y + 5.0f, 16.0f);
    }
    ThrowingKnifeVek::RunMovement();
}

void Rukhan::EndDash() {
    SetGunSprite(0, 0);
    SetActionState(ActionState::Jumping);
    if (!impaledWithSpecialUnits.empty()) {
        CameraFeedback::Get().Shake(0.6f);
        if (soundHolder) PlayAt(soundHolder->special2Sounds, sliceVolume * 2.0f);
    }
    // The last caught comes off first.
    while (!impaledWithSpecialUnits.empty()) {
        Unit* u = impaledWithSpecialUnits.back().get();
        impaledWithSpecialUnits.pop_back();
        if (!u) continue;
        u->Unimpale(5, DamageType::Melee, 0.0f, 250.0f + 250.0f * OwnRandomValue(), this);
        u->Knock(DamageType::Normal, -100.0f + 200.0f * OwnRandomValue() + xI / 10.0f,
                 5000.0f + 5000.0f * OwnRandomValue(), true);
        u->yI += 150.0f * OwnRandomValue();
    }
    // Up in a flip, with no speed sideways.
    yI = jumpForce();
    xI = 0.0f;
    chimneyFlipFrames = 11;
    chimneyFlipDirection = 0;
    chimneyFlip = true;
    AnimateChimneyFlip();
    ChangeFrame();
}

void Rukhan::AnimateDash() {
    ActivateGun();
    SetActionState(ActionState::Jumping);
    SetLowerLeftPixel(static_cast<float>(spritePixelWidth * (23 + frame() % 2)), 32.0f);
}
