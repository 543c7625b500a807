/*
 * Runs a portal through two states, filling and open, told apart by `opened`. Awake picks the
 * ground to sink toward; the first Update outside the editor sets up the hum, wind and night sky;
 * later frames crush, shove, sink and eat scenery. Time on screen, landed blood and hits on a full
 * portal all raise `bloodAmount`, but just the last two send the opening. `OpenPortal` is what
 * changes the state, so a peer's portal stays closed until that call runs there. SpinAndScaleDown
 * sits on another object and reads the portal's position each frame to wind that object into its
 * middle.
 */
#include "objects/exit_portal.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/effects_random.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/math/mathf.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/weather_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "objects/hell_end_portal.hpp"
#include "objects/level_object_registry.hpp"
#include "terrain/decal_info.hpp"
#include "units/damage_object.hpp"
#include "units/shared_view.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"
#include "wind/wind_controller.hpp"

KAVOX_REGISTER(HeroLevelExitPortal) {
    // Whichever peer's portal filled opens it for everyone; it opens once.
    AllowedRPC(t, "OpenPortal", &HeroLevelExitPortal::OpenPortal, RpcRule::Anyone);
    t.Method("CreateDecal", &HeroLevelExitPortal::CreateDecal);
    t.Method("Damage", &HeroLevelExitPortal::Damage);
}
KAVOX_REGISTER(SpinAndScaleDown) {}

namespace {
void PlayAt(const char* name, float volume, engine::Vector3 at) {
    EffectFeedback::Get().PlaySound(name, volume, at, 1.0f);
}
}  // namespace

HeroLevelExitPortal* HeroLevelExitPortal::instance() {
    // The running engine's newest. Most levels have none (the bots ask every
    // frame): those search no objects.
    if (!LiveCount<HeroLevelExitPortal>::AnyAlive()) return nullptr;
    const auto all = engine::Engine::Current().FindObjectsOfType<HeroLevelExitPortal>();
    return all.empty() ? nullptr : all.back();
}

void HeroLevelExitPortal::Awake() {
    // A look already set is kept; otherwise it is searched for on this object. It may still be
    // null, so each later use tests it.
    if (!portalVisuals) portalVisuals = GetComponent<HellEndPortal>();
    if (HellEndPortal* visual = portalVisuals.get()) {
        visual->isExitPortal = true;
        if (engine::GameObject* g = visual->GrowingPortal.get()) g->SetActive(false);
        if (engine::GameObject* b = visual->BigPortal.get()) b->SetActive(false);
    }
    // The portal's own height is the fallback: if no ground qualifies, the drop left in `Sink` is
    // 0 and it stays where it is.
    desiredHeight = transform().position().y;
    CalculateDesiredHeight();
}

// Casts down at five columns 16 apart and keeps the highest hit. From y 400 with hits at 200, 232
// and 216 the result is 232, since 232 is below 280. When the ground is 120 or less beneath it,
// `desiredHeight` keeps its last value, so a portal that has come down does not lose its target.
void HeroLevelExitPortal::CalculateDesiredHeight() {
    if (!gameObject().engine().FindService<MapCollision>()) return;
    const engine::Vector3 p = transform().position();
    const int column = Map::GetCollumn(p.x);
    // Zero doubles as "nothing found", so ground at or below y 0 is never taken as a target.
    float highest = 0.0f;
    for (int c = column - 2; c <= column + 2; ++c) {
        const auto hit = Map::Collision().Raycast({16.0f * c, p.y, 0.0f}, {0, -1, 0}, 1280.0f,
                                                  Map::State().groundLayerStrict);
        if (hit) highest = std::max(highest, hit->point.y);
    }
    if (highest > 0.0f && highest < p.y - 120.0f) desiredHeight = highest;
}

// Moves down 32 units a second until `above` over the target, and no further once y is 128 or
// less. Toward ground at 232, a filling portal (120) halts near 352 and an open one (136) near
// 368.
void HeroLevelExitPortal::Sink(float dt, float above) {
    CalculateDesiredHeight();
    engine::Vector3 p = transform().position();
    if (p.y - desiredHeight > above && p.y > 128.0f) {
        p.y -= 32.0f * dt;
        transform().SetPosition(p);
        // Each sinking frame sets the radius back to 80, below the limit of 96, so the eating
        // starts again at the new height. Once the portal rests, the last 16 steps take half a
        // second.
        damageBackgroundRadius = 80.0f;
    }
}

void HeroLevelExitPortal::EatScenery(float dt) {
    if (damageBackgroundRadius >= 96.0f) return;
    damageBackgroundCounter += dt * damageBackgroundGrowSpeed;
    // One bite for each whole unit of radius, however long the frame: 0.1 s adds 3.2, which makes
    // three bites and carries 0.2 over. From 0 the full 96 takes 3 s.
    while (damageBackgroundCounter >= 1.0f && damageBackgroundRadius < 96.0f) {
        damageBackgroundCounter -= 1.0f;
        damageBackgroundRadius += 1.0f;
        const engine::Vector3 p = transform().position();
        MapUnitBlasts::DamageBackground(this, 15, damageBackgroundRadius, p.x, p.y);
    }
}

void HeroLevelExitPortal::Update() {
    if (Map::State().isEditing) return;
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 p = transform().position();
    if (firstFrame) {
        firstFrame = false;
        // The opening can arrive before the first frame; the test keeps the "Finish" layer that
        // `OpenPortal` has then already set.
        if (!opened) gameObject().SetLayer(engine::LayerMask::NameToLayer("Ground"));
        auto* hum = GetComponent<engine::AudioSource>();
        if (hum == nullptr) hum = &gameObject().AddComponent<engine::AudioSource>();
        hum->SetClip(EffectFeedback::Get().SoundClip("portal_hum"));
        hum->SetLoop(true);
        hum->SetSpatialBlend(1.0f);
        // Starts silent; the easing further down fades it in.
        hum->SetVolume(0.0f);
        hum_ = hum;
        if (hum->clip()) hum->Play();
        PlayAt("portal_spawn", 0.4f, p);
        CreateWind();
        // The rift turns the sky to night, over the weather's usual blend.
        WeatherFeedback::Get().SwitchWeather(WeatherType::Night, false);
    }
    // Too close is crushed, whether open or not.
    MapUnitHits::HitUnits(this, nullptr, 15, 25, DamageType::Crush, 16.0f, 16.0f, p.x, p.y, 0.0f,
                          0.0f, true, false, true, false);
    engine::AudioSource* hum = hum_.get();
    if (opened) {
        if (hum) {
            hum->SetVolume(engine::Mathf::Lerp(hum->volume(), 1.2f * audioVolume, 25.0f * dt));
            hum->SetPitch(engine::Mathf::Lerp(hum->pitch(), 1.3f, 3.0f * dt));
        }
        Sink(dt, 136.0f);
    } else {
        // The target volume rises with the blood from 0.35 when empty to 0.49 when full; the clamp
        // holds it there when over full. Once open it is 0.84.
        if (hum)
            hum->SetVolume(engine::Mathf::Lerp(
                hum->volume(), audioVolume * (0.5f + 0.2f * std::clamp(FillRatio(), 0.0f, 1.0f)),
                13.0f * dt));
        // Shoves what comes near, without hurting it.
        MapUnitBlasts::ExplodeUnits(this, 0, DamageType::Explosion, 24.0f, 6.0f, p.x, p.y, 150.0f,
                                    0.0f, -15, true, false, false);
        // On screen it fills by itself: full after 15 s. In network play on
        // what every peer counts as seen, so it fills alike everywhere.
        if (shared_view::IsItSortOfVisible(p.x, p.y, -32.0f, -32.0f)) {
            bloodIncreaseTimer += dt;
            // Time left over is carried, so the rate does not depend on the frame length.
            while (bloodIncreaseTimer >= bloodIncreaseRate) {
                bloodIncreaseTimer -= bloodIncreaseRate;
                bloodAmount += 1.0f;
                if (HellEndPortal* visual = portalVisuals.get())
                    visual->SetPortalAmount(FillRatio());
                // Filling by time alone never opens the portal. It goes on past the limit, and
                // from the 51st unit each step renews the stronger pull.
                if (bloodAmount > bloodLimit) CreateStrongerWind();
            }
        }
        Sink(dt, 120.0f);
        // Sunk a cell below its last pull: the pull follows it down.
        if (transform().position().y < lastWindY - 16.0f) {
            if (bloodAmount > bloodLimit)
                CreateStrongerWind();
            else
                CreateWind();
        }
        // Fires once, in the frame the delay crosses zero. A portal opened sooner never gets here,
        // so it skips the growing look.
        if (portalVisualsDelay > 0.0f) {
            portalVisualsDelay -= dt;
            if (portalVisualsDelay <= 0.0f) {
                if (HellEndPortal* visual = portalVisuals.get()) visual->SpawnGrowingPortal();
                EffectFeedback::Get().DistortionWobbleLargeRing(p.x, p.y, 0.0f);
            }
        }
    }
    // Comes after `Sink` in both states, so a radius just set back to 80 is used at the new
    // position.
    EatScenery(dt);
}

void HeroLevelExitPortal::Suck(float speed) {
    const engine::Vector3 p = transform().position();
    // Remembers the height of this pull; Update compares against it to decide when the portal has
    // sunk far enough for another.
    lastWindY = p.y;
    WindController::AddWindSuction(p.x, p.y, windDistance, speed);
}

void HeroLevelExitPortal::CreateWind() {
    Suck(0.4f * windSpeed);
}

void HeroLevelExitPortal::CreateStrongerWind() {
    Suck(0.66f * windSpeed);
}

// Leaves `opened` alone, so more than one call may go out before the first takes effect;
// `OpenPortal` ignores the extra ones.
void HeroLevelExitPortal::SendOpen() {
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "OpenPortal"), false);
}

void HeroLevelExitPortal::CreateDecal(DecalInfo /*decal*/) {
    BloodLanded();
}

// Counts the drop before testing the limit: at 49 the next drop makes 50 and opens the portal.
// After the opening, drops still count and crackle but no longer change the look.
void HeroLevelExitPortal::BloodLanded() {
    bloodAmount += 1.0f;
    if (HellEndPortal* visual = portalVisuals.get(); visual && !opened)
        visual->SetPortalAmount(FillRatio());
    if (!opened && bloodAmount >= bloodLimit) {
        SendOpen();
        return;
    }
    const double now = engine::Time::time();
    if (now - lastLightningSound > 0.1) {
        // The stamp is set up to 0.05 s ahead, so crackles are at least 0.1 to 0.15 s apart
        // however fast blood lands. Their volume runs from about 0.1 when empty to 0.45 when full.
        lastLightningSound = now + 0.05 * EffectsRandom::value();
        PlayAt("portal_lightning", std::min(1.0f, FillRatio()) * 0.35f + 0.1f,
               transform().position());
    }
}

// False means the hit was not taken: hits neither fill a portal that is short of its limit nor
// affect an open one.
bool HeroLevelExitPortal::Damage(DamageObject damage) {
    if (opened || bloodAmount < bloodLimit) return false;
    bloodAmount += static_cast<float>(damage.damage / 2);
    if (HellEndPortal* visual = portalVisuals.get()) visual->SetPortalAmount(FillRatio());
    SendOpen();
    return true;
}

void HeroLevelExitPortal::OpenPortal() {
    // Keeps the music fade, sound and gust from happening twice when several peers send the
    // opening.
    if (opened) return;
    EffectFeedback::Get().FadeOutMusic();
    if (HellEndPortal* visual = portalVisuals.get()) visual->SpawnPortal();
    opened = true;
    gameObject().SetLayer(engine::LayerMask::NameToLayer("Finish"));
    const engine::Vector3 p = transform().position();
    EffectFeedback::Get().DistortionWobbleLargeRing(p.x, p.y, 0.0f);
    WindController::AddWindSuction(p.x, p.y, windDistance, 1.3f * windSpeed);
    if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->SetRadius(16.0f);
    PlayAt("portal_open", 0.7f, p);
}

// ---- into the portal ----

void SpinAndScaleDown::Update() {
    // Without its portal the object stays as it is, at its current place and size.
    HeroLevelExitPortal* portal = exitPortal.get();
    if (portal == nullptr) return;
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 centre = portal->transform().position();
    engine::Vector3 p = transform().position();
    if (!started_) {
        started_ = true;
        // Taken before the first turn, as the radius that the shrinking scales down. The turn
        // itself keeps the distance.
        distanceFromCenter = std::hypot(p.x - centre.x, p.y - centre.y);
    }
    // Round the portal's middle, 40 degrees a second.
    const float a = 40.0f * dt * 3.14159265f / 180.0f;
    const float ox = p.x - centre.x, oy = p.y - centre.y;
    p.x = centre.x + ox * std::cos(a) - oy * std::sin(a);
    p.y = centre.y + ox * std::sin(a) + oy * std::cos(a);
    // And about itself, the other way, at 720.
    const engine::Vector3 e = transform().localRotation().eulerAngles();
    transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, e.z - 720.0f * dt));
    // For the first quarter second it circles at full size and distance; then `lerp` falls from 1
    // to 0 in about 3.3 s.
    if (delay >= 0.0f) {
        delay -= dt;
    } else {
        lerp = std::max(lerp - 0.3f * dt, 0.0f);
        // Keeps the sign of the x scale, so a mirrored object stays mirrored while it shrinks.
        const float sx = transform().localScale().x < 0.0f ? -lerp : lerp;
        transform().SetLocalScale({sx, lerp, lerp});
        const float dx = p.x - centre.x, dy = p.y - centre.y;
        const float d = std::hypot(dx, dy);
        // At the exact middle there is no direction to divide out, so the position is left alone.
        if (d > 0.0f) {
            // The radius is worked out from the starting distance, not the current one, so the
            // shrinking does not compound: begun 20 away, the object is 10 away at `lerp` 0.5.
            p.x = centre.x + dx / d * lerp * distanceFromCenter;
            p.y = centre.y + dy / d * lerp * distanceFromCenter;
        }
    }
    transform().SetPosition(p);
}

// ---- the template ----

namespace exit_portal_templates {

void Register(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        AddHellPortalLooks(go, true);
        // Hits land on it while it fills; once open it is the level's finish.
        go.AddComponent<engine::SphereCollider>().SetRadius(12.0f);
        go.AddComponent<HeroLevelExitPortal>();
    });
}

}  // namespace exit_portal_templates

KAVOX_LEVEL_OBJECT("Hero Level Exit Portal", exit_portal_templates::Register);
