/*
 * Floods a blast over the block grid as a ring of cells that is replaced at each step. Setup fixes
 * the limits and clears the record of used cells; the first Update then lets EffectFirstUpdate lay
 * the starting cells and grow the first ring. From there Update calls RunPoints each time its
 * counter fills, and RunPoints tests the four neighbours of the current cells and hands each one
 * it takes to CreateFlashBangPoint, which marks it, shows it, applies the effects and spends one
 * from explosionsRemaining. The jumps, delays and forced burns share one seeded stream, so the
 * order and number of draws must stay alike on every peer. EffectDie ends the use by time, by
 * count or for a start outside the limits.
 */
#include "projectiles/flash_bang_explosion.hpp"

#include <algorithm>
#include <span>

#include "core/random/effects_random.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "terrain/block.hpp"
#include "units/object_queries.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(FlashBangExplosion) {}

void FlashBangExplosion::Setup(int num, engine::Behaviour* FiredBy, DirectionEnum direction) {
    playerNum = num;
    firedBy = FiredBy;
    const auto p = transform().position();
    startCollumn = Map::GetCollumn(p.x);
    startRow = Map::GetRow(p.y);
    minGridCollumns = 0;
    maxGridCollumns = Map::GetMaxCollumns();
    minGridRows = 0;
    maxGridRows = Map::GetMaxRows();
    forceDirection = direction;
    // The upper limits are exclusive. Started at column 20, row 5 and sent left, the blast has
    // columns 0 to 20 and rows 4 to 7.
    if (direction == DirectionEnum::Left) {
        maxGridCollumns = startCollumn + 1;
        minGridRows = startRow - 1;
        maxGridRows = startRow + 3;
    } else if (direction == DirectionEnum::Right) {
        minGridCollumns = startCollumn;
        minGridRows = startRow - 1;
        maxGridRows = startRow + 3;
    }
    // Sized by the upper limits only, so cells are indexed from 0 whatever the lower limits are:
    // with limits 21 and 8 that is 168 entries. The max keeps a negative limit from turning into a
    // huge size. The record is cleared nowhere else, so a recycled blast needs Setup before it
    // floods again.
    used_.assign(static_cast<std::size_t>(std::max(0, maxGridCollumns)) *
                     static_cast<std::size_t>(std::max(0, maxGridRows)),
                 0);
    reached_.clear();
}

// Solid ground counts below, diagonally below, at either side or above, but not diagonally above.
// The lower diagonals carry the flood round an edge: with a ledge ending at (4, 2), the cell (5,
// 3) passes and (6, 3) does not.
bool FlashBangExplosion::CanMoveIntoAir(int c, int r) const {
    return canMoveIntoAir || Map::IsBlockSolid(c, r - 1) || Map::IsBlockSolid(c + 1, r - 1) ||
           Map::IsBlockSolid(c - 1, r - 1) || Map::IsBlockSolid(c - 1, r) ||
           Map::IsBlockSolid(c + 1, r) || Map::IsBlockSolid(c, r + 1);
}

bool FlashBangExplosion::HasDoor(int c, int r) const {
    // Without a collision service there is nothing to ask, and the cell counts as having no door.
    if (engine::Engine::Current().FindService<MapCollision>() == nullptr) return false;
    return !Map::Collision()
                .OverlapSphere({16.0f * c, 16.0f * r, 0.0f}, 7.0f, Map::State().fragileLayer)
                .empty();
}

bool FlashBangExplosion::WasUsed(int c, int r) const {
    if (c < 0 || r < 0 || c >= maxGridCollumns || r >= maxGridRows) return false;
    // Column by column: the stride is maxGridRows, the same as in Mark and in the size Setup
    // gives. The limits must not change between Setup and the end of the use, or the index would
    // point at other cells.
    return used_[static_cast<std::size_t>(c) * maxGridRows + r] != 0;
}

void FlashBangExplosion::Mark(int c, int r) {
    if (c < 0 || r < 0 || c >= maxGridCollumns || r >= maxGridRows) return;
    used_[static_cast<std::size_t>(c) * maxGridRows + r] = 1;
}

bool FlashBangExplosion::Usable(int c, int r) const {
    // The cheap look-up comes first, so the overlap query for doors runs only for cells not
    // reached yet, and not at all when doors are no obstacle.
    return !WasUsed(c, r) && (moveThroughDoors || !HasDoor(c, r)) && !Map::IsBlockSolid(c, r);
}

void FlashBangExplosion::EffectFirstUpdate() {
    SetDoneFirstUpdate(true);
    // Made only when empty, which is why EffectResurrect has to drop the old stream.
    if (!random) random.emplace(seed);
    if (!flashBangSoundHolder) flashBangSoundHolder = GetComponent<SoundHolder>();
    frameRate = explosionRate;
    // With no override the blast lasts as long as its full count would take at one cell a step:
    // 0.06 s times 40 is 2.4 s.
    maxTime = maxTimeOverride > 0.0f ? maxTimeOverride
                                     : explosionRate * static_cast<float>(totalExplosions);
    explosionsRemaining = totalExplosions;
    startTime = engine::Time::time();
    activeGridPoints.clear();
    const int c = startCollumn, r = startRow;
    // Checked before anything is laid down, so a start outside the limits ends the use with no
    // cell shown and no loop started.
    if (c < minGridCollumns || c >= maxGridCollumns || r < minGridRows || r >= maxGridRows) {
        EffectDie();
        return;
    }
    activeGridPoints.push_back({c, r, static_cast<float>(startTime), 0, 0});
    // A directed blast starts as a front up to three cells high. The starting cells go straight
    // into the ring without CreateFlashBangPoint, so they show nothing and cost nothing from the
    // count.
    if (forceDirection == DirectionEnum::Left || forceDirection == DirectionEnum::Right) {
        const int dx = forceDirection == DirectionEnum::Left ? -1 : 1;
        if (!Map::IsBlockSolid(c, r + 1) && CanMoveIntoAir(c, r + 1))
            activeGridPoints.push_back({c, r + 1, static_cast<float>(startTime), dx, 0});
        if (!Map::IsBlockSolid(c, r - 1))
            activeGridPoints.push_back({c, r - 1, static_cast<float>(startTime), dx, 0});
    }
    RunPoints();
    if (constantAttackSound) StartLoop();
}

void FlashBangExplosion::StartLoop() {
    if (SoundHolder* holder = flashBangSoundHolder.get())
        if (engine::AudioSource* loop =
                StartBlastLoop(gameObject(), constantAudioSource.get(), *holder, seed, 1.0f, 1.0f))
            constantAudioSource = loop;
}

engine::AudioSource* StartBlastLoop(engine::GameObject& go, engine::AudioSource* source,
                                    const SoundHolder& holder, int seed, float volume,
                                    float pitch) {
    // Besides having nothing to play, an empty list would make the remainder below divide by zero.
    if (holder.attackSounds.empty()) return nullptr;
    if (source == nullptr) source = go.GetComponent<engine::AudioSource>();
    if (source == nullptr) source = &go.AddComponent<engine::AudioSource>();
    engine::AudioSource& loop = *source;
    loop.SetRolloffMode(engine::AudioRolloffMode::Linear);
    loop.SetMaxDistance(500.0f);
    loop.SetDopplerLevel(0.1f);
    loop.SetSpatialBlend(1.0f);
    loop.SetLoop(true);
    loop.SetVolume(volume);
    loop.SetPitch(pitch);
    // Which of the clips is the use's seed's choice (looks only: no stream moves).
    const auto n = static_cast<unsigned>(holder.attackSounds.size());
    // The cast keeps a negative seed from giving a negative index: with three clips, -1 becomes
    // 4294967295 and picks clip 0.
    loop.SetClip(holder.attackSounds[static_cast<unsigned>(seed) % n]);
    loop.Play();
    return &loop;
}

// Grows one ring. A cell does not go back the way it was reached: one entered by a step left has
// directionCollumn -1 and tries left, up and down, but not right. A direction of 0 on an axis
// leaves both ways open.
void FlashBangExplosion::RunPoints() {
    std::vector<FlashBangPoint> ring;
    bool grew = false;
    struct Move {
        int dc, dr;
    };
    const std::vector<FlashBangPoint> current = activeGridPoints;
    for (const FlashBangPoint& p : current) {
        const int c = p.collumn, r = p.row;
        const Move moves[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const Move m : moves) {
            // A blast makes no more cells than its count.
            if (explosionsRemaining <= 0) break;
            const int tc = c + m.dc, tr = r + m.dr;
            bool tried = false, air = false;
            if (m.dc < 0) {
                tried = p.directionCollumn <= 0 && forceDirection != DirectionEnum::Right &&
                        tc >= minGridCollumns;
                // Either end of a sideways step may be the one that touches ground, so the flood
                // can reach one cell past the last supported one, but no further.
                air = tried && (CanMoveIntoAir(tc, tr) || CanMoveIntoAir(c, r));
            } else if (m.dc > 0) {
                tried = p.directionCollumn >= 0 && forceDirection != DirectionEnum::Left &&
                        tc < maxGridCollumns;
                air = tried && (CanMoveIntoAir(tc, tr) || CanMoveIntoAir(c, r));
            } else if (m.dr < 0) {
                tried = p.directionRow <= 0 && tr >= minGridRows;
                // Going down also accepts ground one cell lower, so the flood sinks more readily
                // than it climbs. Over open flat ground at row 0, with canMoveIntoAir off, a step
                // from row 3 down to row 2 is allowed, while one from row 1 up to row 2 is
                // refused.
                air = tried && (CanMoveIntoAir(tc, tr) || CanMoveIntoAir(tc, tr - 1));
            } else {
                tried = p.directionRow >= 0 && tr < maxGridRows;
                air = tried && CanMoveIntoAir(tc, tr);
            }
            if (!tried || !Usable(tc, tr) || !air) continue;
            // A blast that lays its flames along the ground puts a cell that
            // has solid ground two steps on first in its ring.
            if (rotateExplosionSpriteToGround && Map::IsBlockSolid(c + 2 * m.dc, r + 2 * m.dr))
                ring.insert(ring.begin(), CreateFlashBangPoint(c, r, m.dc, m.dr));
            else
                ring.push_back(CreateFlashBangPoint(c, r, m.dc, m.dr));
            grew = true;
            // Now and then the blast jumps one cell further.
            if (randomExtraGrow && random && random->value() > 0.8f && explosionsRemaining > 0) {
                const int jc = c + 2 * m.dc, jr = r + 2 * m.dr;
                const bool inside = m.dc < 0   ? jc >= 0
                                    : m.dc > 0 ? jc < maxGridCollumns
                                    : m.dr < 0 ? jr >= 0
                                               : jr < maxGridRows;
                if (inside && !WasUsed(jc, jr) && !Map::IsBlockSolid(jc, jr))
                    ring.push_back(CreateFlashBangPoint(c, r, 2 * m.dc, 2 * m.dr));
            }
        }
    }
    activeGridPoints = std::move(ring);
    if (grew && screenShake) CameraFeedback::Get().Shake(0.2f, transform().position());
    // A directed blast that is stuck ends at the next frame's age test; an undirected one waits
    // out its time.
    if (!grew && forceDirection != DirectionEnum::Any) maxTime = 0.0f;
}

void FlashBangExplosion::BloodyAround(int collumn, int row) const {
    struct Face {
        int dc, dr;
        DirectionEnum side;
    };
    // Each neighbour is bloodied on the face turned towards the cell.
    const Face faces[] = {{0, 1, DirectionEnum::Down},
                          {-1, 0, DirectionEnum::Right},
                          {1, 0, DirectionEnum::Left},
                          {0, -1, DirectionEnum::Up}};
    for (const Face& f : faces) {
        const int c = collumn + f.dc, r = row + f.dr;
        if (!Map::IsBlockSolid(c, r)) continue;
        if (Block* b = Map::GetBlock(c, r)) b->Bloody(f.side, bloodColor, true);
    }
}

// Draws even when maxPuffDelay is 0. The value is then 0 but the stream still moves on, so
// skipping the call would change the jumps that follow.
float FlashBangExplosion::NextDelay() {
    return random ? random->value() * maxPuffDelay : 0.0f;
}

namespace {

// The list must not be empty; the callers test that first. As this uses another stream than
// NextDelay, the order in which a call's arguments are worked out does not matter.
template <class T>
T Pick(const std::vector<T>& list) {
    // Which of the list shows is the looks' own choice.
    return list[static_cast<std::size_t>(EffectsRandom::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void FlashBangExplosion::ShowCell(int c, int r, int dc, int dr) {
    EffectFeedback& fx = EffectFeedback::Get();
    // B is the cell's bottom edge and X its middle: cell (10, 5) gives X = 160 and B = 72, and its
    // looks are drawn at y = 76.
    const float B = 16.0f * r - 8.0f, X = 16.0f * c;
    if (explosionPuffSpawner) {
        fx.GridBlastPuffSpawner(*explosionPuffSpawner, X, B + 4.0f);
        return;
    }
    // A single puff shows the flame, a flash and a puff together. The scattered form below shows
    // just one kind at each spot, the first the template has, and a count of 0 shows nothing.
    if (puffExplosionsCount == 1) {
        if (lightExplosion) FlamePuff(c, r, dc, dr, NextDelay());
        if (!explosionEffects.empty())
            fx.GridBlastFlash(Pick(explosionEffects), X, B + 4.0f, NextDelay());
        if (!explosionPuffs.empty())
            fx.GridBlastPuff(Pick(explosionPuffs), X, B + 4.0f, NextDelay(), 0.0f, false);
        return;
    }
    for (int i = 0; i < puffExplosionsCount; ++i) {
        engine::Vector3 o = random ? random->onUnitSphere() : engine::Vector3{};
        // Up to 8 units off, half a cell. Only x and y are used, so the spots fall within the disc
        // and not just on its rim.
        o = o * 8.0f;
        const float x = X + o.x, y = B + 4.0f + o.y, delay = NextDelay();
        if (lightExplosion)
            fx.GridBlastPuff(*lightExplosion, x, y, delay, 0.0f, false);
        else if (!explosionEffects.empty())
            fx.GridBlastFlash(Pick(explosionEffects), x, y, delay);
        else if (!explosionPuffs.empty())
            fx.GridBlastPuff(Pick(explosionPuffs), x, y, delay, 0.0f, false);
    }
}

// lightExplosion must be set, as ShowCell makes sure. The extension follows the whole step, so a
// jump of two cells moves the flame by 10 and not 5.
void FlashBangExplosion::FlamePuff(int c, int r, int dc, int dr, float delay) const {
    const float e = extendedExplosion ? 1.0f : 0.0f;
    const float X = 16.0f * c, B = 16.0f * r - 8.0f;
    const float x = X + e * 5.0f * dc, y = B + yExplosionOffset + e * 5.0f * dr;
    EffectFeedback& fx = EffectFeedback::Get();
    if (rotateExplosionSprite) {
        const float angle = dr < 0 ? 180.0f : dc >= 1 ? -90.0f : dc < 0 ? 90.0f : 0.0f;
        fx.GridBlastPuff(*lightExplosion, x, y, delay, angle, false);
        return;
    }
    if (!rotateExplosionSpriteToGround) {
        fx.GridBlastPuff(*lightExplosion, x, y, delay, 0.0f, false);
        return;
    }
    // Laid along the first solid surface beside the cell, as it travels; none
    // without one.
    struct Lay {
        int nc, nr;  // the neighbour of the cell
        bool above;  // drawn on the cell's top (under what is above it)
        bool mirror;
        float angle, moveX;
    };
    const bool down = dr < 0;
    const bool up = dr > 0;
    const bool left = dc < 0;
    // The first solid neighbour wins: the left wall before the right one for a flame going up or
    // down, the floor before the ceiling for one going sideways. Against a wall the flame moves
    // half a cell, 8 units, onto its face.
    const Lay vertical[] = {{-1, 0, false, !down, -90.0f, -8.0f}, {1, 0, false, down, 90.0f, 8.0f}};
    const Lay sideways[] = {{0, -1, false, left, 0.0f, 0.0f}, {0, 1, true, !left, 180.0f, 0.0f}};
    const bool alongColumn = down || up;
    for (const Lay& l :
         alongColumn ? std::span<const Lay>(vertical) : std::span<const Lay>(sideways)) {
        if (!Map::IsBlockSolid(c + l.nc, r + l.nr)) continue;
        const float ly = l.above ? B + yExplosionOffset + 16.0f : y;
        fx.GridBlastPuff(*lightExplosion, x + l.moveX, ly, delay, l.angle, l.mirror);
        return;
    }
}

FlashBangPoint FlashBangExplosion::CreateFlashBangPoint(int collumn, int row, int dc, int dr) {
    const int c = collumn + dc, r = row + dr;
    // Marked at once, so that another cell of the same ring trying this one finds it taken.
    Mark(c, r);
    const FlashBangPoint point{c, r, static_cast<float>(startTime), dc, dr};
    reached_.push_back(point);
    const float L = 16.0f * c - 8.0f, B = 16.0f * r - 8.0f, X = L + 8.0f;
    ShowCell(c, r, dc, dr);
    if (bloodySurroundingBlocks) BloodyAround(collumn, row);
    if (blindUnits) MapUnitEffects::BlindUnits(playerNum, X, B, 18.0f, blindTime);
    if (tearGasUnits) MapUnitEffects::TearGasUnits(playerNum, X, B, 18.0f, tearGasTime);
    // The step also gives the push: 100 along the direction travelled, 200 for a jump.
    if (damageUnits)
        MapUnitHits::HitUnits(firedBy.get(), firedBy.get(), playerNum, damageAmount, damageType,
                              12.0f, X, B + 3.0f, 100.0f * dc, 100.0f * dr, true, knockUnits);
    if (alertUnits) MapUnitEffects::AlertNearbyMooks(X, B, 18.0f, 18.0f, playerNum);
    TryAssassinateUnits(X, B, 16, 16, playerNum);
    if (burnGround) {
        // Drawn only when the template burns ground. The burning, like the blood above, is centred
        // on the cell stepped from and not on the one just reached.
        const bool forced = random && random->value() < forceDamageGroundChance;
        MapUnitBlasts::BurnBlocksAround(1, collumn, row, forced, nullptr);
    }
    if (damageGround) {
        if (groundDamageAmount >= 1) {
            MapController::DamageGround(firedBy.get(), groundDamageAmount, damageType,
                                        groundDamageRange, X, B);
            MapProjectileQueries::HitProjectiles(playerNum, groundDamageAmount, damageType,
                                                 groundDamageRange, L, B, 0.0f, 0.0f, 0.1f);
        } else {
            MapController::DamageGround(firedBy.get(), damageAmount, damageType, 16.0f, X, B);
        }
    }
    SoundHolder* holder = flashBangSoundHolder.get();
    // The holder is tested last because it matters only for the sound; tested before FreezeUnits,
    // a blast without a holder would freeze no one.
    if (freezeUnits && MapUnitEffects::FreezeUnits(firedBy.get(), playerNum, L, B, 24.0f, 2.5f) &&
        holder != nullptr)
        SoundFeedback::Get().PlaySoundEffectAt(holder->hitSounds, 0.3f, {L, B, 0.0f}, 1.0f, true);
    if (isScary) MapUnitEffects::PanicUnits(playerNum, L, B, 32.0f, false);
    if (!constantAttackSound && holder != nullptr)
        SoundFeedback::Get().PlaySoundEffectAt(holder->deathSounds, 0.3f, {L, B, 0.0f}, 1.0f, true);
    // Steps and jumps both pass through here, so neither can escape the count.
    --explosionsRemaining;
    return point;
}

void FlashBangExplosion::Update() {
    if (!DoneFirstUpdate()) {
        EffectFirstUpdate();
        // The first update may already have ended the blast, so the frame goes no further when it
        // has no pool index or its object is inactive.
        if (PoolIndex() < 0 || !gameObject().activeSelf()) return;
    }
    // A long frame counts for at most 0.0334 s, so at the usual 0.06 s a frame grows at most one
    // ring. Two such frames make 0.0668, which gives a ring and carries 0.0068 over. The age below
    // uses the real clock and is not held back.
    const float t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    counter += t;
    if (counter >= frameRate) {
        counter -= frameRate;
        RunPoints();
    }
    const double age = engine::Time::time() - startTime;
    // With continuous damage, spending the count does not end the blast: it stays until its time
    // is up.
    if (damageUnitsContinuously) {
        damageUnitsTimer += t;
        if (damageUnitsTimer >= 0.5f) {
            damageUnitsTimer -= 0.5f;
            for (const FlashBangPoint& p : activeGridPoints)
                MapUnitHits::HitUnits(firedBy.get(), firedBy.get(), playerNum, damageAmount,
                                      damageType, 16.0f, 16.0f * p.collumn, 16.0f * p.row, 0.0f,
                                      0.0f, true, false);
        }
        if (age > maxTime) EffectDie();
    } else if (age > maxTime || explosionsRemaining <= 0) {
        EffectDie();
    }
}

void FlashBangExplosion::EffectResurrect() {
    counter = 0.0f;
    // Holds only until the first update works out the time from the template.
    maxTime = maxTimeOverride > 0.0f ? maxTimeOverride : 2.0f;
    // A new use draws from the seed it is given, not from where the last use stopped.
    random.reset();
    reached_.clear();
}

void FlashBangExplosion::EffectDie() {
    // A flood that hummed ends with its closing sound.
    if (constantAudioSource && constantAudioSource->loop()) {
        constantAudioSource->Stop();
        if (SoundHolder* holder = flashBangSoundHolder.get())
            SoundFeedback::Get().PlaySoundEffectAt(holder->deathSounds, 0.4f,
                                                   transform().position(), 1.0f, true);
    }
    // Kept last, since after this the blast may be back in its pool or gone.
    Effects::IPoolableEffectExtensions::ReturnOrDestroy(*this);
}
