// The character controller's passes through the level's things that are not
// blocks: fragile scenery it breaks, open doors it leaves behind, mobile
// barriers that stop it and barbed wire that holds it; and the small ground and
// wall queries the controller, its kinds and the brains ask.

#include <algorithm>
#include <cmath>

#include "bosses/boss_parts.hpp"
#include "map/map.hpp"
#include "objects/parachute.hpp"
#include "objects/spikes.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"
#include "units/damage_object.hpp"

namespace {
using GridProbe::Hit;

bool IsParachute(const Hit& hit) {
    return hit.object != nullptr && hit.object->GetComponent<Parachute>() != nullptr;
}

// Sends `message` with a one-point hit to what the ray met.
void Send(const Hit& hit, const char* message, DamageType type, float xForce, float yForce,
          TestMarvadiAnim& sender) {
    if (hit.object == nullptr) return;
    hit.object->SendMessage(
        message, DamageObject(1, type, xForce, yForce, hit.point.x, hit.point.y, &sender));
}
}  // namespace

// Works through messages alone: whatever the rays meet ahead, above, below or behind is sent a hit
// or a "Use", and this method itself never shortens xIT_, so fragile things do not stop the unit
// here.
void TestMarvadiAnim::ConstrainToFragileBarriers(float& xIT_, float radius) {
    if (Map::State().isEditing) return;
    const bool playersUnit = playerNum() >= 0;
    // Breaking: the puff at the hit point comes with the effects.
    auto breakIt = [&](const Hit& hit) {
        Send(hit, "Damage", breakDoorsOpen ? DamageType::Crush : DamageType::Melee, xI, yI, *this);
    };

    std::optional<Hit> ahead;
    // The ray starts 2 behind the centre, so something already overlapping the unit is still met.
    // With radius 6 and xIT_ -3 it runs from x + 2 to x - 7.
    if (xIT_ < 0.0f)
        ahead = GridProbe::Left(x + 2.0f, y + waistHeight, std::abs(xIT_) + radius, fragileLayer);
    else if (xIT_ > 0.0f)
        ahead = GridProbe::Right(x - 2.0f, y + waistHeight, xIT_ + radius, fragileLayer);
    if (ahead && !IsParachute(*ahead)) breakIt(*ahead);

    // The ray ends at y + yI * t, where the feet will be after this step: at yI -100 and t 0.02
    // that is 2 below them. Slower falls break nothing. A falling player's unit spares parachutes;
    // other units hit them.
    if (yI < -25.0f) {
        auto hit = GridProbe::Down(x, y + waistHeight, waistHeight - yI * t, fragileLayer);
        if (hit && (!playersUnit || !IsParachute(*hit)))
            Send(*hit, "Damage", DamageType::Melee, xI, yI, *this);
    } else if (yI > 0.0f) {
        auto hit = GridProbe::Up(x, y + 2.0f, headHeight - 2.0f + yI * t, fragileLayer);
        if (hit && !IsParachute(*hit)) Send(*hit, "Damage", DamageType::Melee, xI, yI, *this);
    } else if (playersUnit) {
        // Landing softly or standing, a player's unit presses a canopy down instead of breaking
        // it. The deformed state is what RunParachuteDelay reads to raise the wearer's fall limit
        // from 50 to 75.
        auto hit = GridProbe::Down(x, y + 4.0f, std::abs(yI) * t + 5.0f, fragileLayer);
        if (hit && hit->object != nullptr)
            if (Parachute* chute = hit->object->GetComponent<Parachute>()) chute->Deform();
    }

    // An open door just passed, from behind: the stretch 7 to 12 + |xIT| back.
    if (health <= 0 || !playersUnit) return;
    std::optional<Hit> door;
    float push = 0.0f;
    if (xI < -25.0f) {
        // Adding the step's length to the ray keeps a fast unit from skipping a door between two
        // steps. With xIT_ -3 it runs from x + 15 to just past x + 7.
        door = GridProbe::Left(x + 12.0f - xIT_, y + waistHeight, std::abs(xIT_) + 5.0001f,
                               openDoorsLayer);
        push = -10.0f;
    } else if (xI > 25.0f) {
        door = GridProbe::Right(x - 12.0f - xIT_, y + waistHeight, xIT_ + 5.0001f, openDoorsLayer);
        push = 10.0f;
    }
    if (door && !IsParachute(*door)) Send(*door, "Use", DamageType::Melee, push, yI, *this);
}

// Both sides are probed whichever way the unit moves, so one standing still is also pushed out of
// a barrier that has come into it. The rays reach 21 from the centre.
void TestMarvadiAnim::ConstrainToMookBarriers(float& xIT_, float radius) {
    const bool playersUnit = playerNum() >= 0;
    // Heroes do not block heroes.
    auto isHero = [&](const Hit& hit) {
        if (!playersUnit || hit.object == nullptr) return false;
        Unit* unit = hit.object->GetComponent<Unit>();
        return unit != nullptr && unit->playerNum() >= 0;
    };
    auto l = GridProbe::Left(x + 2.0f, y + waistHeight, 23.0f, barrierLayer);
    if (l && l->point.x > x - radius + xIT_) {
        if (isHero(*l)) return;
        xI = 0.0f;
        // Puts the unit's left edge exactly on the barrier. With x 100, radius 6, xIT_ -4 and a
        // barrier at 92, the edge would reach 90, so xIT_ becomes -2. A barrier at 95 already
        // overlaps and gives +1, a push to the right.
        xIT_ = l->point.x - (x - radius);
        return;
    }
    auto r = GridProbe::Right(x - 2.0f, y + waistHeight, 23.0f, barrierLayer);
    if (r && !isHero(*r) && r->point.x < x + radius + xIT_) {
        xI = 0.0f;
        xIT_ = r->point.x - (x + radius);
    }
}

// Not a pure query: on success it also stores the wire in barbedWireWithin, and a false result
// leaves the old value there.
bool TestMarvadiAnim::IsSurroundedByBarbedWire() {
    if (!IsOnGround() && std::abs(yI) > 30.0f) {
        for (bool rightSide : {true, false}) {
            auto hit = rightSide ? GridProbe::Right(x, y + 8.0f, 16.0f, groundLayer)
                                 : GridProbe::Left(x, y + 8.0f, 16.0f, groundLayer);
            if (!hit || hit->block == nullptr) continue;
            // The wire hangs on the wall's block but must lie in the unit's own column, beside
            // that block in the same row. The right wall is tried first and wins if both have
            // wire.
            Spikes* wire = hit->block->extras().spikes.get();
            if (wire != nullptr && !invulnerable() && wire->row == hit->block->row &&
                wire->collumn == collumn && wire->IsBarbedWire(this)) {
                barbedWireWithin = wire;
                return true;
            }
        }
    }
    // On foot the wire belongs to the block underfoot and must share its column, so wire on that
    // block's sides does not count.
    Block* block = blockCurrentlyStandingOn.get();
    if (block != nullptr && y < groundHeight + 10.0f && !invulnerable() && !wallDrag) {
        Spikes* wire = block->extras().spikes.get();
        if (wire != nullptr && wire->collumn == block->collumn && wire->IsBarbedWire(this)) {
            barbedWireWithin = wire;
            return true;
        }
    }
    return false;
}

// Each call runs the barbed wire test again, so asking for the speed can also set
// barbedWireWithin.
float TestMarvadiAnim::GetSpeed() {
    // The player's movement modifiers come with the players.
    return IsSurroundedByBarbedWire() ? speed * 0.5f : speed;
}

// The ray reaches 2 below the feet and looks at the one hit it gets back; null means no bouncy
// piece there.
BossBlockPiece* TestMarvadiAnim::BouncyPieceBelow() {
    auto hit = GridProbe::Down(x, y + 2.0f, 4.0f, GridProbe::kGroundLayers);
    if (!hit || hit->object == nullptr) return nullptr;
    BossBlockPiece* piece = hit->object->GetComponent<BossBlockPiece>();
    return piece != nullptr && piece->isBouncy ? piece : nullptr;
}

bool TestMarvadiAnim::RaycastGroundSingleSquare(engine::Vector3 direction) {
    return GridProbe::Hits({x, y + 8.0f}, {direction.x, direction.y}, 12.0f, groundLayer);
}

bool TestMarvadiAnim::IsWallInFront(float distance) {
    const float f = static_cast<float>(Facing());
    return GridProbe::Hits({x, y + waistHeight}, {f, 0.0f}, distance, groundLayer);
}

// The height is a fixed 17 above the feet, not taken from headHeight.
bool TestMarvadiAnim::IsWallInFrontOfHead(float distance) {
    const float f = static_cast<float>(Facing());
    return GridProbe::Hits({x, y + 17.0f}, {f, 0.0f}, distance, groundLayer);
}

bool TestMarvadiAnim::IsGroundBelow() {
    return IsGroundBelow(5.0f);
}

// maxDistance counts from 4 above the feet, so the default 5 looks just 1 below them, and a value
// under 4 does not reach them. One foot over ground is enough, as at a ledge.
bool TestMarvadiAnim::IsGroundBelow(float maxDistance) {
    return GridProbe::HitsDown(x + feetWidth / 2.0f, y + 4.0f, maxDistance, groundLayer) ||
           GridProbe::HitsDown(x - feetWidth / 2.0f, y + 4.0f, maxDistance, groundLayer);
}

// Unlike IsGroundBelow, this casts a single ray and accepts platforms too; ladders count only on
// request.
bool TestMarvadiAnim::IsGroundBelowAtXOffset(float xOffset, bool includeLadders) {
    if (GridProbe::HitsDown(x + xOffset, y + 4.0f, 5.0f, groundLayer | platformLayer)) return true;
    return includeLadders && GridProbe::HitsDown(x + xOffset, y + 4.0f, 5.0f, ladderLayer);
}

// Compares with the stored groundHeight and casts no ray. The floor lets an upward speed below 1
// pass: 0.9 is still grounded, 1.0 is not, so a unit that has just jumped does not count.
bool TestMarvadiAnim::IsOnGround() {
    return y < groundHeight + 0.5f && std::floor(yI) <= 0.0f;
}

// Height alone decides, so a unit rising quickly through this band counts as well.
bool TestMarvadiAnim::IsNearGround(float maxOffset) {
    return y < groundHeight + maxOffset;
}
