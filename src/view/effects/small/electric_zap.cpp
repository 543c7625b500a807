/*
 * Draws electric bolts that race along a jagged path, strike at its far end and may jump on to
 * another unit. ElectricZap::Create takes a pooled line element and Setup stores the target and
 * damage before building the path. Each Update then moves a head and a tail along that path: the
 * head's arrival triggers PerformZap, and the tail's arrival hides the line. Only then does Update
 * look for the next unit, ask the same controller for a new bolt and retire this one.
 */
#include "effects/small/electric_zap.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/effects_random.hpp"
#include "effects/effects_controller.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/mesh.hpp"
#include "map/map_controller.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "projectiles/shrapnel.hpp"
#include "units/unit.hpp"
#include "units/unit_hits.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(ElectricZap) {}
namespace Effects {
KAVOX_REGISTER(ElectricZapLineElement) {}
}  // namespace Effects

using V3 = engine::Vector3;

// A Unit on the same object overrides the stored number, so the side follows the unit's current
// player.
int ElectricZap::ChainPlayerNum() const {
    if (auto* unit = GetComponent<Unit>()) return unit->playerNum();
    return playerNum;
}

// Returns null when no element could be made. The damage is copied in Setup, so the caller may
// pass a local object.
Effects::ElectricZapLineElement* ElectricZap::Create(V3 start, V3 end, const DamageObject* damage,
                                                     Unit* unit, engine::GameObject* target,
                                                     int chainCount, int chainRange,
                                                     int chainDirection) {
    auto* bolt = EffectsController::InstantiateEffect(zapEffect.get(), {}, {});
    if (!bolt) return nullptr;
    bolt->gameObject().SetActive(true);
    bolt->Setup(*this, start, end, damage, unit, target, chainCount, chainRange, chainDirection);
    return bolt;
}

namespace Effects {

// Standard cubic weights: at t = 0.5 the four points count 1/8, 3/8, 3/8 and 1/8.
V3 ElectricZapLineElement::CalculateBezierPoint(float t, V3 p0, V3 p1, V3 p2, V3 p3) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

void ElectricZapLineElement::Awake() {
    lineRenderer = GetComponent<engine::LineRenderer>();
}

// Clearing hasDealtDamage lets a reused bolt strike again. The chain count must be zeroed here
// too, since Setup leaves it alone when given a count below 1, and the bolt would otherwise go on
// with its previous count.
void ElectricZapLineElement::EffectResurrect() {
    chainCount = 0;
    chainXRange = 32;
    chainDirection = 0;
    pathLength = 0.0f;
    hasDealtDamage = false;
    nodes.clear();
}

void ElectricZapLineElement::EffectDie() {
    IPoolableEffectExtensions::ReturnOrDestroy(*this);
}

void ElectricZapLineElement::Setup(ElectricZap& controller, V3 start, V3 end,
                                   const DamageObject* damage, Unit* unit,
                                   engine::GameObject* target, int chainCount_, int chainRange,
                                   int chainDirection_) {
    zapController = &controller;
    zappedUnit = unit;
    zappedGameObject = target;
    hasDamageObject = damage != nullptr;
    if (damage) damageObject = *damage;
    // The controller, target and damage must be in place before this call: it reads the
    // controller's settings, and a bolt of zero length strikes during it.
    CalculateLightning(start, end);
    if (chainCount_ >= 1) {
        chainCount = chainCount_;
        chainXRange = chainRange;
        chainDirection = chainDirection_;
    }
}

void ElectricZapLineElement::CalculateLightning(V3 start, V3 end) {
    ElectricZap& c = *zapController;
    const V3 span = end - start;
    const float length = span.magnitude();
    // The bolt's nodes lie at random places along the span, a node for every
    // four units, besides its two ends.
    const int inner = static_cast<int>(length * 0.25f);
    std::vector<float> fractions{0.0f, 1.0f};
    for (int i = 0; i < inner; ++i) fractions.push_back(EffectsRandom::Range(0.05f, 0.95f));
    std::sort(fractions.begin(), fractions.end());
    const std::size_t count = fractions.size();
    if (linePoints.size() <= count) linePoints.assign(count + 1, V3{});
    // These arrays only grow, so after a longer bolt they can hold stale entries past the current
    // nodes. Loops must go by nodes.size(). Entry i describes the segment that ends at node i, and
    // entry 0 is not used.
    if (segmentLengths.size() < count) segmentLengths.assign(count, 0.0f);
    if (segmentVectors.size() < count) segmentVectors.assign(count, V3{});
    // A unit vector at right angles to the span; zero for a zero-length bolt, which avoids
    // dividing by zero.
    sideways = length > 0.0f ? V3{span.y / length, -span.x / length, 0.0f} : V3{};
    nodes.clear();
    pathLength = 0.0f;
    const float facing = end.x - start.x >= 0.0f ? 1.0f : -1.0f;
    V3 previous = start;
    for (std::size_t i = 0; i < count; ++i) {
        const float along = fractions[i];
        // Each node strays sideways from the last node's offset by a random
        // amount, plus the sideways bulge of the curve when the bolt arcs; the
        // bolt's curve then scales the offset (nothing at the two ends).
        const float lastOffset = V3::Dot(previous - start, sideways);
        const float stray = EffectsRandom::Range(-c.MaxDeviation, c.MaxDeviation);
        V3 offset = sideways * (lastOffset + stray);
        if (c.UseBezier) {
            // Only the sideways part of the curve is kept. For a span of (0, 80) and a front
            // distance of 40 the bulge at the middle is 0.375 * 40 = 15 units; a level bolt gets
            // none, because its control points lie along the span.
            const V3 arc = CalculateBezierPoint(
                along, {}, {facing * c.BezierFrontDistance, 0.0f, 0.0f}, span, span);
            offset = offset + sideways * V3::Dot(arc, sideways);
        }
        const V3 node = start + span * along + offset * c.ElectricCurve(along);
        if (i > 0) {
            const V3 segment = node - nodes.back();
            const float segmentLength = segment.magnitude();
            pathLength += segmentLength;
            segmentLengths[i] = segmentLength;
            segmentVectors[i] = segmentLength > 0.0f ? segment * (1.0f / segmentLength) : V3{};
        }
        nodes.push_back(node);
        previous = node;
    }
    headPosition = 0.0f;
    // The head covers the whole path in ZapDuration, and the tail starts MaxLife behind it. A path
    // of 60 with a duration of 0.1 runs at 600 units per second; with MaxLife 0.2 the tail starts
    // at -120 and reaches the end after 0.3 seconds. A duration of zero or less falls back to one
    // second.
    animationSpeed = c.ZapDuration > 0.0f ? pathLength / c.ZapDuration : pathLength;
    tailPosition = -animationSpeed * c.MaxLife;
    redrawTimer = EffectsRandom::Range(c.MinTimeBeforeReposition, c.MaxTimeBeforeReposition);
    if (auto* l = lineRenderer.get()) l->SetEnabled(true);
    // A zero step draws the first state at once instead of waiting for the next Update.
    UpdateLightningTrail(0.0f);
}

void ElectricZapLineElement::UpdateLightningTrail(float dt) {
    tailPosition += animationSpeed * dt;
    headPosition += animationSpeed * dt;
    // The strike waits for the head to arrive, and the flag keeps it to one per bolt.
    if (!hasDealtDamage && headPosition >= pathLength) {
        PerformZap();
        hasDealtDamage = true;
    }
    engine::LineRenderer* l = lineRenderer.get();
    std::vector<V3> points;
    // Collects the stretch between tail and head: a cut point at each end and the nodes strictly
    // between them. With three segments of 10, tail 5 and head 25, the points lie at 5, 10, 20 and
    // 25 along the path. Both positions are clamped, so a tail still below zero draws from the
    // start.
    if (tailPosition < pathLength && nodes.size() >= 2) {
        const float a = std::clamp(tailPosition, 0.0f, pathLength);
        const float b = std::clamp(headPosition, 0.0f, pathLength);
        float at = 0.0f;
        bool started = false;
        for (std::size_t i = 1; i < nodes.size(); ++i) {
            const float len = segmentLengths[i];
            const V3 from = nodes[i - 1];
            if (!started && a <= at + len) {
                points.push_back(from + segmentVectors[i] * (a - at));
                started = true;
            }
            if (started && b <= at + len) {
                points.push_back(from + segmentVectors[i] * (b - at));
                break;
            }
            if (started && at + len > a && at + len < b) points.push_back(nodes[i]);
            at += len;
        }
    }
    drawnPoints = static_cast<int>(points.size());
    if (l) {
        if (points.size() < 2) {
            // Update takes a disabled line as the sign that the bolt is over.
            l->SetEnabled(false);
        } else {
            l->SetPositions(points);
        }
    }
    // After the strike the bolt flickers: at random intervals its nodes are pushed sideways again.
    // The lengths are left as they were, so head and tail keep their timing.
    if (hasDealtDamage && zapController) {
        ElectricZap& c = *zapController;
        redrawTimer -= dt;
        if (redrawTimer <= 0.0f && nodes.size() >= 2) {
            // Adding to the timer rather than setting it carries the overshoot into the next
            // interval.
            redrawTimer +=
                EffectsRandom::Range(c.MinTimeBeforeReposition, c.MaxTimeBeforeReposition);
            const V3 firstBefore = nodes[0];
            // The last node is left out, so the end stays on the target and the next chained bolt
            // starts from there.
            for (std::size_t i = 0; i + 1 < nodes.size(); ++i)
                nodes[i] =
                    nodes[i] + sideways * EffectsRandom::Range(-c.MaxDeviation, c.MaxDeviation);
            for (std::size_t i = 1; i < nodes.size(); ++i) {
                const V3 from = i == 1 ? firstBefore : nodes[i - 1];
                const V3 seg = nodes[i] - from;
                const float len = seg.magnitude();
                segmentVectors[i] = len > 0.0f ? seg * (1.0f / len) : V3{};
            }
        }
    }
}

// Applies the hit at the bolt's last node. A unit and an object can both be set, and each is then
// handled; without a damage object they get only the visual effect. The camera shakes for a unit
// alone.
void ElectricZapLineElement::PerformZap() {
    if (nodes.empty()) return;
    const V3 s = nodes.front(), e = nodes.back();
    ElectricZap* c = zapController.get();
    if (c && c->particleSparks)
        if (auto* sparks = c->SparkParticles.get()) {
            sparks->transform().SetPosition(e);
            sparks->Emit(10);
        }
    if (c && c->shrapnelSparks)
        EffectsController::CreateShrapnel(c->sparkShrapnelPrefab.get(), e.x, e.y, 2.0f, 90.0f, 4.0f,
                                          0.1f * (e.x - s.x), 50.0f);
    if (Unit* unit = zappedUnit.get()) {
        if (hasDamageObject) {
            const DamageObject& d = damageObject;
            MapUnitHits::KnockAndDamageUnit(this, unit, d.damage, d.damageType, d.xForce, d.yForce,
                                            d.xForce >= 0.0f ? 1 : -1, true, d.x, d.y, false);
        }
        EffectsController::CreateProjectilePopWhiteEffect(e.x, e.y);
        SortOfFollow::Shake(0.1f);
    }
    if (engine::GameObject* target = zappedGameObject.get()) {
        if (hasDamageObject) {
            const DamageObject& d = damageObject;
            MapController::Damage_Local(this, target, d.damage, d.damageType, d.xForce, d.yForce,
                                        d.x, d.y);
        }
        EffectsController::CreateProjectilePopWhiteEffect(e.x, e.y);
    }
}

void ElectricZapLineElement::Update() {
    IPoolableEffectExtensions::FirstUpdateFromPool(*this);
    UpdateLightningTrail(engine::Time::deltaTime());
    // The bolt lives on while its line is shown. Without a renderer the tail's position decides
    // instead.
    if (lineRenderer && lineRenderer->enabled()) return;
    if (!lineRenderer && tailPosition < pathLength) return;
    ElectricZap* c = zapController.get();
    // A count of 3 allows up to three further bolts, made with counts 2, 1 and 0. If no unit is
    // found, the chain ends here.
    if (chainCount > 0 && c && !nodes.empty()) {
        const V3 e = nodes.back();
        // The chain looks for enemies of the attacker's own side.
        Unit* next = MapUnitSearches::GetNearestEnemyUnit(
            c->ChainPlayerNum(), chainXRange, 11, e.x + 4.0f * static_cast<float>(chainDirection),
            e.y, true, chainDirection, zappedUnit.get());
        if (next) {
            const int k = EffectsRandom::Range(0, 7);
            const V3 to{next->x, next->y + 9.0f + static_cast<float>(k), 0.0f};
            const float xScale = transform().localScale().x;
            // The horizontal push takes its sign from this object's x scale.
            const DamageObject jump(3, DamageType::Plasma, 50.0f * xScale, 25.0f, e.x, e.y, this);
            c->Create(e, to, &jump, next, nullptr, chainCount - 1,
                      static_cast<int>(static_cast<float>(chainXRange) * 0.66f), chainDirection);
        }
    }
    // Comes after the chaining because that step still reads this bolt's nodes and chain values,
    // and because an element not yet returned to the pool cannot be handed out as its own
    // successor.
    EffectDie();
}

}  // namespace Effects
