/*
 * Carries loose pieces from waking to death, then returns them to the pool or destroys them.
 * WakeStep restores the sprite's look and the seeded stream; Launch sets position, speed, life and
 * shrink rates; Step then applies forces, looks, movement and life, in that order. `t` is set once
 * per running Step and shared by these stages, and BloodyShrapnel reads it afterwards. Leaving the
 * view or sitting inside a wall only sets `life` below zero, and RunLife then calls Death in the
 * same step.
 */
#include "projectiles/shrapnel.hpp"

#include <algorithm>
#include <cmath>

#include "core/maths/math.hpp"
#include "core/random/effects_random.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/layers.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/shrapnel_manager.hpp"
#include "terrain/quicksand_controller.hpp"
#include "terrain/theme_templates.hpp"

// The shell a gun throws out at each shot: each peer makes its own.
KAVOX_PROJECTILE(
    projectile_templates::kBulletShell, projectile_registry::Spawn::Local,
    [](engine::Engine& e, const char* name) {
        e.RegisterTemplate(name, [](engine::GameObject& go) {
            auto& shell = go.AddComponent<Shrapnel>();
            shell.size = 2.0f;
            // Life comes to between 0.6 * 2 and 0.6 * 3, so 1.2 to 1.8 s.
            shell.lifeM = 0.6f;
            shell.bounceM = 0.5f;
            shell.RandomizeSeed = true;
            go.transform().SetLocalScale({0.4f, 0.25f, 1.0f});
            theme_templates::AddSprite(go, {"effects", "bullet", {1.0f, 0.8f, 0.3f, 1.0f}});
        });
    });

KAVOX_REGISTER(Shrapnel) {
    // Launch is overloaded, so the cast picks the four-argument one.
    t.Method("Launch",
             static_cast<void (Shrapnel::*)(float, float, float, float)>(&Shrapnel::Launch));
    t.Method("Death", &Shrapnel::Death);
}
KAVOX_REGISTER(BloodyShrapnel) {}
KAVOX_REGISTER(Plume) {}

using Effects::IPoolableEffectExtensions;

namespace {
// Zero counts as positive, so a piece launched straight up still gets a spin direction.
int SignOf(float v) {
    return v < 0.0f ? -1 : 1;
}
}  // namespace

// Draws from the shared effects stream, not the piece's own `random`, so a fixed `seed` repeats
// the life and starting angle but not the spin, sway or depth.
float Shrapnel::UnseededValue() const {
    return EffectsRandom::value();
}

// ---- life cycle ----

void Shrapnel::Awake() {
    WakeStep();
}

void Shrapnel::WakeStep() {
    _curRandomOnBounce = xI_randomOnBounce;
    curGravity = gravityM;
    sprite = GetComponent<engine::SpriteSM>();
    if (sprite) {
        // Cached on the first wake only: a reused piece has been shrunk or tinted by then, and
        // would pass that off as its original look.
        if (!_spriteValuesCached) {
            _originalSpriteColor = sprite->color();
            _originalSpriteWidth = sprite->width();
            _originalSpriteHeight = sprite->height();
            _originalSpriteDimY = sprite->pixelDimensions().y;
            _spriteValuesCached = true;
        }
        sprite->SetColor(_originalSpriteColor);
        sprite->SetSize(_originalSpriteWidth, _originalSpriteHeight);
        spritePixelHeight = static_cast<int>(_originalSpriteDimY);
    }
    if (RandomizeSeed) seed = EffectsRandom::Range(0, 999999999);
    // Each wake starts the stream again from `seed`, so without `RandomizeSeed` a reused piece
    // repeats its draws.
    random = std::make_shared<Randomf>(seed);
    zOffset = 0.05f * UnseededValue();
    // A false set before waking is lost here, so set it after the piece has woken.
    shouldKillIfNotVisible_ = true;
}

void Shrapnel::Start() {
    EffectFirstUpdate();
}

void Shrapnel::EffectFirstUpdate() {
    _shrapnelManager = Effects::ShrapnelManager::Instance();
    if (_shrapnelManager) _shrapnelManager->AssignIndexToShrapnel(*this);
    SetDoneFirstUpdate(true);
    // The position is read back from the transform, which Launch has already placed through
    // SetPositionFromXY.
    KavoxObject::SetXY(transform());
    groundLayer = engine::LayerMask::GetMask({"Ground", "IndestructibleGround"});
    // A random phase and pace (8 to 13) keep pieces launched together from swaying in step.
    seeSawCounter = 100.0f * UnseededValue();
    seeSawSpeed = 8.0f + 5.0f * UnseededValue();
    Math::SetupLookupTables();
    if (setColorAtStart && sprite) sprite->SetColor(sprite->color());
}

void Shrapnel::EffectResurrect() {
    spriteHeight = spriteWidth = 2.0f;
    t = 0.0f;
    setColorAtStart = false;
    spriteWidthI = spriteHeightI = 0.0f;
    // RunLife calls Death only while this is false, so a reused piece would otherwise never end.
    isDead = false;
    WakeStep();
}

void Shrapnel::EffectDie() {
    IPoolableEffectExtensions::ReturnOrDestroy(*this);
}

void Shrapnel::Death() {
    // The `isDead` tests in RunLife and Bounce rely on this to avoid ending the piece twice in one
    // step.
    isDead = true;
    EffectDie();
}

// Does nothing until WakeStep has found the sprite, so colour a piece after it has woken.
void Shrapnel::SetColor(engine::Color color) {
    if (!sprite) return;
    sprite->SetColor(color);
    setColorAtStart = true;
}

// ---- launching ----

void Shrapnel::Launch(float x_, float y_, float xI_, float yI_) {
    if (!engine::Ref<Shrapnel>(this)) return;
    if (!random) random = std::make_shared<Randomf>(seed);  // launched before it woke
    SetXY(x_, y_);
    xI = xI_;
    yI = yI_;
    // The `r` going in is the widest starting angle: 360 with a draw of 0.25 starts at 90, and 0
    // stays 0.
    r = random->value() * r;
    // With both multipliers at 1 this is 2 to 3 s; a `randomLifeM` of 0 gives exactly 2.5. `lifeM`
    // must be above zero, as the shrink rates divide by life.
    life = startLife = lifeM * (2.5f + (random->value() - 0.5f) * randomLifeM);
    if (sprite) {
        spriteWidth = sprite->width();
        spriteHeight = sprite->height();
    }
    // Shrinks from full size to nothing over one life: 2 wide over 2.5 s is -0.8 per second. Life
    // lost to bounces or quicksand ends the piece before it has shrunk away.
    spriteWidthI = -spriteWidth / life;
    spriteHeightI = -spriteHeight / life;
    rI = rotationSpeedMultiplier * static_cast<float>(-SignOf(xI)) *
         (200.0f + 300.0f * UnseededValue());
    SetPositionFromXY();
}

void Shrapnel::Launch(float x_, float y_, float xI_, float yI_, float rI_) {
    if (!engine::Ref<Shrapnel>(this)) return;
    if (!random) random = std::make_shared<Randomf>(seed);
    SetXY(x_, y_);
    xI = xI_;
    yI = yI_;
    // `randomLifeM` has no say in this launch, and `r` keeps the angle it had.
    life = startLife = lifeM * (2.0f + random->value());
    if (sprite) {
        spriteWidth = sprite->width();
        spriteHeight = sprite->height();
    }
    spriteWidthI = -spriteWidth / life;
    spriteHeightI = -spriteHeight / life;
    rI = rI_;
    SetPositionFromXY();
}

// ---- the frame step ----

void Shrapnel::Update() {
    Step();
}

// Returns false when it is not this piece's turn, and true even if the piece dies in this step.
bool Shrapnel::Step() {
    IPoolableEffectExtensions::FirstUpdateFromPool(*this);
    int n = 1;
    if (_shrapnelManager && ShouldTimeslice()) {
        Effects::ShrapnelManager& m = *_shrapnelManager;
        // Counted before the turn test, so pieces that sit this frame out are included.
        m.ActiveShrapnelCount += 1;
        n = m.TimeSliceAmount;
        if (n > 1) {
            // Unsigned addition wraps instead of overflowing. With n = 3 at frame 5, index 4 runs
            // (sum 9) and index 5 waits.
            const auto sum = static_cast<std::uint32_t>(timesliceIndex) +
                             static_cast<std::uint32_t>(m.FrameCounter);
            if (static_cast<std::int32_t>(sum) % n != 0) return false;
        }
    }
    // The longer step makes up for skipped frames: n = 3 at 1/60 s gives 0.05 s. The cap limits
    // how far a piece can jump after a long frame.
    t = std::clamp(engine::Time::deltaTime() * static_cast<float>(n), 0.0f, 0.133f);
    r += rI * t;
    ApplyGravity();
    if (randomMotion) {
        // These kicks, up to 6 either way, come per step and not per second; the damping does
        // scale with `t`.
        yI += randomMotionM * (6.0f - 12.0f * UnseededValue());
        const float k = 1.0f - 2.0f * randomMotionM * t;
        xI = k * (xI + randomMotionM * (6.0f - 12.0f * UnseededValue()));
        yI = k * yI;
    }
    const float f = startLife > 0.0f ? life / startLife : 0.0f;
    // Writes white with alpha f, so a fading piece does not keep a tint.
    if (fades && sprite) sprite->SetColor({1, 1, 1, f});
    if (fadeUVs && sprite) {
        // Frames lie side by side, each as wide as the sprite is high: f = 0.5 picks frame 2,
        // which is 16 pixels along for a height of 8.
        const int frame = f < 0.3f ? 3 : (f < 0.6f ? 2 : (f < 0.8f ? 1 : 0));
        sprite->SetLowerLeftPixel(static_cast<float>(frame * spritePixelHeight),
                                  static_cast<float>(spritePixelHeight));
    }
    if (seeSawFalling) {
        // The sideways sway sets in once the piece falls faster than 8; the vertical wave runs at
        // twice the rate, so it bobs twice for each full swing.
        seeSawCounter += t * seeSawSpeed;
        xI *= 1.0f - t;
        yI *= 1.0f - 2.0f * t;
        if (yI < -8.0f) xI += seeSawIntesity * Math::Sin(seeSawCounter) * t * 300.0f;
        if (yI < 7.0f) yI += Math::Sin(2.0f * seeSawCounter + 3.1415927f) * t * 300.0f;
    }
    if (shrink) {
        spriteHeight += spriteHeightI * t;
        spriteWidth += spriteWidthI * t;
        // The running size can pass below zero in the last step; the drawn size must not.
        if (sprite) sprite->SetSize(std::max(0.0f, spriteWidth), std::max(0.0f, spriteHeight));
    }
    if (QuicksandController::PositionHasQuicksand(Map::GetCollumn(x), Map::GetRow(y))) {
        // The piece sinks at 2 units a second at most and ages four times as fast: 3 * t here plus
        // `t` in RunLife.
        yI = std::clamp(yI, -2.0f, 25.0f);
        xI = std::clamp(xI * (1.0f - 15.0f * t), -5.0f, 5.0f);
        life -= 3.0f * t;
        zOffset = 9.0f;
    }
    RunMovement();
    SetPositionFromXY();
    if (ShouldKillIfNotVisible() && life > 0.0f &&
        !CameraFeedback::Get().IsItSortOfVisible(x, y, 48, 48))
        life = -0.1f;
    RunLife();
    return true;
}

void Shrapnel::ApplyGravity() {
    yI -= 500.0f * curGravity * t;
}

void Shrapnel::RunLife() {
    life -= t;
    if (life <= 0.0f && !isDead) Death();
}

void Shrapnel::RunMovement() {
    if (drag > 0.0f) {
        xI -= xI * drag * t;
        yI -= yI * drag * t;
    }
    // These offsets are for this step only. The wall check takes them by reference, while Bounce
    // changes the speed that the next step uses.
    float xIT = xI * t, yIT = yI * t;
    if (collidesWithWalls) {
        if (destroyInsideWalls && Map::InsideWall(x, y, size / 2.0f, false)) life = -0.1f;
        bool bounceX = false, bounceY = false;
        // Vertical comes before horizontal here, the reverse of ConstrainToBlocks; the types
        // match, so a swap would compile unnoticed.
        CheckWallCollisions(bounceY, bounceX, yIT, xIT);
    }
    SetXY(x + xIT, y + yIT);
}

void Shrapnel::CheckWallCollisions(bool& bounceY, bool& bounceX, float& yIT, float& xIT) {
    if (Map::ConstrainToBlocks(this, x, y, size, xIT, yIT, bounceX, bounceY, false))
        Bounce(bounceX, bounceY);
}

void Shrapnel::Bounce(bool bounceX, bool bounceY) {
    if (bounceX) {
        // With `bounceM` 0.4, 100 sideways comes back as -60, while a fall of -100 comes back as
        // 40.
        xI *= -1.5f * bounceM;
        yI *= 0.8f;
    }
    // Has to stay ahead of the vertical flip, since it tests the falling speed. Each scatter
    // narrows the next: 30, then 19.8.
    if (yI < -70.0f && _curRandomOnBounce > 0.0f) {
        xI += EffectsRandom::Range(-_curRandomOnBounce, _curRandomOnBounce);
        _curRandomOnBounce *= 0.66f;
    }
    if (bounceY) {
        xI *= 0.8f * frictionM;
        yI *= -bounceM;
        life -= 0.1f;
        rI *= 0.8f;
    }
    if (deathOnBounce) Death();
    // `yI` is already flipped, so above zero means a landing and not a knock against a ceiling.
    if (bloodSplashOnDeath && bounceY && yI > 0.0f) {
        EffectFeedback::Get().BloodSplash(bloodColor, x, y, xI, yI);
        if (!isDead) Death();
    } else if (lifeLossOnBounce) {
        // Comes on top of the 0.1 s a vertical bounce costs: at 0.2, a start life of 2.5 s loses
        // another 0.5 s.
        life -= startLife * lifeLossM;
    }
}

void Shrapnel::SetPositionFromXY() {
    if (rotateAtRightAngles || rI == 0.0f) {
        // Only the drawn pose is rounded; `r`, `x` and `y` keep their fractions, so slow movement
        // is not lost. An `r` of 50 shows as 90, and 40 as 0.
        const float snapped = std::nearbyint(r / 90.0f) * 90.0f;
        transform().SetPosition({std::nearbyint(x), std::nearbyint(y), zOffset});
        transform().SetRotation(engine::Quaternion::Euler(0, 0, snapped));
    } else {
        transform().SetPosition({x, y, zOffset});
        transform().SetRotation(engine::Quaternion::Euler(0, 0, r));
    }
}

// ---- BloodyShrapnel ----

void BloodyShrapnel::WakeStep() {
    _bloodyMLeft = bloodyM;
    Shrapnel::WakeStep();
}

void BloodyShrapnel::SetXY(float x_, float y_) {
    // `x` and `y` still hold the old position here. Set after the base call, the distance that
    // Step measures would be zero and no blood would drip.
    lastPosition = {x, y};
    KavoxObject::SetXY(x_, y_);
}

void BloodyShrapnel::Launch(float x_, float y_, float xI_, float yI_) {
    Shrapnel::Launch(x_, y_, xI_, yI_);
    // SetXY within the base launch leaves the place before the launch in `lastPosition`; this
    // moves it to the launch point.
    lastPosition = {x_, y_};
}

void BloodyShrapnel::Launch(float x_, float y_, float xI_, float yI_, float rI_) {
    Shrapnel::Launch(x_, y_, xI_, yI_, rI_);
    lastPosition = {x_, y_};
    // Unlike the four-argument launch, this one also switches on an inactive or disabled piece.
    gameObject().SetActive(true);
    SetEnabled(true);
}

void BloodyShrapnel::EffectFirstUpdate() {
    Shrapnel::EffectFirstUpdate();
    lastPosition = {x, y};
}

void BloodyShrapnel::EffectResurrect() {
    lastPosition = {};
    Shrapnel::EffectResurrect();
}

bool BloodyShrapnel::Step() {
    baseStepRan_ = Shrapnel::Step();
    if (!baseStepRan_ || !hasBloodTrail || _bloodyMLeft <= 0.0f) return false;
    // A `bloodyM` of 1 runs dry after about 0.7 s.
    _bloodyMLeft -= 1.4f * t;
    const engine::Vector2 d = engine::Vector2{x, y} - lastPosition;
    // Drips follow the distance moved and the blood left: 20 units with 0.5 left makes 2.
    const int count = static_cast<int>(d.magnitude() * 0.2f * _bloodyMLeft);
    if (count <= 0) return true;
    const engine::Vector2 spacing = d * t;
    for (int i = 0; i < count; ++i) {
        const float h = 1.0f - static_cast<float>(i) / static_cast<float>(count);
        const engine::Vector2 p = engine::Vector2{x, y} - spacing * h;
        // With 1 left, about half the drips are big; below 0.5, all are dots.
        if (onlySmallBloodParticles || UnseededValue() > _bloodyMLeft - 0.5f)
            EffectFeedback::Get().BloodParticlesDots(color, p.x, p.y, 1.0f, 1, size, size, 9.0f,
                                                     0.6f * xI, 0.6f * yI, 1.0f);
        else
            EffectFeedback::Get().BloodParticlesBig(color, p.x, p.y, 1.0f, 1, 0.0f, 0.0f, 12.0f,
                                                    0.6f * xI, 0.6f * yI);
        lastPosition = p;
    }
    return true;
}

// ---- Plume ----

void Plume::Launch(float x_, float y_, float xI_, float yI_) {
    Shrapnel::Launch(x_, y_, xI_, yI_);
    lastPosition = {x_, y_, 0.0f};
}

void Plume::Start() {
    Shrapnel::Start();
    SpawnTrail();
}

void Plume::EffectResurrect() {
    UnparentTrail();  // a trail kept from a use that ended without a death
    Shrapnel::EffectResurrect();
    SpawnTrail();
}

void Plume::SpawnTrail() {
    particles = EffectFeedback::Get().SmallFireTrail(&transform(), {});
}

void Plume::UnparentTrail() {
    if (particles) {
        // Detached with its world position kept, the fire already out can burn away where it is.
        // Clearing `particles` below makes a second call do nothing.
        particles->transform().SetParent(nullptr, true);
        particles->Stop();
        particles->destroyWhenDone = true;
    }
    particles = nullptr;
}

void Plume::Death() {
    // The trail must come off first, because the base death gives up the object it hangs from.
    UnparentTrail();
    Shrapnel::Death();
}
