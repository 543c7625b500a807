/*
 * Each behaviour here works alone: it reads its own place, the living heroes, the camera or a list
 * of followed objects, and writes the result to its transform, sprite, body or children. Staggered
 * or random starts are seeded from the object's position, so it has to stand in its place before
 * it is enabled. Followers act in LateUpdate, after the ordinary updates, and forces and position
 * locks act in FixedUpdate. Where re-enabling must not repeat the first setup, a Once flag guards
 * it.
 */
#include "presentation/motion/small_motion.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/random/effects_random.hpp"
#include "engine/anim/animation.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "presentation/weather/weather_controller.hpp"
#include "units/character_controller.hpp"

namespace small_motion {

bool OnScreen(engine::Vector3 p, float xBuffer, float yBuffer) {
    return SortOfFollow::GetInstance() != nullptr &&
           SortOfFollow::IsItSortOfVisible(p.x, p.y, xBuffer, yBuffer);
}

namespace {

// The heroes of the players' slots that are alive.
template <class F>
void ForEachHero(F&& f) {
    // Empty slots, players without a character and heroes without health are skipped. With nobody
    // left the callback never runs, so callers need a default of their own.
    for (int p = 0; p < 4; ++p) {
        const Player* player = HeroController::GetPlayer(p);
        const TestMarvadiAnim* hero = player ? player->character.get() : nullptr;
        if (hero && hero->health > 0) f(*hero);
    }
}

}  // namespace
}  // namespace small_motion

void AlphaFlicker::OnEnable() {
    sprite = gameObject().GetComponent<engine::SpriteSM>();
    // The start of its count comes from where it stands, not from the effects'
    // stream: lamps dressed with the level draw nothing from it.
    const engine::Vector3 p = transform().position();
    // The sum is cut to a whole number, so a lamp at x 10, y 2 gets seed 344 and the same start at
    // each enabling.
    engine::SeededStream own(static_cast<std::int32_t>(p.x * 31.0f + p.y * 17.0f));
    counter = static_cast<float>(own.NextDouble());
}

void AlphaFlicker::Apply(float alpha) {
    if (!sprite) return;
    engine::Color c = sprite->color();
    c.a = alpha;
    sprite->SetColor(c);
}

void AlphaFlicker::Update() {
    const float dt = engine::Time::deltaTime();
    if (newFlicker) {
        // The clamp makes a fade end exactly on its target even after a long frame. At the default
        // speed of 12 a fade lasts a twelfth of a second.
        counter = std::clamp(counter + dt * flickerSpeed, 0.0f, 1.0f);
        const float alpha = from + (to - from) * counter;
        ++count;
        Apply(alpha);
        if (counter >= 1.0f) {
            // The count rises every frame, so its parity at the end of the fade picks the next
            // target. With the default fields a draw of 0.4 gives 0.4 for the bright one and 0.15
            // for the dim one.
            to = count % 2 == 1 ? maxAlpha - variance * EffectsRandom::value()
                                : minAlpha + variance * EffectsRandom::value();
            // The next fade starts at the alpha just shown, so the brightness does not jump.
            from = alpha;
            counter = 0.0f;
        }
        return;
    }
    counter += dt;
    if (counter > flickerRate) {
        // Subtracting the period keeps the time left over, so the blinks hold their average rate.
        counter -= flickerRate;
        ++count;
        Apply(count % 2 == 1 ? maxAlpha : minAlpha);
    }
}

void Bob::Update() {
    constexpr float kPi = 3.14159265f;
    theta += engine::Time::deltaTime() * 10.0f;
    const float next = theta < kPi ? 3.0f * std::sin(theta) : 0.0f;
    if (theta > 6.0f * kPi) theta -= 6.0f * kPi;
    engine::Vector3 p = transform().localPosition();
    // Only the change since the last frame is added, so other moves of the local height survive.
    // Going from an offset of 1 to 2.5 adds 1.5.
    p.y += next - offset;
    transform().SetLocalPosition(p);
    offset = next;
}

void Wheel::OnEnable() {
    // Measuring from the present place keeps movement made while disabled from turning the wheel
    // in one jump.
    prevX = transform().position().x;
}

void Wheel::Update() {
    const float x = transform().position().x;
    const float dx = x - prevX;
    prevX = x;
    // Turned about its own z axis.
    transform().SetLocalRotation(transform().localRotation() *
                                 engine::Quaternion::Euler({0, 0, -dx * 4.0f * rotationM}));
}

void LookAtPLayerFlipX::OnEnable() {
    // Staggered by a draw from where it stands, as the other looks dressed
    // with the level draw, so a level's figures leave the effects' stream as
    // it was.
    const engine::Vector3 p = transform().position();
    engine::SeededStream own(static_cast<std::int32_t>(p.x * 29.0f + p.y * 11.0f));
    // Starting below zero delays the first check: a draw of 0.5 means 0.9 seconds until the
    // counter reaches 0.4.
    checkCounter = -static_cast<float>(own.NextDouble());
}

void LookAtPLayerFlipX::Update() {
    checkCounter += engine::Time::deltaTime();
    if (checkCounter < 0.4f) return;
    const engine::Vector3 me = transform().position();
    if (!small_motion::OnScreen(me, 28, 28)) {
        // What is subtracted is roughly the wait until the next check: 1.4 seconds off screen, 0.2
        // after facing a hero and 0.4 otherwise.
        checkCounter -= 1.4f;
        return;
    }
    bool found = false;
    engine::Vector3 nearest{};
    float best = std::numeric_limits<float>::max();
    small_motion::ForEachHero([&](const TestMarvadiAnim& hero) {
        const float d = std::hypot(hero.x - me.x, hero.y - me.y);
        if (d < best) {
            best = d;
            nearest = {hero.x, hero.y, 0};
            found = true;
        }
    });
    const float dx = nearest.x - me.x;
    // The nearest hero is chosen first and tested against the ranges afterwards, so a farther one
    // is not tried instead. Within 12 units sideways the figure keeps its facing, which stops it
    // flipping to and fro, and `found` keeps the zero default from passing for a hero.
    if (found && std::abs(dx) > 12.0f && std::abs(dx) < xRange &&
        std::abs(nearest.y - me.y) < yRange) {
        transform().SetLocalScale({dx < 0 ? -1.0f : 1.0f, 1, 1});
        checkCounter -= 0.2f;
    } else {
        checkCounter -= 0.4f;
    }
}

void HideChildrenWhenVekNearby::Update() {
    if (children.empty()) return;
    counter += engine::Time::deltaTime();
    // A long frame runs several steps, so the counter never falls behind.
    while (counter > 0.15f) {
        counter -= 0.15f;
        const engine::Vector3 me = transform().position();
        const float cx = me.x + xOffset, cy = me.y + yOffset;
        bool near = false;
        small_motion::ForEachHero([&](const TestMarvadiAnim& hero) {
            near = near || (std::abs(hero.x - cx) <= xRange && std::abs(hero.y - cy) <= yRange);
        });
        // As `isFaded` is true while the children are shown, equal values call for a switch: a
        // hero arriving makes both true and hides them, and his leaving makes both false and shows
        // them.
        if (near != isFaded) continue;
        isFaded = !near;
        for (const auto& child : children)
            if (child) child->SetActive(!near);
    }
}

void ObjectRotate::Update() {
    const float dt = engine::Time::deltaTime();
    // The small turn is multiplied on the right, which applies it about the object's own axes. At
    // speed 500 a frame of 0.02 seconds turns it 10 degrees.
    transform().SetLocalRotation(transform().localRotation() *
                                 engine::Quaternion::Euler(axis * (speed * dt)));
}

void OffsetZbasedOnY::Awake() {
    engine::Vector3 p = transform().position();
    // The shift is added to the depth already set: y 200 moves z by 0.2. Later moves do not update
    // it.
    p.z += (type == Type::LowerIsCloser ? 0.001f : -0.001f) * p.y;
    transform().SetPosition(p);
}

void FlipRandomXScale::OnEnable() {
    if (once_.done) return;
    once_.done = true;
    // Drawn from where it stands, not from the effects' stream: decorations
    // dressed with the level leave the effects' draws as they were.
    const engine::Vector3 p = transform().position();
    engine::SeededStream own(static_cast<std::int32_t>(p.x * 13.0f + p.y * 7.0f + p.z * 3.0f));
    // The whole scale is replaced, so a size set on the object before this is lost.
    transform().SetLocalScale({own.NextDouble() < 0.5 ? -1.0f : 1.0f, 1, 1});
}

void FollowAveragePosition::LateUpdate() {
    engine::Vector3 sum{};
    int n = 0;
    for (const auto& t : followingPositions) {
        // Objects that are gone count neither in the sum nor in the divisor, so the mean is that
        // of the remaining ones.
        if (!t) continue;
        sum = sum + t->position();
        ++n;
    }
    if (n == 0) return;
    transform().SetPosition(sum * (1.0f / static_cast<float>(n)) + offset);
}

void FollowPos::LateUpdate() {
    if (followTransform) transform().SetPosition(followTransform->position());
}

void ForceVertexColourUpdate::OnEnable() {
    engine::SpriteSM* quad = GetComponent<engine::SpriteSM>();
    if (!quad) {
        SetEnabled(false);
        return;
    }
    sm = engine::Ref<engine::SpriteSM>(*quad);
    // The present colour is the baseline, so nothing is set again until the colour differs from
    // it.
    prevColor = quad->color();
}

void ForceVertexColourUpdate::Update() {
    engine::SpriteSM* quad = sm.get();
    if (!quad) {
        SetEnabled(false);
        return;
    }
    const engine::Color c = quad->color();
    if (c.r == prevColor.r && c.g == prevColor.g && c.b == prevColor.b && c.a == prevColor.a)
        return;
    quad->SetColor(c);
    prevColor = c;
}

void ForceZPosition::OnEnable() {
    if (once_.done) return;
    once_.done = true;
    engine::Vector3 p = transform().position();
    p.z = zPosition;
    transform().SetPosition(p);
}

void FaceCamera::Update() {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const engine::Vector3 me = transform().position();
    // Looking at the camera's place mirrored through its own.
    const engine::Vector3 d = (me * 2.0f - cam->transform().position()) - me;
    // With the camera at the object's own place there is no direction to normalize, and the old
    // rotation stays.
    if (d.magnitude() < 1e-6f) return;
    const engine::Vector3 f = d.normalized();
    constexpr float kDeg = 57.2957795f;
    const float yaw = std::atan2(f.x, f.z) * kDeg;
    // The clamp keeps a rounding error from taking asin out of its domain, which would give NaN. A
    // camera straight behind on z gives yaw 0 and pitch 0.
    const float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kDeg;
    transform().SetRotation(engine::Quaternion::Euler(pitch, yaw, 0.0f));
}

void ScaleWithZoom::OnEnable() {
    if (once_.done) return;
    once_.done = true;
    // Taken once only, because LateUpdate overwrites the local position; reading it again on a
    // later enabling would apply the zoom twice.
    localOffset = transform().localPosition();
}

void ScaleWithZoom::LateUpdate() {
    const float z = SortOfFollow::S().zoomLevel;
    transform().SetLocalScale({z, z, z});
    // With the default 0.75 and a zoom of 2 the offset is multiplied by 1.75, while the size
    // doubles.
    transform().SetLocalPosition(localOffset * (1.0f - positionScaleM + positionScaleM * z));
}

void PlayAnimSpeed::OnEnable() {
    if (once_.done) return;
    once_.done = true;
    if (auto* anim = GetComponent<engine::Animation>())
        if (engine::AnimationState* s = (*anim)[animName]) s->speed = speedFactor;
}

void Physics2DLevitator::OnEnable() {
    if (once_.done) return;
    once_.done = true;
    // Kept from the first enabling, so a body that has drifted does not get a new hover height
    // when enabled again.
    startPosition = transform().localPosition();
    if (auto* body = GetComponent<engine::Rigidbody2D>())
        rigidBody = engine::Ref<engine::Rigidbody2D>(*body);
}

void Physics2DLevitator::FixedUpdate() {
    engine::Rigidbody2D* body = rigidBody.get();
    if (!body) return;
    const float t = engine::Time::fixedDeltaTime();
    const float dy = (startPosition + levitateOffset - transform().localPosition()).y;
    float dx = 0.0f;
    float sum = 0.0f;
    int n = 0;
    for (const auto& o : targetAverageXFrom) {
        if (!o) continue;
        sum += o->position().x;
        ++n;
    }
    // The sideways pull compares world positions, while the height above is compared in local
    // space. Without targets `dx` stays 0 and only the height is corrected.
    if (n > 0) dx = sum / static_cast<float>(n) - transform().position().x;
    body->AddForce({dx * force * t, dy * force * t});
}

void Physics2DPositionLock::Awake() {
    startPosition = transform().localPosition();
    if (auto* body = GetComponent<engine::Rigidbody2D>())
        rigidBody = engine::Ref<engine::Rigidbody2D>(*body);
}

void Physics2DPositionLock::Update() {
    if (Map::State().isEditing) return;
    if (keepUpdatingLockedPosition) startPosition = transform().localPosition();
}

void Physics2DPositionLock::FixedUpdate() {
    transform().SetLocalPosition(startPosition);
}

void GrowOnVisible::ForceZ() {
    // A depth below -100 means that z is left alone, which is what the default of -1000 relies on.
    if (forceZDepth < -100.0f) return;
    engine::Vector3 p = transform().position();
    p.z = forceZDepth;
    transform().SetPosition(p);
}

void GrowOnVisible::OnEnable() {
    ForceZ();
    renderers.clear();
    for (engine::RenderComponent* r :
         gameObject().GetComponentsInChildren<engine::RenderComponent>(true))
        renderers.emplace_back(*r);
}

void GrowOnVisible::SetRenderers(bool on) {
    for (const auto& r : renderers)
        if (r) r->SetEnabled(on);
}

void GrowOnVisible::ApplyOpacity(float o) {
    if (engine::SpriteSM* spiral = BackgroundSpiral.get()) {
        engine::Color c = spiral->color();
        c.a = currentOpacity;
        spiral->SetColor(c);
    }
    if (engine::SpriteSM* glow = BackgroundGlow.get()) {
        engine::Color c = glow->color();
        c.a = glowMax * o;
        glow->SetColor(c);
    }
}

// Runs through stages kept in the fields: hide everything, wait to be seen, count down the delay,
// then grow. The setup, the waiting and the countdown each return, so a frame handles one stage.
void GrowOnVisible::Update() {
    if (Map::State().isEditing) return;
    if (!hasSetup) {
        hasSetup = true;
        currentOpacity = 0.0f;
        ApplyOpacity(0.0f);
        ForceZ();
        SetRenderers(false);
        return;
    }
    if (!hasBeenSeen) {
        if (small_motion::OnScreen(transform().position(), sightBuffer, sightBuffer) &&
            (!onlyAtNight || WeatherController::GetCurrentWeather() == WeatherType::Night)) {
            hasBeenSeen = true;
            if (auto* own = GetComponent<engine::RenderComponent>()) own->SetEnabled(true);
        }
        return;
    }
    if (delay > 0.0f) {
        delay -= engine::Time::deltaTime();
        if (delay <= 0.0f) SetRenderers(true);
        return;
    }
    // Each frame closes a share of the remaining gap: at speed 9 and 0.02 seconds the opacity goes
    // 0, 0.18, 0.3276. The steps keep shrinking, so above 0.995 it is set to 1, and the clamp
    // stops a long frame from overshooting.
    currentOpacity +=
        (1.0f - currentOpacity) * std::clamp(engine::Time::deltaTime() * growSpeed, 0.0f, 1.0f);
    if (currentOpacity > 0.995f) {
        currentOpacity = 1.0f;
        ApplyOpacity(1.0f);
        if (lightning) lightning->SetActive(true);
        // The flags stay set, so enabling it again does not hide the glow or wait for it to be
        // seen a second time.
        SetEnabled(false);
        return;
    }
    ApplyOpacity(currentOpacity);
}

KAVOX_REGISTER(AlphaFlicker) {}
KAVOX_REGISTER(Bob) {}
KAVOX_REGISTER(Wheel) {}
KAVOX_REGISTER(LookAtPLayerFlipX) {}
KAVOX_REGISTER(HideChildrenWhenVekNearby) {}
KAVOX_REGISTER(ObjectRotate) {}
KAVOX_REGISTER(OffsetZbasedOnY) {}
KAVOX_REGISTER(FlipRandomXScale) {}
KAVOX_REGISTER(FollowAveragePosition) {}
KAVOX_REGISTER(FollowPos) {}
KAVOX_REGISTER(ForceVertexColourUpdate) {}
KAVOX_REGISTER(ForceZPosition) {}
KAVOX_REGISTER(FaceCamera) {}
KAVOX_REGISTER(ScaleWithZoom) {}
KAVOX_REGISTER(PlayAnimSpeed) {}
KAVOX_REGISTER(Physics2DLevitator) {}
KAVOX_REGISTER(Physics2DPositionLock) {}
KAVOX_REGISTER(GrowOnVisible) {}
