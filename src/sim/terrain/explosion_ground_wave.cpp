/*
 * Carries a blast along the ground as a chain of raycast steps, column by column to both sides of
 * the start. The spawn functions create the object and then fill in its fields; waking picks the
 * layer masks and start height, the first step makes the centre poof and up to two immediate steps
 * a side, and Update takes the later ones on a timer. CreateGroundPoof moves its side's column and
 * row by reference, and its result decides whether that side goes on. Both sides share the
 * downward reach and the list of marked blocks, which break a tick after marking.
 */
#include "terrain/explosion_ground_wave.hpp"

#include <cmath>
#include <optional>

#include "engine/physics/layers.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "terrain/block.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(ExplosionGroundWave) {}

namespace {

// Without a MapCollision service this reports no hit, which the steps below read as open air.
std::optional<MapRayHit> Ray(engine::Vector3 origin, engine::Vector3 direction, float distance,
                             int mask) {
    auto* collision = engine::Engine::Current().FindService<MapCollision>();
    if (!collision) return std::nullopt;
    return collision->Raycast(origin, direction, distance, mask);
}

bool SoftGround(GroundType g) {
    return g == GroundType::EarthTop || g == GroundType::Earth || g == GroundType::Sand ||
           g == GroundType::DesertEarth || g == GroundType::DesertSand;
}

// What each kind does: the plain wave knocks units over soft ground; the shock
// waves hurt units anywhere, the huge one eating the ground as it goes.
struct KindRules {
    // Copied by Spawn into knockMooks, damageMooks, damageGround and onlyOnDirt. If both knock and
    // damage were set, damage would win, as a step tests it first.
    bool knock, damage, eat, dirtOnly;
    float shake, volume;
};

KindRules RulesOf(GroundWaveKind kind) {
    switch (kind) {
        case GroundWaveKind::Ground:
            return {true, false, false, true, 0.0f, 0.12f};
        case GroundWaveKind::Shock:
            return {false, true, false, false, 0.15f, 0.15f};
        case GroundWaveKind::HugeShock:
            return {false, true, true, false, 0.3f, 0.2f};
    }
    // A value outside the three kinds gets all false and zero: a silent wave that shows poofs and
    // touches nothing.
    return {};
}

}  // namespace

ExplosionGroundWave* ExplosionGroundWave::Spawn(GroundWaveKind kind, float x, float y,
                                                float range) {
    engine::GameObject& go = engine::Engine::Current().CreateObject("Ground Wave");
    // The wave looks for its ground when it wakes, so it stands in place first.
    go.transform().SetPosition({x, y, 0.0f});
    // The kind's fields are filled in after this call, so Wake must not depend on them; FirstStep
    // does, and has to run later.
    auto& w = go.AddComponent<ExplosionGroundWave>();
    const KindRules r = RulesOf(kind);
    w.kind = kind;
    w.range = range;
    w.knockMooks = r.knock;
    w.damageMooks = r.damage;
    w.damageGround = r.eat;
    w.onlyOnDirt = r.dirtOnly;
    w.shakeAmount = r.shake;
    w.waveVolume = r.volume;
    return &w;
}

ExplosionGroundWave* ExplosionGroundWave::SpawnShockWave(float x, float y, float range, bool huge,
                                                         bool airWaves, int playerNum,
                                                         engine::Behaviour* origin, bool leftWave,
                                                         bool rightWave) {
    ExplosionGroundWave* w =
        Spawn(huge ? GroundWaveKind::HugeShock : GroundWaveKind::Shock, x, y, range);
    // Air waves are dropped for a shock wave that is not huge, whatever the caller passed.
    w->createAirWaves = huge && airWaves;
    w->playerNum = playerNum;
    // The same origin serves twice: avoidObject is the one the unit hits spare, origins the one
    // block damage is sent from. With a null origin, Sender falls back to the wave itself.
    w->avoidObject = origin;
    w->origins = origin;
    w->leftWave = leftWave;
    w->rightWave = rightWave;
    return w;
}

void ExplosionGroundWave::Wake() {
    _curVertRange = verticalRange;
    groundLayer = engine::LayerMask::GetMask({"Ground", "IndestructibleGround"});
    platformLayer = engine::LayerMask::GetMask({"Ground", "IndestructibleGround", "Platform"});
    const engine::Vector3 p = transform().position();
    // Under no ceiling the wave starts a cell higher, so it finds the ground from above.
    if (!Ray({p.x, p.y + 2.0f, 0.0f}, {0, 1, 0}, 32.0f, groundLayer)) {
        transform().SetPosition({p.x, p.y + 16.0f, p.z});
        // The reach grows by the height gained, from 64 to 80 by default, so the lifted wave still
        // looks as far down as it would have from its old place.
        _curVertRange += 16.0f;
    }
}

engine::Behaviour* ExplosionGroundWave::Sender() {
    return origins ? origins.get() : static_cast<engine::Behaviour*>(this);
}

void ExplosionGroundWave::Die() {
    engine::Engine::Current().Destroy(gameObject());
}

// The step is made and counted before the limit is tested, so a side that is on takes at least one
// step even when max is 0. With max 5 the side is still on after its fourth step and goes off with
// the fifth.
void ExplosionGroundWave::StepSide(bool& on, int& count, int max, int& collumn, int& row,
                                   int direction, float heightLoss, float waveM) {
    const bool goesOn = CreateGroundPoof(direction, collumn, row, heightLoss, waveM);
    count += 1;
    on = goesOn && count < max;
}

void ExplosionGroundWave::FirstStep() {
    const engine::Vector3 p = transform().position();
    leftCollumn = rightCollumn = Map::GetCollumn(p.x);
    leftRow = rightRow = Map::GetRow(p.y);
    // One step per 16 units: a range of 80 gives 5. Halves round to the even number in the default
    // rounding mode, so a range of 8 gives 0 and one of 24 gives 2.
    maxLeftCount = maxRightCount = static_cast<int>(std::nearbyint(range * 0.0625f));
    // With both sides on, the opening poof has direction 0 and stays in its column. With one side
    // on it is already a move of one column that way. Its result is ignored, so failing here does
    // not stop a side.
    if (leftWave && rightWave)
        CreateGroundPoof(0, rightCollumn, rightRow, 0.0f, 1.0f);
    else if (rightWave)
        CreateGroundPoof(1, rightCollumn, rightRow, 0.0f, 1.0f);
    else if (leftWave)
        CreateGroundPoof(-1, leftCollumn, leftRow, 0.0f, 1.0f);
    // The opening poof is not counted against the range; the immediate steps that follow are.
    leftCount = rightCount = 0;
    for (int i = 0; i < std::min(instantPoofsCount, 2) && leftWave; ++i)
        StepSide(leftWave, leftCount, maxLeftCount, leftCollumn, leftRow, -1, 0.0f, 1.0f);
    for (int i = 0; i < std::min(instantPoofsCount, 2) && rightWave; ++i)
        StepSide(rightWave, rightCount, maxRightCount, rightCollumn, rightRow, 1, 0.0f, 1.0f);
}

void ExplosionGroundWave::Update() {
    waveCounter += engine::Time::deltaTime();
    // At most one tick is taken per frame. After a long frame the rest stays in the counter and is
    // worked off on the following frames.
    if (!(waveCounter > waveRate)) return;
    waveCounter -= waveRate;
    // This comes before the test for the end, so blocks marked by the very last step are still
    // broken before the object goes.
    DestroyMarkedBlocks();
    if (!leftWave && !rightWave) {
        Die();
        return;
    }
    // A side with no steps to make (a range of 8 or less) steps at full crop.
    const auto share = [](int count, int max) {
        return max > 0 ? static_cast<float>(count) / static_cast<float>(max) : 1.0f;
    };
    if (leftWave) {
        // The share of the way already run fades the step: at count 2 of 5 it is 0.4, giving a
        // height loss of 15 x 0.4 = 6 and a strength of 0.6.
        const float f = share(leftCount, maxLeftCount);
        StepSide(leftWave, leftCount, maxLeftCount, leftCollumn, leftRow, -1, maxHeightLoss * f,
                 1.0f - f);
    }
    if (rightWave) {
        const float f = share(rightCount, maxRightCount);
        StepSide(rightWave, rightCount, maxRightCount, rightCollumn, rightRow, 1, maxHeightLoss * f,
                 1.0f - f);
    }
}

// Makes one step from column col towards d and returns whether the side may go on. It looks for a
// wall ahead, damages terrain, finds the ground below the next column, and then affects units and
// shows the poof there.
bool ExplosionGroundWave::CreateGroundPoof(int d, int& col, int& row, float h, float m) {
    const float X = 16.0f * static_cast<float>(col), Y = 16.0f * static_cast<float>(row);
    const float NX = 16.0f * static_cast<float>(col + d);
    const int downMask = hitPlatforms ? platformLayer : groundLayer;
    const auto fd = static_cast<float>(d);

    if (smashCrates)
        for (int r : {row, row + 1, row - 1})
            if (Block* b = Map::GetBlock(col + d, r)) b->Weaken();

    float y = Y;
    bool walled = false;
    // The ray runs from the middle of this column to 2 units past the middle of the next.
    // Direction 0 has no side to look at. A second ray 16 units higher tells a step from a wall.
    if (d != 0 && Ray({X, Y + 2.0f, 0.0f}, {fd, 0, 0}, 18.0f, groundLayer)) {
        y = Y + 16.0f;
        if (Ray({X, Y + 16.0f, 0.0f}, {fd, 0, 0}, 18.0f, groundLayer)) {
            if (!damageGround) return false;  // a wall too tall to climb
            row += 1;
            // The wall is struck at once, and walled then keeps the same step from marking this
            // column again for the next tick.
            startEatingTerrain = true;
            DamageGround(col + d, row, d, true);
            walled = true;
        } else {
            row += 1;  // a step: the ground ray finds its top
        }
    }

    // The flag is set at the end of a completed step, so the opening poof does not eat ground this
    // way. With air waves on, the branch below lets even that poof mark its column.
    if (damageGround && startEatingTerrain && !walled) {
        auto eat = Ray({NX, y, 0.0f}, {0, -1, 0}, _curVertRange, downMask);
        DamageGround(col + d, eat ? Map::GetRow(eat->point.y + 8.0f) : row, d, false);
    } else if (!walled && createAirWaves) {
        DamageGround(col + d, row, d, false);
    }

    Block* landing = nullptr;
    bool grounded = false;
    if (auto hit = Ray({NX, y, 0.0f}, {0, -1, 0}, _curVertRange, downMask)) {
        col += d;
        y = hit->point.y;
        // The row is read 24 units above the surface so that the next step's rays start over the
        // ground just found.
        row = Map::GetRow(hit->point.y + 24.0f);
        landing = hit->object ? hit->object->GetComponent<Block>() : nullptr;
        grounded = true;
    } else if (createAirWaves) {
        col += d;
    } else {
        // No ground in reach: the column is passed without hits, sound or poof. With ignorGapCount
        // 0 the first gap ends the side; with 1 a single empty column is crossed and a second in a
        // row ends it.
        if (d < 0) {
            leftGapCount += 1;
            col += d;
            return leftGapCount <= ignorGapCount;
        }
        if (d > 0) {
            rightGapCount += 1;
            col += d;
            return rightGapCount <= ignorGapCount;
        }
        return true;
    }

    // Ground that is not a Block counts as hard here and stops the wave, just as stone would.
    if (onlyOnDirt && !createAirWaves && (!landing || !SoftGround(landing->groundType)))
        return false;

    if (damageMooks) {
        // The centre is raised by the same v as the vertical reach, so the area hit stands on the
        // ground surface.
        const float v = playerNum >= 0 ? 24.0f : 10.0f;
        MapUnitHits::HitUnits(avoidObject.get(), avoidObject.get(), playerNum, 15,
                              DamageType::Explosion, 8.0f, v, NX, y + v, 0.0f, 100.0f, true, false,
                              true, true);
    } else if (knockMooks) {
        MapUnitBlasts::ExplodeUnits(avoidObject.get(), 0, DamageType::Explosion, hurtunitsRange,
                                    0.1f, X, y - 0.25f * hurtunitsRange, 250.0f, 80.0f, playerNum,
                                    true, false, true);
    }
    if (stunUnits) MapUnitEffects::StunUnits(playerNum, X, y + 12.0f, 6.0f, 1.2f);
    if (shakeAmount > 0.0f) {
        CameraFeedback::Get().Shake(shakeAmount);
        Map::ShakeTrees(X, y, 32.0f, 32.0f, 32.0f);
    }
    if (waveVolume > 0.0f)
        EffectFeedback::Get().PlaySound("wave_step", waveVolume * (0.5f + 0.5f * m),
                                        {NX, y - 2.0f, 0.0f}, 0.8f + 0.2f * m);
    EffectFeedback::Get().GroundWavePoof(kind != GroundWaveKind::Ground, NX, y - 2.0f, h,
                                         !grounded);
    startEatingTerrain = true;
    if (d > 0) rightGapCount = 0;
    if (d < 0) leftGapCount = 0;
    // The reach shrinks by 8 per completed step, counting both sides together, until it is 50 or
    // less: 64, 56, 48, then no further. A wave that has run on drops into shallower pits than a
    // fresh one.
    if (_curVertRange > 50.0f) _curVertRange -= 8.0f;
    return true;
}

// Works on four cells of the column, from one below row to two above it. Empty or destroyed cells
// get ground damage at once; live blocks are hit now if instant, else marked for the next tick.
void ExplosionGroundWave::DamageGround(int collumn, int row, int d, bool instant) {
    if (!damageGround) return;
    for (int r = row - 1; r <= row + 2; ++r) {
        Block* block = Map::GetBlock(collumn, r);
        if (!block || block->destroyed) {
            MapController::DamageGroundLocal(this, 12, DamageType::Crush, 7.0f,
                                             16.0f * static_cast<float>(collumn),
                                             16.0f * static_cast<float>(r) - 8.0f);
        } else if (instant) {
            MapController::DamageBlock(Sender(), block, 5, DamageType::Explosion,
                                       100.0f * static_cast<float>(d), 200.0f);
        } else {
            blocksToDestroy.emplace_back(block);
        }
    }
}

void ExplosionGroundWave::DestroyMarkedBlocks() {
    // Runs from the last marked to the first, so a column marked from the bottom up breaks from
    // the top down. A marked block may be gone by now, hence the null test.
    for (std::size_t i = blocksToDestroy.size(); i-- > 0;)
        if (Block* b = blocksToDestroy[i].get())
            MapController::DamageBlock(Sender(), b, 15, DamageType::Explosion, 0.0f, 400.0f);
    blocksToDestroy.clear();
}
