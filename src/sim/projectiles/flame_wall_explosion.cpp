/*
 * Spreads a wall of flame across the map's grid of 16-unit cells, ring by ring, and applies its
 * harm and effects at each new point. Setup takes the start cell from the transform and fixes the
 * bounds; it must run before Launch, which sizes the table of used cells from them. RunPoints then
 * grows the next ring from `activeGridPoints`, once at launch and later on Update's timer.
 * CreateFlashBangPoint marks and burns each point and counts it against `explosionsRemaining`.
 * Update ends the wall when time or explosions run out or a ring grows nothing.
 */
#include "projectiles/flame_wall_explosion.hpp"

#include <algorithm>

#include "core/assets/generated_sounds.hpp"
#include "core/random/effects_random.hpp"
#include "engine/console/console.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "net/wire_registration.hpp"
#include "projectiles/projectile_controller.hpp"
#include "units/damage_object.hpp"
#include "units/object_queries.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_hits.hpp"

KAVOX_WIRE_ENUM(DirectionEnum, "DirectionEnum");

KAVOX_REGISTER(FlameWallExplosion) {
    // Checked in the call: only the peer that owns the firer starts a wall from
    // afar, and a wall this peer set up itself is never set up again by a call.
    AllowedRPC(t, "Setup", &FlameWallExplosion::Setup, RpcRule::Anyone);
}

void FlameWallExplosion::Setup(int num, engine::Behaviour* FiredBy, DirectionEnum direction) {
    const PID sender = RPCController::LastSender();
    if (sender.present() && sender != PID::MyID()) {
        // Calls without a sender, or from this peer itself, skip this check. A missing firer
        // cannot show ownership, so it counts as refused.
        const bool ownsFirer = FiredBy != nullptr && Networking::RPCSecurity::SenderPasses(
                                                         RpcRule::OwnerOnly, sender, FiredBy);
        if (setUp_ || !ownsFirer) {
            engine::Console::LogWarning(
                gameObject().name() + ": a wall set-up from peer " +
                std::to_string(sender.AsByte()) +
                (setUp_ ? " for a wall set up here" : " that fired nothing of its") +
                " was refused");
            return;
        }
    }
    // Set by local and remote calls alike, so once any set-up has been accepted, a later one from
    // another peer is turned away.
    setUp_ = true;
    playerNum = num;
    firedBy = FiredBy;
    const auto p = transform().position();
    // Read from the transform, so the wall must stand in its place before Setup is called.
    collumn = Map::GetCollumn(p.x);
    row = Map::GetRow(p.y);
    // Lower bounds are inclusive and upper bounds exclusive. They begin as the whole map and are
    // narrowed by direction.
    minGridCollumns = 0;
    maxGridCollumns = Map::Width();
    minGridRows = 0;
    maxGridRows = Map::Height();
    forceDirection = direction;
    switch (direction) {
        case DirectionEnum::Any:
            // With the start in column 10 and `maxCollumns` 4, this gives columns 6 to 14; Left
            // gives 6 to 10 and Right 10 to 14.
            minGridCollumns = std::max(0, collumn - maxCollumns);
            maxGridCollumns = std::min(collumn + maxCollumns + 1, Map::Width());
            break;
        case DirectionEnum::Left:
            minGridCollumns = std::max(0, collumn - maxCollumns);
            maxGridCollumns = collumn + 1;
            break;
        case DirectionEnum::Right:
            minGridCollumns = collumn;
            maxGridCollumns = std::min(collumn + maxCollumns + 1, Map::Width());
            break;
        // Other directions keep the whole map as bounds and skip the row band below.
        default:
            return;
    }
    // The band starts at the starting row and rises.
    minGridRows = row;
    // From row 3 with `maxRows` 5 the band is rows 3 to 7.
    maxGridRows = row + maxRows;
}

// Cells outside the table count as unused, which keeps the index in range. Rows are stored
// `maxGridCollumns` wide from column 0, not from the lower bound: with a width of 15, column 4 of
// row 2 is entry 34.
bool FlameWallExplosion::WasUsed(int c, int r) const {
    if (c < 0 || r < 0 || c >= maxGridCollumns || r >= maxGridRows) return false;
    return used_[static_cast<std::size_t>(r * maxGridCollumns + c)] != 0;
}

void FlameWallExplosion::Start() {
    if (!launched_) Launch();
}

// Run by Start or by the first Update, whichever comes first, and again by CheckReverse. It resets
// the timers, the counts and the used cells, and restarts the random stream from the same seed.
void FlameWallExplosion::Launch() {
    launched_ = true;
    random_.emplace(seed);
    frameRate = explosionRate;
    // The time the wall would take at one explosion per interval: 20 explosions at 0.05 give one
    // second. Since a ring can hold several points, the explosions may run out sooner.
    maxTime = explosionRate * static_cast<float>(totalExplosions);
    explosionsRemaining = totalExplosions;
    startTime = engine::Time::time();
    // A negative bound is raised to zero first; cast to an unsigned size it would ask for a huge
    // table.
    used_.assign(static_cast<std::size_t>(std::max(0, maxGridCollumns) * std::max(0, maxGridRows)),
                 0);
    activeGridPoints.clear();
    if (!flashBangSoundHolder) flashBangSoundHolder = GetComponent<SoundHolder>();
    if (constantAttackSound)
        if (SoundHolder* holder = flashBangSoundHolder.get())
            if (engine::AudioSource* loop =
                    StartBlastLoop(gameObject(), &gameObject().AddComponent<engine::AudioSource>(),
                                   *holder, seed, constantSoundVolumeM, constantSoundPitchM))
                constantAudioSource = loop;
    // A wall without a direction burns a column on either side of its start at once: with
    // `maxRows` 5, rows 0 to 3 above the start row. These points are not put in
    // `activeGridPoints`, so the next RunPoints finds nothing to grow and lets the wall end.
    if (forceDirection == DirectionEnum::Any) {
        for (int i = 0; i <= maxRows - 2; ++i) {
            CreateFlashBangPoint(collumn, row + i, -1, 0);
            CreateFlashBangPoint(collumn, row + i, 1, 0);
        }
        return;
    }
    // A start outside the bounds has no cell to grow from, so the wall is removed before any point
    // is made.
    if (collumn < minGridCollumns || collumn >= maxGridCollumns || row < minGridRows ||
        row >= maxGridRows) {
        End();
        return;
    }
    // The start cell joins the ring with no direction, which lets it open either side that
    // `forceDirection` allows. It is neither burnt nor marked here; the first ring grows from it
    // at once.
    activeGridPoints.push_back({collumn, row, static_cast<float>(startTime), 0, 0});
    RunPoints();
}

// Tests cell (c, r), but for a row change it may create a different one. Going right from (10, 3),
// the start makes (11, 3) and, through the test of (11, 4), the point (10, 4) above itself. In the
// next ring (10, 4) makes (11, 4) and (10, 5), and so the wall climbs as it advances.
bool FlameWallExplosion::TryCell(const Point& from, int c, int r, int dc, int dr,
                                 std::vector<Point>& grown) {
    if (WasUsed(c, r)) return false;
    if (Map::IsGround(c, r, true)) {
        // The cell the flame came from is stored, once for each blocked neighbour, so it can be
        // listed several times in one ring and burns its block as often.
        if (burnBlocksInPath) burnBlocksInPathList.emplace_back(from.collumn, from.row);
        return false;
    }
    // Straight on one step; up or down from the point's own column along its
    // travel (for the starting point that is straight above or below it, so
    // the starting column fills the band).
    grown.push_back(dr == 0
                        ? CreateFlashBangPoint(from.collumn, from.row, dc, 0)
                        : CreateFlashBangPoint(from.collumn, from.row, from.directionCollumn, dr));
    DamageDoors(from.collumn, from.row);
    return true;
}

void FlameWallExplosion::Grow(const std::vector<Point>& ring, std::vector<Point>& grown) {
    for (const Point& p : ring) {
        // Once `reversing` is set the check is skipped, so the wall turns back at most once.
        if (!reversing && canReverse) CheckReverse(p.collumn, p.row);
        for (int side : {-1, 1}) {
            // A point does not open the side it came from; one without sideways travel may open
            // both, within the bounds and the forced direction.
            const bool open = side < 0
                                  ? p.directionCollumn <= 0 && p.collumn - 1 >= minGridCollumns &&
                                        forceDirection != DirectionEnum::Right
                                  : p.directionCollumn >= 0 && p.collumn + 1 < maxGridCollumns &&
                                        forceDirection != DirectionEnum::Left;
            if (!open) continue;
            const int c = p.collumn + side;
            TryCell(p, c, p.row, side, 0, grown);
            if (p.row - 1 >= minGridRows) TryCell(p, c, p.row - 1, side, -1, grown);
            if (p.row + 1 < maxGridRows) TryCell(p, c, p.row + 1, side, 1, grown);
        }
    }
}

void FlameWallExplosion::RunPoints() {
    // A copy, because CheckReverse clears and refills `activeGridPoints` while Grow is still
    // walking the ring.
    const std::vector<Point> ring = activeGridPoints;
    std::vector<Point> grown;
    Grow(ring, grown);
    activeGridPoints = grown;
    if (grown.empty()) {
        // Zero makes Update's time test pass as soon as any time has gone by. The end is left to
        // Update, because RunPoints also runs inside Launch, when no time has passed yet.
        maxTime = 0.0f;
    } else if (screenShake) {
        CameraFeedback::Get().Shake(0.2f, transform().position());
    }
}

void FlameWallExplosion::CheckReverse(int c, int r) {
    ProjectileReturnZone* zone = nullptr;
    engine::Behaviour* zoneFiredBy = firedBy.get();
    if (!ProjectileController::CheckReturnZone(16.0f * c, 16.0f * r, playerNum, zone, zoneFiredBy))
        return;
    // The zone's firer takes over even when the wall has no left or right direction to flip.
    firedBy = zoneFiredBy;
    if (forceDirection != DirectionEnum::Left && forceDirection != DirectionEnum::Right) return;
    reversing = true;
    const DirectionEnum flipped =
        forceDirection == DirectionEnum::Left ? DirectionEnum::Right : DirectionEnum::Left;
    // Moved before Setup, which reads the new start cell from the transform. Launch then clears
    // the used cells, so the flame can cross the ground it has already burnt, with its full time
    // and explosions again.
    transform().SetPosition({16.0f * c, 16.0f * r, transform().position().z});
    activeGridPoints.clear();
    Setup(playerNum, firedBy.get(), flipped);
    Launch();
}

// The radius of 7 stays inside the cell's half width of 8, so doors in the next cell are reached
// only if they extend into this one. It runs for each point grown from the cell, so a door there
// can be struck more than once.
void FlameWallExplosion::DamageDoors(int c, int r) {
    const float cx = 16.0f * c, cy = 16.0f * r;
    for (engine::GameObject* go :
         Map::Collision().OverlapSphere({cx, cy, 0.0f}, 7.0f, Map::State().fragileLayer))
        go->SendMessage("Damage", DamageObject(5, DamageType::Bullet, 0.0f, 0.0f, cx, cy, this));
}

// Takes the source cell and a step, and returns the new point with that step as its direction. The
// new cell is marked before anything else, so later tests in the same ring skip it.
FlameWallExplosion::Point FlameWallExplosion::CreateFlashBangPoint(int c, int r, int dc, int dr) {
    const Point t{c + dc, r + dr, static_cast<float>(startTime), dc, dr};
    if (t.collumn >= 0 && t.row >= 0 && t.collumn < maxGridCollumns && t.row < maxGridRows)
        used_[static_cast<std::size_t>(t.row * maxGridCollumns + t.collumn)] = 1;
    // Cells are centred on multiples of 16: column 3 has its centre X at 48 and its left edge L at
    // 40.
    const float L = 16.0f * t.collumn - 8.0f, B = 16.0f * t.row - 8.0f, X = L + 8.0f;
    // Drawn from the seeded stream, as is the forced-fire draw further down. Adding, dropping or
    // reordering a draw shifts every later one, so copies with the same seed would stop agreeing.
    const float delay = static_cast<float>(random_->NextDouble()) * maxPuffDelay;
    EffectFeedback::Get().WallFlame(X, B + yExplosionOffset, -1.0f, delay);
    if (blindUnits) MapUnitEffects::BlindUnits(playerNum, X, B, 18.0f, 9.0f);
    // The push follows the step: a point to the right gives (25, 0), and one that also rises gives
    // (25, 100).
    if (damageUnits)
        MapUnitHits::HitUnits(firedBy.get(), firedBy.get(), playerNum, damageAmount, damageType,
                              12.0f, X, B + 3.0f, 25.0f * dc, 100.0f * dr, true, knockUnits);
    if (damageProjectiles)
        MapProjectileQueries::HitProjectiles(playerNum, 10, DamageType::Fire, 9.0f, 16.0f * c,
                                             16.0f * r, 0.0f, 0.0f, 0.1f * EffectsRandom::value());
    if (alertUnits) MapUnitEffects::AlertNearbyMooks(X, B, 18.0f, 18.0f, playerNum);
    // The fire is laid round the source cell (c, r), not the new point. The second draw is made
    // only when burning is on, so that setting also affects the delays that follow.
    if (burnGround) {
        const bool forced = random_->NextDouble() < forceDamageGroundChance;
        MapUnitBlasts::BurnBlocksAround(1, c, r, forced, nullptr);
        MapUnitBlasts::BurnLargeObjects(5, c, r);
    }
    if (damageDoodads)
        Map::DamageDoodads(1, damageType, L, B, 0.0f, 0.0f, 12.0f, playerNum, nullptr);
    // A sound for each point would pile up on the steady roar, so walls with a loop skip it.
    if (!constantAttackSound)
        if (SoundHolder* holder = flashBangSoundHolder.get())
            SoundFeedback::Get().PlaySoundEffectAt(holder->deathSounds, 0.3f, {L, B, 0.0f}, 1.0f,
                                                   true);
    --explosionsRemaining;
    return t;
}

void FlameWallExplosion::Update() {
    if (!launched_) Launch();
    if (!launched_ || used_.empty()) return;
    // Clamped so that a long frame cannot store up many rings. One ring at most grows per frame
    // and the rest carries over: an interval of 0.02 and a step of 0.0334 leave 0.0134.
    const float dt = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    counter += dt;
    if (counter >= frameRate) {
        counter -= frameRate;
        RunPoints();
    }
    // The ground each blocked cell ran into: one column right of it and one
    // row up, whichever way the wall travels.
    for (const auto& [c, r] : burnBlocksInPathList)
        MapUnitBlasts::BurnDamageBlock(burnBlocksInPathDamage, c + 1, r + 1);
    // Burning waits until the ring has grown, so a block destroyed by it cannot open a cell
    // halfway through. Clearing the list keeps the same entries from burning again next frame.
    burnBlocksInPathList.clear();
    // The time limit runs on the game clock, not on the clamped step, so slow frames can end a
    // wall with fewer rings.
    if (engine::Time::time() - startTime > maxTime || explosionsRemaining < 1) End();
}

void FlameWallExplosion::End() {
    // A wall that roared ends with its closing sound.
    if (constantAudioSource && constantAudioSource->loop()) {
        constantAudioSource->Stop();
        if (SoundHolder* holder = flashBangSoundHolder.get())
            SoundFeedback::Get().PlaySoundEffectAt(holder->deathSounds, constantSoundVolumeM * 0.4f,
                                                   transform().position(), constantSoundPitchM,
                                                   true);
    }
    gameObject().engine().Destroy(gameObject());
}

// Call it before the wall launches: Launch reads the flag and looks up the SoundHolder just then.
// A clip that cannot be found is left out of its list instead of being stored as null.
void AddFlameWallSounds(FlameWallExplosion& wall) {
    wall.constantAttackSound = true;
    auto& sounds = wall.gameObject().AddComponent<SoundHolder>();
    for (auto [name, list] : {std::pair{"vent_flame", &sounds.attackSounds},
                              std::pair{"molotov_fire_out", &sounds.deathSounds}})
        if (auto clip = generated_sounds::Clip(name)) list->push_back(std::move(clip));
}
