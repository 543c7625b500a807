#include "heroes/roster/hesparo.hpp"

#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"

void Hesparo::UseFire() {
    const float f = FacingSign();
    FireWeapon(x + 11.0f * f, y + 8.0f, 300.0f * f, 0.0f);
    fireDelay = 0.2f;
    PlayAttackSound();
    Map::DisturbWildLife(x, y, 80.0f, playerNum());
}

void Hesparo::FireWeapon(float x_, float y_, float xSpeed, float ySpeed) {
    const float f = FacingSign();
    EffectFeedback::Get().ShrapnelSpray(bulletShell.get(), x_ - 2.0f * f, y_ + 6.0f, 1.0f, 30.0f,
                                        1.0f, -80.0f * f, 170.0f);
    EffectFeedback::Get().MuzzleFlash(x_, y_, -25.0f, 0.01f * xSpeed, 0.01f * ySpeed, &transform());
    gunFrame = 3;
    SetGunSprite(3, 0);
    if (projectile) {
        // The spread: the outer pellets slower than the middle ones, between
        // about 75 below and 75 above the shot. The draws come from the hero's
        // own stream, so every peer fires the same five.
        struct Pellet {
            float xM, yBase, yRandom;
        };
        static constexpr Pellet kPellets[5] = {
            {0.83f, 40.0f, 35.0f},   {0.9f, 2.0f, 15.0f},    {0.9f, -2.0f, -15.0f},
            {0.85f, -40.0f, -35.0f}, {0.85f, -50.0f, 80.0f},
        };
        for (const Pellet& p : kPellets) {
            const float r = OwnRandomValue();
            ProjectileController::SpawnProjectileLocally(
                projectile->gameObject(), this, x_, y_, p.xM * xSpeed,
                ySpeed + p.yBase + p.yRandom * r, playerNum());
        }
    }
    TriggerVekFireEvent();
}

KAVOX_REGISTER(Hesparo) {}
