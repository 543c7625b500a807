/*
 * Scatters copies of a template around a point, either as a random spray or as an evenly spaced
 * fan, and launches each outward with a shared extra velocity where one is given. In the sprays
 * one random offset gives both the starting place and the direction of flight. Counts are mostly
 * floats compared with a whole index, so 2.5 makes three pieces and zero or less makes none. The
 * last creator drops stunned stars instead, drawing on a counter shared with the puff creators.
 */
#include "effects/creators/shrapnel_creators.hpp"

#include <algorithm>

#include "core/maths/math.hpp"
#include "core/random/effects_random.hpp"
#include "effects/effects_controller.hpp"
#include "effects/puffs/puff_two_layer.hpp"
#include "projectiles/shrapnel.hpp"

using EC = EffectsController;

namespace {
// A random point on the unit sphere with its depth dropped: an offset of any
// length up to `radius`, denser near the rim.
engine::Vector2 SprayOffset(float radius) {
    // With u = (0.6, 0, 0.8) and a radius of 10 the offset is (6, 0).
    const engine::Vector3 u = EffectsRandom::onUnitSphere();
    return {u.x * radius, u.y * radius};
}
}  // namespace

// White is the value the tinted overload reads as "no tint", so the pieces keep their own colour.
void ShrapnelCreators::CreateShrapnel(Shrapnel* original, float x, float y, float radius,
                                      float force, float count, float xI, float yI) {
    CreateShrapnel(original, x, y, radius, force, count, xI, yI, engine::Color::white());
}

void ShrapnelCreators::CreateShrapnel(Shrapnel* original, float x, float y, float radius,
                                      float force, float count, float xI, float yI,
                                      engine::Color color) {
    if (!original) return;
    const bool tinted = color != engine::Color::white();
    for (int k = 0; static_cast<float>(k) < count; ++k) {
        const engine::Vector2 o = SprayOffset(radius);
        Shrapnel* piece = EC::InstantiateEffect(original, {});
        // A piece that could not be made is skipped and the rest still fly.
        if (!piece) continue;
        // Dividing by the radius recovers the unit direction, so speed depends on force alone:
        // offset 6, radius 10 and force 50 give 30, plus xI. The radius must therefore not be
        // zero.
        piece->Launch(x + o.x, y + o.y, o.x * force / radius + xI, o.y * force / radius + yI);
        if (tinted) piece->SetColor(color);
    }
}

void ShrapnelCreators::CreateShrapnel(Shrapnel* original,
                                      std::shared_ptr<engine::Material> material, float x, float y,
                                      float radius, float force, float count, float xI, float yI) {
    if (!original) return;  // a missing template would have nothing to launch
    for (int k = 0; static_cast<float>(k) < count; ++k) {
        const engine::Vector2 o = SprayOffset(radius);
        Shrapnel* piece = EC::InstantiateEffect(original, {});
        if (!piece) continue;
        // All pieces share the one material, so changing it later alters every piece. A piece
        // without a sprite is still launched.
        if (piece->sprite) piece->sprite->SetSharedMaterial(material);
        piece->Launch(x + o.x, y + o.y, o.x * force / radius + xI, o.y * force / radius + yI);
    }
}

void ShrapnelCreators::CreateShrapnelCircle(Shrapnel* original, float x, float y, float radius,
                                            float force, float count, float xI, float yI) {
    if (!original) return;
    const float pi = 3.1415927f;
    // The fan widens with the count: 5 pieces give 1.0 pi, a half circle, and from 11 on the clamp
    // holds it at a full circle.
    const float spread = std::clamp(count * 0.18f + 0.1f, 0.0f, 2.0f) * pi;
    const float step = spread / count;
    const float r = EffectsRandom::value();
    Math::SetupLookupTables();
    for (int k = 0; static_cast<float>(k) < count; ++k) {
        // The fan is centred on pi / 2. One random r serves all pieces, turning the whole fan by
        // less than a step while the gaps stay equal.
        const float angle = pi / 2.0f - spread / 2.0f + r * step + static_cast<float>(k) * step;
        const engine::Vector3 d = Math::Point3OnCircle(angle, 1.0f);
        Shrapnel* piece = EC::InstantiateEffect(original, {});
        if (!piece) continue;
        // The direction already has length 1, so nothing is divided by the radius, and a radius of
        // 0 works.
        piece->Launch(x + d.x * radius, y + d.y * radius, d.x * force + xI, d.y * force + yI);
    }
}

void ShrapnelCreators::CreateStoneShrapnel(float x, float y, float radius, float count) {
    EC* c = EC::instance();
    if (!c || !c->shrapnelStonePrefab) return;
    for (int k = 0; static_cast<float>(k) < count; ++k) {
        const engine::Vector2 o = SprayOffset(radius);
        // The offset itself is the velocity, so a larger radius also means faster stones.
        if (Shrapnel* piece = EC::InstantiateEffect(c->shrapnelStonePrefab, {}))
            piece->Launch(x + o.x, y + o.y, o.x, o.y);
    }
}

void ShrapnelCreators::CreatePlumes(float x, float y, int count, float radius, float force,
                                    float xI, float yI) {
    if (EC* c = EC::instance())
        CreateShrapnelCircle(c->plumeShrapnelPrefab.get(), x, y, radius, force,
                             static_cast<float>(count), xI, yI);
}

void ShrapnelCreators::CreateShrapnelBlindStar(float x, float y, float, float, float count,
                                               float xI, float yI, engine::Transform* unit) {
    EC* c = EC::instance();
    if (!c) return;
    PuffTwoLayer* stars[] = {c->stunnedStars1Prefab.get(), c->stunnedStars2Prefab.get(),
                             c->stunnedStars3Prefab.get()};
    for (int k = 0; static_cast<float>(k) < count; ++k) {
        int& n = EC::stunnedStarsCount();
        // Advancing by 1 or 2, never by 3, makes each star differ from the one before it.
        n += EffectsRandom::Range(1, 3);
        PuffTwoLayer* p = EC::CreateEffect(stars[((n % 3) + 3) % 3], x, y, 0.0f, {xI, yI, 0.0f},
                                           BloodColor::None);
        // Attached after creation with its world position kept, so the star follows the unit from
        // where it appeared.
        if (p && unit) p->transform().SetParent(unit, true);
    }
}
