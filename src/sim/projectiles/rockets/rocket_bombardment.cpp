/*
 * Brings rockets and shells down from above, each drawing an aiming line ahead of it and a cross
 * where that line meets the ground. RunBombardmentFrame is the frame they share: three flight
 * steps, then smoke, life, line and acceleration, with a false result once the shot has ended. A
 * launch rocket calls one of them down when its own blast runs on the owner's peer. The template
 * functions near the end fit the lines, the cross and the sounds that the methods rely on.
 */
#include "projectiles/rockets/rocket_bombardment.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"
#include "players/player_queries.hpp"
#include "projectiles/grenades/airstrike_grenade.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/rockets/rocket_sounds.hpp"
#include "units/character_controller.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"

namespace {

// Held once for the engine, not per rocket, so that successive shots differ: the first steps the
// salvo's colour, the other two spread the launches that seek a player.
struct Counters {
    int redWhiteAndBlue = 0;
    int offsetSide = 1;
    int offsetAmount = 0;
};
engine::EngineLocal<Counters> counters;

// The nearest whole number, halves to the even neighbour.
float Nearest(float v) {
    // This holds under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(v);
}

}  // namespace

// ---- the impact marker ----

void BombardmentCross::Show(engine::Vector3 at) {
    // Taken off the rocket before it is placed, so the cross stays on the ground while the rocket
    // flies on, and can fade after the rocket is gone.
    transform().SetParent(nullptr, true);
    transform().SetPosition({at.x, at.y, 0.0f});
    transform().SetRotation(engine::Quaternion::identity());
    gameObject().SetActive(true);
    shown = true;
}

void BombardmentCross::GoAway() {
    // A cross that was never shown is still the rocket's child and needs no fade of its own.
    if (!shown) return;
    leaving = true;
}

void BombardmentCross::Update() {
    if (!leaving) return;
    // Falls by 3 a second, so a fade of 1 lasts a third of a second. The last step can go below
    // zero, hence the clamp on the alpha.
    fade -= 3.0f * Projectile::ClampedFrameTime();
    if (auto* sprite = GetComponentInChildren<engine::SpriteSM>())
        sprite->SetColor({1.0f, 1.0f, 1.0f, std::max(fade, 0.0f)});
    if (fade <= 0.0f) engine::Destroy(gameObject());
}

// ---- the bombardment rocket ----

int& RocketBombardment::redWhiteAndBlueCount() {
    return counters->redWhiteAndBlue;
}

void RocketBombardment::RedWhiteAndBlue() {
    // The colour is taken before the count moves on, so counts 0, 1, 2 and 3 give colours 0, 1, 2
    // and 0.
    const int c = redWhiteAndBlueCount() % 3;
    ++redWhiteAndBlueCount();
    UseLine(c);
    // The spawner's count decides; the other peers' copies take its colour.
    if (IsMine() && Registry::GetNID(*this) != NID())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "UseLine"), false, c);
}

void RocketBombardment::UseLine(int colour) {
    engine::LineRenderer* next = colour == 1   ? lineWhite.get()
                                 : colour == 2 ? lineBlue.get()
                                               : nullptr;
    // Colour 0, an unknown number and a colour whose line is missing all end here, with the
    // present line kept.
    if (!next || next == line.get()) return;
    if (line) line->gameObject().SetActive(false);
    next->gameObject().SetActive(true);
    line = next;
    // The new line starts at the rocket's present place with no length, and RunAimingLine draws it
    // out from there while the line is still running.
    lineOrigin = {x, y, -20.0f};
    line->SetPositions({lineOrigin, lineOrigin});
}

void RocketBombardment::Fire(float newX, float newY, float xI_, float yI_, float zOffset_,
                             int playerNum_, engine::Behaviour* firedBy_) {
    // Goes straight to the base and past Rocket::Fire, so no late-arrival catch-up is taken; the
    // trail's start, which that method would have set, is set here.
    Projectile::Fire(newX, newY, xI_, yI_, zOffset_, playerNum_, firedBy_);
    lastTrailX = newX;
    lastTrailY = newY;
    lineOrigin = {newX, newY, -20.0f};
    if (line) line->SetPositions({lineOrigin, {newX + 0.001f * xI_, newY + 0.001f * yI_, 0.0f}});
    const engine::Vector3 d{xI_, yI_, 0.0f};
    // The target is 1000 long whatever the speed, so lineM counts in thousands: 0.5 puts the
    // line's end 500 along the path. A shot without speed has no direction to normalise and gets a
    // zero target.
    lineTarget = d.sqrMagnitude() > 0.0f ? d.normalized() * 1000.0f : engine::Vector3{};
    if (cross) cross->gameObject().SetActive(false);
}

void RocketBombardment::SetPosition() {
    transform().SetPosition({x, y, z + zOffset});
}

bool RocketBombardment::RunBombardmentFrame() {
    // Each step is about a third of the frame: at 0.03 s it is 0.0099. The clamp holds a step to
    // 0.0334, so a long hitch moves the rocket by about 0.1 s of flight at most.
    const float t3 = std::clamp(engine::Time::deltaTime() * 0.33f, 0.0f, 0.0334f);
    t = t3;
    for (int i = 0; i < 3; ++i) {
        RunProjectile(t3);
        // A step may have ended the rocket or switched it off, and then neither the remaining
        // steps nor the smoke, life and line may run on it.
        if (!gameObject().activeInHierarchy() || !enabled()) return false;
    }
    // Smoke and life are charged for all three steps together, while the line and the acceleration
    // below are given a single step, so those two run at about a third of the clock.
    RunSmokeTrail(3.0f * t3);
    life -= 3.0f * t3;
    if (life <= 0.0f) {
        MakeEffects(false, x, y, false, raycastHit.normal, raycastHit.point);
        DestroyShot();
        return false;
    }
    RunAimingLine(t3);
    if (accelerationSpeed > 0.0f) {
        const float s = std::sqrt(xI * xI + yI * yI);
        if (s > 0.0f) {
            // Both parts of the speed grow by one factor, which keeps the heading: at 300, with an
            // acceleration of 100 and a step of 0.01, the factor is 301 / 300. A rocket standing
            // still has no heading to keep and is passed over.
            const float k = (s + accelerationSpeed * t3) / s;
            SetSpeed(xI * k, yI * k);
        }
    }
    if (trailParticles)
        trailParticles->transform().SetPosition(transform().TransformPoint({7.0f, 0.0f, 0.0f}));
    return true;
}

void RocketBombardment::Update() {
    // Rocket::Update is not called, so its catch-up and its timers do not run here, and firedBy is
    // not forgotten after half a second.
    RunBombardmentFrame();
}

void RocketBombardment::OnDestroy() {
    // A shown cross is no longer the rocket's child, so a rocket that goes without a blast has to
    // send it away here or it would stay on the ground.
    RemoveCross();
    Rocket::OnDestroy();
}

void RocketBombardment::RunAimingLine(float t_) {
    // lineM has two meanings in turn: while the line runs it is the length in thousands, and
    // afterwards it is the strength that fades away.
    if (runningLine) {
        lineM += t_ * lineGrowSpeed;
        const engine::Vector3 v = lineTarget * lineM;
        if (line && line->positionCount() >= 2) line->SetPosition(1, lineOrigin + v);
        // Past 1500 the line gives up looking for ground and fades from 1. The ray below is still
        // cast in this call, and a hit there replaces that 1 with its own starting strength.
        if (lineM > 1.5f) {
            runningLine = false;
            lineM = 1.0f;
        }
        const float length = std::sqrt(v.x * v.x + v.y * v.y);
        // The ray covers the whole line from its origin each time, not just the newly grown
        // stretch. On a hit the cross is set at the line's present tip.
        if (length > 0.0f &&
            Map::Collision().Raycast({lineOrigin.x, lineOrigin.y, 0.0f}, lineTarget.normalized(),
                                     length, groundLayer)) {
            runningLine = false;
            lineM = 3.0f * lineFadeTime;
            if (cross) cross->Show(lineOrigin + v);
        }
        return;
    }
    lineM = std::clamp(lineM - t_ * lineFadeSpeed, 0.0f, 3.0f);
    // Alpha is half of lineM: 3 gives 1.5, 2 gives 1 and 1 gives 0.5, so the line looks solid
    // until lineM drops below 2. The line's own tint gives way to grey as soon as the fade begins.
    if (line) line->startColor = line->endColor = {0.5f, 0.5f, 0.5f, 0.5f * lineM};
}

void RocketBombardment::RemoveCross() {
    if (!cross) return;
    // This can run at the blast and again in OnDestroy; a second GoAway only sets the same flag
    // once more.
    if (cross->shown)
        cross->GoAway();
    else
        cross->gameObject().SetActive(false);
}

void RocketBombardment::CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                                      engine::Vector3 hitNormal, engine::Vector3 hitPoint) {
    if (spawnProjectileOnDeath) {
        // Splits instead of exploding: the owner's peer makes the piece for all.
        if (!IsMine()) return;
        // The shooter's present number is preferred. A firedBy that is null or of another type
        // fails the cast, and the rocket's own number stands.
        int num = playerNum;
        if (auto* shooter = dynamic_cast<TestMarvadiAnim*>(firedBy.get()))
            num = shooter->playerNum();
        // The piece goes on from the rocket's place at the rocket's speed, with a third of its
        // life: 8 becomes about 2.66. The result can be null, in which case there is no life to
        // cut.
        if (Projectile* child = ProjectileController::SpawnProjectileOverNetwork(
                *spawnProjectileOnDeath, firedBy.get(), x, y, xI, yI, true, num, false, false,
                0.0f))
            child->life *= 0.333f;
        return;
    }
    RemoveCross();
    Rocket::CreateEffects(particles, x_, y_, useRayCast, hitNormal, hitPoint);
    // Every peer runs the blast, so each burns its own copy of the ground.
    MapController::BurnGround_Local(1.25f * range, x_, y_, groundLayer);
    // Fire for 1 damage comes on top of the blast and reaches a little further than its damage,
    // 33.6 against 28 at the default range.
    MapUnitHits::HitUnits(firedBy.get(), 1, DamageType::Fire, 1.2f * range, x_, y_, 0.0f, 100.0f,
                          true, false);
    EffectFeedback::Get().Plumes(x_, y_, 3, 8.0f, 270.0f, 0.0f, 0.0f);
}

// ---- the bombardment shell ----

void ShellBombardment::Start() {
    RocketBombardment::Start();
    if (!whistle) {
        auto& audio = gameObject().AddComponent<engine::AudioSource>();
        audio.SetClip(EffectFeedback::Get().SoundClip("shell_whistle"));
        audio.SetSpatialBlend(1.0f);
        audio.SetRolloffMode(engine::AudioRolloffMode::Linear);
        audio.SetMaxDistance(600.0f);
        audio.SetVolume(0.5f);
        whistle = &audio;
    }
    whistle->SetPitch(2.0f);
    whistle->Play();
}

void ShellBombardment::Update() {
    if (!RunBombardmentFrame()) return;
    // The pitch sinks by 0.5 a second, from the 2.0 set in Start to 1.0 after two seconds. The
    // clamp keeps a long frame from dropping it by more than 0.0167 at once.
    if (whistle)
        whistle->SetPitch(whistle->pitch() -
                          0.5f * std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f));
}

void ShellBombardment::RunProjectile(float t_) {
    // A shell made on this peer alone (a level's bombardment in network play,
    // fired by every peer on one frame) is its own, wherever it is made.
    if (IsMine() || Registry::GetNID(*this) == NID()) {
        RocketBombardment::RunProjectile(t_);
        return;
    }
    // Another peer's shell skips the base step and is only moved and placed. The owner's burst
    // reaches it through the message sent in CreateEffects.
    if (!gameObject().activeInHierarchy() || !enabled()) return;
    MoveProjectile();
    SetPosition();
}

void ShellBombardment::Bounce(const ProjectileRayHit& hit) {
    // The burst is lifted 3 off the surface along its normal: a hit on level ground at height 100
    // bursts at 103.
    const engine::Vector3 p = hit.point + hit.normal * 3.0f;
    MakeEffects(true, p.x, p.y, true, hit.normal, hit.point);
    DestroyShot();
    hasHit = true;
}

void ShellBombardment::CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                                     engine::Vector3 hitNormal, engine::Vector3 hitPoint) {
    // A networked shell's owner tells the other peers and then blasts, a copy first takes the
    // owner's point, and a shell without a network id sends nothing. All three go on to the blast
    // below, which has no ownership test, unlike the one in Rocket::CreateEffects.
    const bool networked = Registry::GetNID(*this) != NID();
    if (networked && IsMine()) {
        // The others' copies burst here, now.
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "MakeEffects"), false, particles,
                        x_, y_, useRayCast, hitNormal, hitPoint);
    } else if (networked) {
        // Told by the owner: this copy bursts where the owner's did, and goes.
        SetXY(x_, y_);
        DestroyShot();
    }
    RemoveCross();
    EffectFeedback& fx = EffectFeedback::Get();
    fx.Plumes(x_, y_, 3, 8.0f, 270.0f, 0.0f, 0.0f);
    MapController::DamageGround(firedBy.get(), damage, damageType, range, x_, y_);
    MapController::BurnGround_Local(0.7f * range, x_, y_, groundLayer);
    fx.ExplosionRangePop(x_, y_, -1.0f, 3.0f * range);
    // At the shell template's range of 32, units are knocked out to 48 and damaged within 25.6.
    // The -1 stands where Rocket passes its playerNum.
    MapUnitBlasts::ExplodeUnits(firedBy.get(), damage, damageType, 1.5f * range, 0.8f * range, x_,
                                y_, blastForce, 400.0f, -1, false, false, true);
    Map::ShakeTrees(x_, y_, 256.0f, 64.0f, 128.0f);
    fx.HugeExplosion(x_, y_, 0.25f * range, 0.25f * range, 120.0f, 1.0f, 1.5f * range, 1.0f, 0.7f,
                     4, 200, 400.0f, 160.0f, 1.0f);
    Map::DamageDoodads(damage, damageType, x_, y_, 0.0f, 0.0f, range, playerNum, nullptr);
}

// ---- the launch rocket ----

int& RocketLaunch::offsetSide() {
    return counters->offsetSide;
}

int& RocketLaunch::offsetAmount() {
    return counters->offsetAmount;
}

void RocketLaunch::CreateEffects(bool particles, float x_, float y_, bool useRayCast,
                                 engine::Vector3 hitNormal, engine::Vector3 hitPoint) {
    // It hit something before its time ran out: it blasts as well.
    if (life > 0.0f) Rocket::CreateEffects(particles, x_, y_, useRayCast, hitNormal, hitPoint);
    EffectFeedback::Get().PlaySound("launch_rocket_call", 0.5f, {x_, y_, 0.0f}, 1.0f);
    // The bombardment is called down once, by the peer that owns the rocket:
    // every peer runs this blast, and each would otherwise call one of its own.
    if (!IsMine() || !rocketBombardmentPrefab) return;
    if (seekPlayer) {
        float px = 0.0f, py = 0.0f;
        int chosen = -1;
        // With no player to aim at, nothing is called down and the offsets stay as they were for
        // the next launch.
        if (!PlayerQueries::GetRandomPlayerPos(px, py, chosen)) return;
        // Shifts the aim by 0 to 6 cells of 16, on a side that flips after each seeking launch:
        // side -1 with an amount of 9 gives -1 * 2 * 16 = -32. The very first one, with an amount
        // of 0, is aimed at the player's own column.
        px += static_cast<float>(offsetSide() * (offsetAmount() % 7) * 16);
        offsetAmount() += random->Range(1, 3);
        // The column is snapped to a multiple of 16, so 107 becomes 112. Starting 500 beyond the
        // camera's MaxY keeps the rocket out of view at first.
        ProjectileController::SpawnProjectileOverNetwork(
            *rocketBombardmentPrefab, firedBy.get(), Nearest(px / 16.0f) * 16.0f,
            CameraFeedback::Get().MaxY() + 500.0f, 0.0f, -300.0f, false, -1, false, false, 0.0f);
        offsetSide() = -offsetSide();
        return;
    }
    // The fall is spread in cells of 16 around the burst's snapped column: 0 lands 160 to the
    // left, 10 on the column itself and 20 lands 160 to the right.
    const int n = random->Range(0, 21);
    ProjectileController::SpawnProjectileOverNetwork(
        *rocketBombardmentPrefab, firedBy.get(), Nearest(x_ / 16.0f) * 16.0f - 160.0f + 16.0f * n,
        y_ + 420.0f, 0.0f, -300.0f, false, -1, false, false, 0.0f);
}

// ---- templates ----

namespace {

engine::LineRenderer& AimingLine(engine::GameObject& go, const char* name, engine::Color c,
                                 bool active) {
    // Each line is an object of its own, because UseLine swaps colours by switching whole objects
    // on and off.
    auto& child = go.CreateChild(name);
    auto& l = child.AddComponent<engine::LineRenderer>();
    l.SetPositionCount(2);
    l.startWidth = 1.0f;
    l.endWidth = 1.0f;
    l.startColor = l.endColor = c;
    child.SetActive(active);
    return l;
}

template <class B>
void DressBombardment(engine::GameObject& go, const char* cell, int damage, float life) {
    auto& b = go.AddComponent<B>();
    b.damage = damage;
    b.life = life;
    b.projectileSize = 6.0f;
    rocket_sounds::AddBlastSounds(go, b);
    // Only this line starts active; it serves as colour 0, for which UseLine changes nothing.
    b.line = &AimingLine(go, "Line", {1.0f, 0.25f, 0.2f, 0.5f}, true);
    b.lineWhite = &AimingLine(go, "Line White", {1.0f, 1.0f, 1.0f, 0.5f}, false);
    b.lineBlue = &AimingLine(go, "Line Blue", {0.3f, 0.45f, 1.0f, 0.5f}, false);
    auto& cross = go.CreateChild("Cross");
    // The picture hangs below the cross, where BombardmentCross::Update finds it with
    // GetComponentInChildren.
    theme_templates::AddSprite(cross.CreateChild("Sprite"), {"rockets", "cross"});
    b.cross = &cross.AddComponent<BombardmentCross>();
    cross.SetActive(false);
    theme_templates::AddSprite(go.CreateChild("Sprite"), {"rockets", cell});
}

void RegisterRocketBombardment(engine::Engine& e, const char* name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        DressBombardment<RocketBombardment>(go, "bombardment_rocket", 5, 8.0f);
    });
}

// The airstrike's salvo rocket: the bombardment rocket under the marker's name.
void RegisterAirstrikeRocket(engine::Engine& e, const char* name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        DressBombardment<RocketBombardment>(go, "bombardment_rocket", 5, 8.0f);
        // Has to follow the dressing, which sets the size to 6.
        go.GetComponent<RocketBombardment>()->projectileSize = 8.0f;
    });
}

void RegisterShellBombardment(engine::Engine& e, const char* name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        DressBombardment<ShellBombardment>(go, "bombardment_shell", 8, 8.0f);
        auto& s = *go.GetComponent<ShellBombardment>();
        s.range = 32.0f;
        s.blastForce = 200.0f;
        s.damageType = DamageType::Explosion;
    });
}

void RegisterRocketLaunch(engine::Engine& e, const char* name) {
    // The engine is captured by reference, so it must outlive the template that keeps this
    // function.
    e.RegisterTemplate(name, [&e](engine::GameObject& go) {
        auto& r = go.AddComponent<RocketLaunch>();
        r.damage = 5;
        r.life = 1.2f;
        rocket_sounds::AddBlastSounds(go, r);
        // Looked up while the launch rocket is being dressed. If the bombardment has no template
        // by then, the prefab is not set here, and without one CreateEffects calls nothing down.
        if (e.HasTemplate(rocket_templates::kRocketBombardment))
            r.rocketBombardmentPrefab = &e.Template(rocket_templates::kRocketBombardment);
        theme_templates::AddSprite(go.CreateChild("Sprite"), {"rockets", "launch_rocket"});
    });
}

}  // namespace

engine::GameObject* rocket_templates::ShellBombardmentTemplate() {
    engine::Engine& e = engine::Engine::Current();
    // Null until the shell's template has been registered, so callers have to test the result.
    return e.HasTemplate(kShellBombardment) ? &e.Template(kShellBombardment) : nullptr;
}

KAVOX_PROJECTILE(rocket_templates::kRocketBombardment, projectile_registry::Spawn::Networked,
                 RegisterRocketBombardment);
KAVOX_PROJECTILE(airstrike_grenade::kRocketTemplate, projectile_registry::Spawn::Networked,
                 RegisterAirstrikeRocket);
KAVOX_PROJECTILE(rocket_templates::kShellBombardment, projectile_registry::Spawn::Networked,
                 RegisterShellBombardment);
KAVOX_PROJECTILE(rocket_templates::kRocketLaunch, projectile_registry::Spawn::Networked,
                 RegisterRocketLaunch);

KAVOX_REGISTER(BombardmentCross) {}
// UseLine is accepted from the owner alone, which fits RedWhiteAndBlue sending it only where
// IsMine() holds. The name registered here must stay the same as the one given to RpcSignature
// there.
KAVOX_REGISTER(RocketBombardment) {
    // The salvo's colour of one rocket, 0 to 2 (any other leaves the line as it is).
    AllowedRPC(t, "UseLine", &RocketBombardment::UseLine, RpcRule::OwnerOnly);
}
KAVOX_REGISTER(ShellBombardment) {}
KAVOX_REGISTER(RocketLaunch) {}
