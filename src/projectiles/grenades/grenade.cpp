/*
 * Flies a grenade from launch to explosion. SetupGrenade seeds the random stream, Launch draws the
 * fuse from it and sets the speed, and Update then moves the grenade, burns the fuse in life and
 * calls Death when it runs out. Other events end a grenade by making life negative, so they too
 * reach Death through Update. The seeded stream has to be drawn from in the same order on every
 * peer for the fuses to agree.
 */
#include "projectiles/grenades/grenade.hpp"

#include <algorithm>
#include <cmath>

#include "core/map_controller.hpp"
#include "effects/effects_controller.hpp"
#include "engine/math/mathf.hpp"
#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "net/rpc_security.hpp"
#include "presentation/set_resolution_camera.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_hits.hpp"

namespace {
constexpr float kMaxStep = 0.133f;
float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
}  // namespace

void Grenade::SetupGrenade(int newSeed, int pNum, engine::Behaviour* firedBy_) {
    seed = newSeed;
    playerNum = pNum;
    random = std::make_shared<Randomf>(newSeed);
    firedBy = firedBy_;
    // The cached answer belongs to the previous firer, so it is dropped.
    firedLocally_.reset();
}

void Grenade::Launch(float x_, float y_, float xI_, float yI_) {
    if (!random) random = std::make_shared<Randomf>(seed);
    SetXY(x_, y_);
    xI = xI_;
    yI = yI_;
    r = random->value() * r;
    // With both factors at 1 the fuse lasts 2 to 3 s; a draw of 0.2 gives 2.2 s. The draw for r
    // comes first, and swapping the two would change both values.
    life = startLife = lifeM * (2.5f + (random->value() - 0.5f) * randomLifeM);
    // The spin is only seen: the local stream.
    rI = -Sign(xI) * (200.0f + 300.0f * NonDeterministicRandom::value());
    SetEnabled(true);
    MapUnitEffects::RegisterFetchObject(x, y, 112.0f, 48.0f, &transform());
    if (Map::InsideWall(x, y, size, false)) LeaveWallAtLaunch();
    transform().SetPosition({x, y, transform().position().z});
}

void Grenade::LeaveWallAtLaunch() {
    // Probes from the launch point, or from the free point 8 to the side, clip
    // a short step against the grid; the grenade is put where the probe ends, so
    // a grenade thrown from inside a wall comes out of it instead of blowing up.
    const auto probe = [this](float fromX, float fromY, float stepX, float stepY) {
        float xIT = stepX, yIT = stepY;
        bool bounceX = false, bounceY = false;
        if (Map::ConstrainToBlocks(this, fromX, fromY, size, xIT, yIT, bounceX, bounceY, false))
            Bounce(bounceX, bounceY);
        SetXY(fromX + xIT, fromY + yIT);
    };
    // This decides whether the right side is tried as well. From xI = 100, a probe that bounces
    // sideways leaves xI at -60, so h becomes 36 and the second part is skipped; without a bounce
    // h is -60, and the right side is tried if the grenade is still in the wall. A grenade
    // launched to the left goes straight to the second part.
    float h = xI;
    if (xI > 0.0f) {
        if (Map::InsideWall(x - 8.0f, y, size, false))
            probe(x, y, 0.03f * xI, 0.03f * yI);
        else
            probe(x - 8.0f, y, 8.0f, 0.0f);
        h = -0.6f * xI;
    }
    if (h < 0.0f && Map::InsideWall(x, y, size, false)) {
        if (Map::InsideWall(x + 8.0f, y, size, false))
            probe(x, y, 0.03f * h, 0.03f * yI);
        else
            probe(x + 8.0f, y, -8.0f, 0.0f);
    }
}

void Grenade::ReduceLife(float launchLifeM) {
    life *= launchLifeM;
    if (life <= 0.0f) life = 0.01f;
}

bool Grenade::FiredLocally() {
    if (!firedLocally_) {
        auto* net = dynamic_cast<NetworkObject*>(firedBy.get());
        // The answer is kept after the first call, so it no longer depends on the firer still
        // being there.
        firedLocally_ = net ? net->IsMine() : IsMine();
    }
    return *firedLocally_;
}

void Grenade::Start() {
    KavoxObject::Start();
    RegisterGrenade();
    if (disabledAtStart) {
        SetXY(transform());
        r = 0.0f;
        if (!random) random = std::make_shared<Randomf>(seed);
        life = (2.0f + random->value()) * lifeM;
        // It lies still with its fuse stopped until Knock, ThrowGrenade or Launch enables it.
        SetEnabled(false);
    }
}

void Grenade::RegisterGrenade() {
    Map::RegisterGrenade(this);
    if (shootable) Map::RegisterShootableGrenade(this);
}

void Grenade::DestroyGrenade() {
    // The map lists are cleared at once, without waiting for the object's destruction; OnDestroy
    // repeats it for grenades that are removed some other way.
    Map::RemoveGrenade(this);
    Map::RemoveShootableGrenade(this);
    engine::Engine::Current().Destroy(gameObject());
}

void Grenade::OnDestroy() {
    Map::RemoveGrenade(this);
    Map::RemoveShootableGrenade(this);
    KavoxObject::OnDestroy();
}

void Grenade::Update() {
    if (life <= 0.0f && !random) return;  // never launched
    // A long frame counts as 0.133 s at most, for the flight and the fuse alike, which limits how
    // far one step can carry the grenade.
    t = std::clamp(engine::Time::deltaTime(), 0.0f, kMaxStep);
    r += rI * t;
    yI -= 500.0f * gravityM * t;
    RunMovement();
    // Only the drawn position is rounded; x and y keep their fractions, or slow movement would be
    // lost.
    transform().SetPosition(
        {engine::Mathf::Round(x), engine::Mathf::Round(y), transform().position().z});
    // A grenade more than 48 beyond the view ends at once.
    if (life > 0.0f && !SetResolutionCamera::IsItSortOfVisible(x, y, 48.0f, 48.0f)) life = -0.1f;
    life -= t;
    if (life <= 0.0f) {
        Death();
        return;
    }
    if (life < 1.0f) RunWarnings();
}

void Grenade::RunMovement() {
    float xIT = xI * t, yIT = yI * t;
    // A grenade whose inner half is in a block has its fuse ended, and Update explodes it after
    // this step.
    if (Map::InsideWall(x, y, size / 2.0f, false)) life = -0.1f;
    bool bounceX = false, bounceY = false;
    if (Map::ConstrainToBlocks(this, x, y, size, xIT, yIT, bounceX, bounceY, false))
        Bounce(bounceX, bounceY);
    SetXY(x + xIT, y + yIT);
}

void Grenade::Bounce(bool bounceX, bool bounceY) {
    if (bounceX) {
        yI *= 0.8f;
        xI *= -0.6f;
    }
    if (bounceY) {
        // Friction applies only when falling, so on floors and not on ceilings; yI must therefore
        // be read before it is reversed. Landing with xI = 100, yI = -200 and frictionM = 1 leaves
        // 80 and 80.
        xI *= (yI < 0.0f ? 0.8f * frictionM : 0.8f);
        yI *= -0.4f;
    }
    if (deathOnBounce) Death();
}

void Grenade::Knock(float, float, float xI_, float yI_) {
    SetEnabled(true);
    // A hard sideways hit first lifts the grenade a little.
    if (std::abs(xI_) > 150.0f) y += 2.0f;
    rI += -2.0f * xI_ / size;
    const float d = xI_ - xI;
    // The push grows with the square of the speed difference: at weight 1, a difference of 200
    // adds 5 and one of 400 adds 20. The upward part adds 60 even when both vertical speeds are 0.
    xI += d * d / 400.0f * Sign(d) * 0.05f / weight;
    yI += ((yI_ - yI) * 0.03f + 60.0f) / weight;
}

void Grenade::ThrowGrenade(float XI, float YI, float newX, float newY, int playerNum_) {
    SetEnabled(true);
    transform().SetParent(nullptr);
    SetXY(newX, newY);
    xI = XI;
    yI = YI;
    transform().SetLocalScale({1, 1, 1});
    // The first flight step is taken right away, and the 0.7 s minimum is applied after it, so
    // this step does not shorten it.
    Update();
    life = std::max(life, 0.7f);
    // Only the player number changes hands. firedBy stays, so FiredLocally keeps answering for the
    // original firer.
    playerNum = playerNum_;
}

void Grenade::RunWarnings() {
    const auto flash = [this](float period) {
        flickerCounter += t;
        if (flickerCounter <= period) return;
        flickerCounter -= period;
        if (mainMaterialShowing) ++pulseCount;
        mainMaterialShowing = !mainMaterialShowing;
    };
    if (life < 0.5f) {
        panicCounter -= t;
        if (panicCounter <= 0.0f) {
            // Adding the interval instead of resetting keeps the average rate, with one panic call
            // per update at most. The counter starts at 0, so the first call comes as soon as less
            // than 0.5 s is left.
            panicCounter += 0.045f;
            MapUnitEffects::PanicUnits(x, y, 28.0f, 0.9f, false, true);
        }
        flash(0.0667f);
    } else {
        flash(0.133f);
    }
}

void Grenade::Death() {
    MapController::DamageGround(firedBy.get(), MapUnitHits::GetModifiedDamage(damage, playerNum),
                                damageType, range, x, y);
    if (FiredLocally()) {
        // With friendly fire there are two blasts, and units in the inner area are covered by
        // both: for a range of 48 the first spans 48 by 48 and the second 72 by about 64. Without
        // it a single blast of about 62 by 48 carries the player number.
        if (friendlyFire) {
            MapUnitBlasts::ExplodeUnits(firedBy.get(), damage, damageType, range, range, x, y,
                                        blastForce, 400.0f, -1, false, true, true);
            MapUnitBlasts::ExplodeUnits(firedBy.get(), damage, damageType, 1.5f * range,
                                        1.33f * range, x, y, blastForce, 400.0f, 5, false, true,
                                        true);
        } else {
            MapUnitBlasts::ExplodeUnits(firedBy.get(), damage, damageType, 1.3f * range, range, x,
                                        y, blastForce, 400.0f, playerNum, false, true, true);
        }
    }
    if (!dontMakeEffects) MakeEffects();
    DestroyGrenade();
}

void Grenade::MakeEffects() {
    EffectsController::CreateExplosion(x, y, range / 4.0f, range / 4.0f, 120.0f, 1.0f, 1.5f * range,
                                       1.0f, 0.0f, true);
}

KAVOX_REGISTER(Grenade) {
    // The thrower's peer owns the grenade and sets it up on every peer.
    AllowedRPC(t, "SetupGrenade", &Grenade::SetupGrenade, RpcRule::OwnerOnly);
    AllowedRPC(t, "Launch", &Grenade::Launch, RpcRule::OwnerOnly);
    // This scales the life that Launch sets, so it has to arrive after Launch, which would
    // otherwise overwrite it.
    AllowedRPC(t, "ReduceLife", &Grenade::ReduceLife, RpcRule::OwnerOnly);
    // Whoever shot a grenade tells the others.
    AllowedRPC(t, "Knock", &Grenade::Knock, RpcRule::Anyone);
}
