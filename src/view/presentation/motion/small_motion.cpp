#include "presentation/motion/small_motion.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/random/effects_random.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "presentation/camera/sort_of_follow.hpp"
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
        counter = std::clamp(counter + dt * flickerSpeed, 0.0f, 1.0f);
        const float alpha = from + (to - from) * counter;
        ++count;
        Apply(alpha);
        if (counter >= 1.0f) {
            to = count % 2 == 1 ? maxAlpha - variance * EffectsRandom::value()
                                : minAlpha + variance * EffectsRandom::value();
            from = alpha;
            counter = 0.0f;
        }
        return;
    }
    counter += dt;
    if (counter > flickerRate) {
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
    p.y += next - offset;
    transform().SetLocalPosition(p);
    offset = next;
}

void Wheel::OnEnable() {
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
    checkCounter = -EffectsRandom::value();
}

void LookAtPLayerFlipX::Update() {
    checkCounter += engine::Time::deltaTime();
    if (checkCounter < 0.4f) return;
    const engine::Vector3 me = transform().position();
    if (!small_motion::OnScreen(me, 28, 28)) {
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
    while (counter > 0.15f) {
        counter -= 0.15f;
        const engine::Vector3 me = transform().position();
        const float cx = me.x + xOffset, cy = me.y + yOffset;
        bool near = false;
        small_motion::ForEachHero([&](const TestMarvadiAnim& hero) {
            near = near || (std::abs(hero.x - cx) <= xRange && std::abs(hero.y - cy) <= yRange);
        });
        if (near != isFaded) continue;
        isFaded = !near;
        for (const auto& child : children)
            if (child) child->SetActive(!near);
    }
}

KAVOX_REGISTER(AlphaFlicker) {}
KAVOX_REGISTER(Bob) {}
KAVOX_REGISTER(Wheel) {}
KAVOX_REGISTER(LookAtPLayerFlipX) {}
KAVOX_REGISTER(HideChildrenWhenVekNearby) {}
