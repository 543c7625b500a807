/*
 * Moves one drop of blood under gravity and, at each splat interval, either marks the wall behind
 * it or ends the drop.
 */
#include "effects/blood/background_blood_spray.hpp"

#include "core/random/effects_random.hpp"
#include "effects/effects_controller.hpp"
#include "map/map.hpp"

KAVOX_REGISTER(BackgroundBloodSpray) {}

void BackgroundBloodSpray::Setup(float x_, float y_, float xI_, float yI_) {
    x = x_;
    y = y_;
    xI = xI_;
    yI = yI_;
    // With a random value from 0 to 1 this leaves 30 to 100 percent of the life, 0.27 to 0.9
    // seconds by default, so drops made together end apart.
    life *= EffectsRandom::value() * 0.7f + 0.3f;
}

void BackgroundBloodSpray::Update() {
    const float dt = engine::Time::deltaTime();
    splatCounter += dt;
    // The counter starts at zero, so the first splat comes in the first frame that takes any time.
    if (splatCounter > 0.0f) {
        splatCounter -= splatRate;
        // Blocks are 16 wide and centred on multiples of 16: x = 23 gives column 1, x = 24 column
        // 2.
        const int c = static_cast<int>((x + 8.0f) / 16.0f),
                  r = static_cast<int>((y + 8.0f) / 16.0f);
        const bool inside = x >= 0.0f && y >= 0.0f && c < Map::Width() && r < Map::Height();
        if (inside && !Map::IsOverGround(x, y, 0.01f, true) && Map::IsBackgroundBlock(c, r)) {
            if (EffectsController* ec = EffectsController::instance())
                ec->CreateBackgroundBloodSplat(x, y);
        } else {
            // The subtraction below takes this under zero, so the drop goes in this same frame.
            life = 0.0f;
        }
    }
    x += xI * dt;
    y += yI * dt;
    yI += gravity * dt;
    life -= dt;
    if (life < 0.0f) gameObject().engine().Destroy(gameObject());
}
