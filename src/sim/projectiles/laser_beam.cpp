/*
 * Runs a beam through three phases, charge, burn and fade, with the picture kept in a component of
 * its own. Fire or FireAt sets the origin and aim and calls Begin, which starts the visuals. From
 * then on each step recomputes angle, length and drawing in that order, since each needs the one
 * before. While burning, RunDamage hits units along the line and gathers the ground objects the
 * beam touches, damaging them as they leave its list. The beam hands its end points to the
 * visuals, which keep their own clock.
 */
#include "projectiles/laser_beam.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/maths/math.hpp"
#include "engine/math/mathf.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "net/rpc_security.hpp"
#include "projectiles/projectile_registry.hpp"
#include "terrain/theme_templates.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(LaserBeamVisuals) {}
// The remote call named "Fire" leads to FireAt, the aimed version, and not to the method called
// Fire.
KAVOX_REGISTER(LaserBeam) {
    // Only the beam's owner starts the beam on every peer.
    AllowedRPC(t, "Fire", &LaserBeam::FireAt, RpcRule::OwnerOnly);
}

namespace {

// Serves both as the reach of each ray and as the beam's length when it meets no ground.
constexpr float kMaxLength = 1000.0f;
// A frame longer than this (a hitch, a stalled window) counts as this long, so
// one slow frame neither skips the charge nor sweeps the beam across the level.
constexpr float kMaxStep = 0.1f;

// The first ground along the ray; none where the level has no collision world.
std::optional<MapRayHit> Ray(engine::Vector3 from, engine::Vector3 direction, int layerMask) {
    auto* collision = engine::Engine::Current().FindService<MapCollision>();
    if (collision == nullptr) return std::nullopt;
    return collision->Raycast(from, direction, kMaxLength, layerMask);
}

engine::Vector4 Lerp4(engine::Vector4 a, engine::Vector4 b, float t) {
    t = engine::Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
            a.w + (b.w - a.w) * t};
}

}  // namespace

// ---- the visuals ----

void LaserBeamVisuals::Fire(float chargeTime, float beamWidth, float beamDuration,
                            float dissipateTime) {
    charge = chargeTime;
    maxWidth = beamWidth;
    duration = beamDuration;
    dissipate = dissipateTime;
    // One clock counts down through all phases. With charge 0.5, duration 2 and fade 0.4 it starts
    // at 2.9, charges down to 2.4, burns down to 0.4 and then fades.
    ticker = chargeTime + beamDuration + dissipateTime;
}

void LaserBeamVisuals::InitValues() {
    // No width is negative, so the first step sees a change and sets up the material. The clock is
    // left alone, so a Fire made before Start is kept.
    previousWidth = -1.0f;
    Width = 0.0f;
}

void LaserBeamVisuals::Start() {
    InitValues();
}

void LaserBeamVisuals::LateUpdate() {
    Step(engine::Time::deltaTime());
}

void LaserBeamVisuals::Step(float dt) {
    if (ticker > 0.0f) {
        ticker -= dt;
        if (ticker < dissipate) {
            Width = engine::Mathf::Lerp(0.0f, maxWidth, ticker / dissipate);
            TintLerp = engine::Mathf::Clamp01(ticker / dissipate);
        } else if (ticker < dissipate + duration) {
            Width = maxWidth;
            TintLerp = 1.0f;
        } else {
            // The charge grows to half width and no further; the burn then jumps to full. With a
            // width of 8 it goes from 0 through 2 at the halfway point to 4, and then 8.
            Width = engine::Mathf::Lerp(maxWidth, 0.0f,
                                        ((ticker - dissipate - duration) / charge + 1.0f) * 0.5f);
            TintLerp = 0.0f;
        }
    }
    // Look and visibility are worked out anew when the width changes, but the ends are followed in
    // every step, because a beam of steady width may still turn.
    if (Width != previousWidth) {
        isGrowing = previousWidth < Width;
        material.tint = engine::Color::Lerp(TintColour, engine::Color{1, 1, 1, 1}, TintLerp);
        dissolveEmitting = Width > 0.0f && Width <= DissolveWidth;
        previousWidth = Width;
        rendererEnabled = Width != 0.0f;
        // A thin beam blends its bend from one set when growing and another when shrinking,
        // reaching the full set at ParamBlend.
        if (Width < ParamBlend)
            material.bendParams = Lerp4(isGrowing ? StartBendParams : EndBendParams, FullBendParams,
                                        Width / ParamBlend);
        if (rendererEnabled) {
            material.width = Width;
            // Rises with the width up to 0.5 and then holds: a width of 0.25 gives 0.63.
            material.params.y =
                Width < 0.5f ? engine::Mathf::Lerp(0.0f, 1.26f, 2.0f * Width) : 1.26f;
        }
    }
    const float dx = beamEnd.x - beamSource.x, dy = beamEnd.y - beamSource.y;
    // The floor keeps the texture scale from falling to nothing when both ends meet.
    beamLength = std::max(std::sqrt(dx * dx + dy * dy), MinBeamLength);
    beamScaleX = beamLength / referenceLength;
    material.mainTexScaleY = tilingFactor * beamLength;
    DrawBody();
}

void LaserBeamVisuals::DrawBody() {
    if (!body) return;
    body->SetActive(rendererEnabled);
    if (!rendererEnabled) return;
    const float dx = beamEnd.x - beamSource.x, dy = beamEnd.y - beamSource.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // The cell is 16 units square: the strip runs the beam's length and is as
    // thick as the width makes it, up to 1.25 cells at full strength.
    body->transform().SetPosition(
        {beamSource.x + dx * 0.5f, beamSource.y + dy * 0.5f, beamSource.z - 1.0f});
    body->transform().SetEulerAngles({0.0f, 0.0f, std::atan2(dy, dx) * 180.0f / 3.14159265f});
    // A maximum width of zero would divide by zero, so it gives no thickness. At half width the
    // strip is 0.625 cells thick.
    const float thickness = maxWidth > 0.0f ? 1.25f * std::min(1.0f, Width / maxWidth) : 0.0f;
    body->transform().SetLocalScale({std::max(length, 1.0f) / 16.0f, thickness, 1.0f});
    if (auto* sprite = body->GetComponent<engine::SpriteSM>()) sprite->SetColor(material.tint);
}

// ---- the beam ----

void LaserBeam::Awake() {
    NetworkObject::Awake();
    // Taken as the default on waking; a mask from SetGroundLayer has to come after this to last.
    groundLayer = Map::State().groundLayerStrict;
}

// The caller must have set currentOrigin and the aim first. With an origin object the start point
// is stored in that object's own space, so the beam moves and turns with it; without one it is
// kept as a world point.
void LaserBeam::Begin(float duration, engine::Behaviour* originObject, int num) {
    const engine::Vector3 origin = currentOrigin;
    if (originObject != nullptr) {
        attachedTransform = &originObject->gameObject();
        localPosition = originObject->transform().InverseTransformPoint(origin);
    } else {
        attachedTransform = nullptr;
        localPosition = origin;
    }
    life = duration;
    playerNum = num;
    if (laserBeamVisuals)
        laserBeamVisuals->Fire(beamStartupDelayDelay + 0.1f, beamWidth * visualsWidthM, duration,
                               disappateTime - 0.03f);
    // A step of zero time places the origin and direction without turning the beam; RunLength
    // needs both.
    RunAngle(0.0f);
    RunLength();
    DrawLaser();
    CalculateWidth();
    Play("laser_charge", chargeUpVolume);
}

void LaserBeam::Fire(engine::Vector3 origin, float startAngle, float duration, float rotateSpeed,
                     engine::Behaviour* originObject, int num) {
    transform().SetPosition(origin);
    currentOrigin = origin;
    // In radians, as the cosine and sine in RunAngle take it; the rotation speed is thus radians
    // per second.
    angle = startAngle;
    rotationSpeed = rotateSpeed;
    Begin(duration, originObject, num);
}

void LaserBeam::FireAt(engine::Vector3 origin, engine::Behaviour* target, float duration,
                       engine::Behaviour* originObject, int num) {
    currentOrigin = origin;
    targetTransform = target != nullptr ? &target->gameObject() : nullptr;
    // An aimed beam has no turn of its own. RunDamage reads this too and treats a zero speed as a
    // beam standing still, even when the target moves.
    rotationSpeed = 0.0f;
    Begin(duration, originObject, num);
}

void LaserBeam::SetGroundLayer(int layerMask) {
    // Measured and drawn again at once, so the beam does not show the old mask's length until the
    // next step.
    groundLayer = layerMask;
    RunLength();
    DrawLaser();
}

void LaserBeam::RunAngle(float t) {
    if (attachedTransform)
        currentOrigin = attachedTransform->transform().TransformPoint(localPosition);
    else
        currentOrigin = localPosition;
    if (targetTransform) {
        const engine::Vector3 to = targetTransform->transform().position();
        // Aims 16 above the target's position. With no target the angle moves on by the rotation
        // speed alone.
        angle = Math::GetAngle(to.x - currentOrigin.x, to.y + 16.0f - currentOrigin.y);
    } else {
        angle += rotationSpeed * t;
    }
    // Exactly of length one, whatever the angle.
    currentDirection = {std::cos(angle), std::sin(angle), 0.0f};
}

void LaserBeam::RunLength() {
    const auto hit = Ray(currentOrigin, currentDirection, groundLayer);
    if (!hit) {
        currentLength = kMaxLength;
        return;
    }
    const float dx = hit->point.x - currentOrigin.x, dy = hit->point.y - currentOrigin.y;
    currentLength = std::sqrt(dx * dx + dy * dy);
}

void LaserBeam::DrawLaser() {
    // The beam's own axis points up: a beam fired straight up has 90 + 270 = 360 degrees, which is
    // no turn.
    transform().SetEulerAngles({0.0f, 0.0f, angle * 180.0f / 3.14159265f + 270.0f});
    linePoint0 = currentOrigin;
    linePoint1 = currentOrigin + currentDirection * currentLength;
    if (laserBeamVisuals) {
        laserBeamVisuals->beamSource = linePoint0;
        laserBeamVisuals->beamEnd = linePoint1;
    }
}

void LaserBeam::CalculateWidth() {
    const float k = engine::Mathf::Clamp01(beamStartupDelayCounter / beamStartupDelayDelay);
    // Runs from a quarter of the beam width to one and a quarter: a width of 8 goes from 2 to 10
    // over the startup delay.
    lineWidth = k * beamWidth + 0.25f * beamWidth;
}

void LaserBeam::Play(const char* clip, float volume) {
    SoundFeedback::Get().PlayNamedClipAt(clip, volume, currentOrigin);
}

void LaserBeam::Release(engine::GameObject* collider) {
    // The list may hold objects that no longer exist; they drop out without damage.
    if (collider == nullptr) return;
    const engine::Vector3 at = collider->transform().position();
    MapController::Damage_Local(this, collider, damage, DamageType::Crush, 0.0f, 0.0f, at.x, at.y);
}

// Works in ticks of damageRate seconds, at most one per call, with the remainder kept. Units are
// hit on each tick, whereas ground objects pass through damagedColliders and take their damage on
// release.
void LaserBeam::RunDamage(float t) {
    damageCounter += t;
    if (damageCounter < damageRate) return;
    damageCounter -= damageRate;
    ++damageCount;
    const engine::Vector3 end = currentOrigin + currentDirection * currentLength;
    MapUnitHits::HitUnits(this, nullptr, -15, 12, DamageType::Fire, currentOrigin, end,
                          damageBeamWidth);
    EffectFeedback::Get().Explosion(end.x, end.y, 8.0f, 8.0f, 0.0f, 0.1f, 80.0f, 0.0f, 0.0f, false);
    EffectFeedback::Get().ProjectilePopWhite(end.x, end.y);

    // One ray for each 8 of width, rounded up: a width of 20 gives three, at -10, 0 and 10 across
    // the beam. A single ray runs down the middle.
    const int n = std::max(1, static_cast<int>(std::ceil(damageBeamWidth * 0.125f)));
    const engine::Vector3 across{-currentDirection.y, currentDirection.x, 0.0f};
    struct RayHit {
        engine::GameObject* object;
        float distance;
    };
    std::vector<RayHit> hits;
    hits.reserve(static_cast<std::size_t>(n));
    float nearest = kMaxLength;
    for (int i = 0; i < n; ++i) {
        const float b = n >= 2
                            ? static_cast<float>(i) / static_cast<float>(n - 1) * damageBeamWidth -
                                  0.5f * damageBeamWidth
                            : 0.0f;
        const engine::Vector3 from = currentOrigin + across * b;
        const auto hit = Ray(from, currentDirection, groundLayer);
        if (!hit || hit->object == nullptr) continue;
        const float dx = hit->point.x - from.x, dy = hit->point.y - from.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        hits.push_back({hit->object, d});
        nearest = std::min(nearest, d);
    }
    std::vector<engine::GameObject*> touched;
    for (const RayHit& h : hits) {
        // Drops hits far behind the nearest one, such as a ray slipping past an edge. With the
        // nearest at 100 and a width of 20, a hit at 128 or more is ignored.
        if (h.distance >= nearest + damageBeamWidth + 8.0f) continue;
        if (std::find(touched.begin(), touched.end(), h.object) == touched.end())
            touched.push_back(h.object);
        const bool listed = std::any_of(damagedColliders.begin(), damagedColliders.end(),
                                        [&](const auto& r) { return r.get() == h.object; });
        // touched is new on each tick, while this list lasts between ticks and holds each object
        // once.
        if (!listed) damagedColliders.emplace_back(h.object);
    }
    // Goes backwards, so an erase does not shift entries still to be visited.
    for (int i = static_cast<int>(damagedColliders.size()) - 1; i >= 0; --i) {
        engine::GameObject* c = damagedColliders[static_cast<std::size_t>(i)].get();
        const bool wasTouched =
            c != nullptr && std::find(touched.begin(), touched.end(), c) != touched.end();
        // A turning beam holds an object as long as it touches it and damages it when it moves
        // off. A still beam would never move off, so it releases on even ticks: a wall listed on
        // tick 1 is damaged on tick 2 and listed again on tick 3.
        if (wasTouched && (rotationSpeed != 0.0f || damageCount % 2 == 1)) continue;
        damagedColliders.erase(damagedColliders.begin() + i);
        Release(c);
    }
}

void LaserBeam::Update() {
    Step(engine::Time::deltaTime());
}

void LaserBeam::Step(float frame) {
    // Negative frame times count as zero, so no timer can run backwards.
    const float t = std::clamp(frame, 0.0f, kMaxStep);
    if (beamStartupDelayCounter < beamStartupDelayDelay) {
        beamStartupDelayCounter += t;
        CalculateWidth();
        RunAngle(t);
        RunLength();
        DrawLaser();
        // Reached once, since the next step no longer enters the startup branch; the burn and its
        // damage begin with that step.
        if (beamStartupDelayCounter >= beamStartupDelayDelay) {
            Play("laser_beam", laserVolume);
            // The length follows the burn time within limits: a life of 2 gives 0.5, one of 0.8
            // gives 0.2.
            SoundFeedback::Get().LowPassFilter(0.2f, std::clamp(life - 0.6f, 0.1f, 0.5f));
        }
    } else if (dissapating) {
        disappateTime -= t;
        if (disappateTime <= 0.0f) {
            gameObject().engine().Destroy(gameObject());
            // Leaves right after the destroy, so nothing below touches the beam again.
            return;
        }
    } else {
        life -= t;
        RunAngle(t);
        RunLength();
        // Comes after the angle and length, so the damage falls along this step's line and not the
        // last one's.
        RunDamage(t);
        DrawLaser();
        shakeCounter += t;
        // A jolt every tenth of a second of burning, not one in every frame.
        if (shakeCounter > 0.1f) {
            shakeCounter -= 0.1f;
            CameraFeedback::Get().Shake(0.2f, 1.0f, currentOrigin);
        }
        if (life <= 0.0f) {
            // Whatever is still listed gets its damage now; an object that a turning beam touched
            // to the end would otherwise go without.
            for (int i = static_cast<int>(damagedColliders.size()) - 1; i >= 0; --i) {
                engine::GameObject* c = damagedColliders[static_cast<std::size_t>(i)].get();
                damagedColliders.erase(damagedColliders.begin() + i);
                Release(c);
            }
            dissapating = true;
            Play("laser_dissipate", dissapateVolume);
        }
    }
}

namespace {

void RegisterLaserBeam(engine::Engine& e, const char* name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& beam = go.AddComponent<LaserBeam>();
        auto& looks = go.CreateChild("Beam Visuals");
        auto& visuals = looks.AddComponent<LaserBeamVisuals>();
        // The beam reaches its visuals through this pointer and works without them when it is
        // null.
        beam.laserBeamVisuals = &visuals;
        auto& body = looks.CreateChild("Beam Body");
        theme_templates::AddSprite(body, {"laser_beam", "beam"});
        // Hidden until DrawBody finds a width above zero, so no strip shows before the charge.
        body.SetActive(false);
        visuals.body = &body;
    });
}

}  // namespace

KAVOX_PROJECTILE(laser_beam::kTemplate, projectile_registry::Spawn::Networked, RegisterLaserBeam);
