// The hazards a character feels for under and around itself: acid pools, barbed
// wire and ground spikes underfoot, being held on spikes, oil on the body and
// long grass to hide in.

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "objects/level_object_kinds.hpp"
#include "objects/mine.hpp"
#include "objects/spikes.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"
#include "units/oily_look.hpp"

KAVOX_REGISTER(Spikes) {}

// ---- spikes ----

bool Spikes::EvaluateImpalent(TestMarvadiAnim* unit) {
    // Barbed wire never holds a body; CheckForTraps slows or stops units on it instead. For live
    // stakes an enemy always qualifies, a hero only when impaleHeroes is set.
    if (unit == nullptr || barbedWire || destroyed) return false;
    return impaleHeroes || !unit->IsHero();
}

void Spikes::MakeImpaleEffects() {
    // The first body turns the stakes red: the bloody cell sits right of the
    // clean one in the traps sheet.
    if (!bloody && !barbedWire)
        if (auto* sprite = gameObject().GetComponent<engine::SpriteSM>()) {
            // The position is read before it is changed, and the bloody flag lets the shift by one
            // cell width happen once. A second shift would run past the bloody cell.
            const engine::Vector2 p = sprite->lowerLeftPixel();
            sprite->SetLowerLeftPixel(p.x + sprite->pixelDimensions().x, p.y);
        }
    bloody = true;
    PlayDeathSound();
}

// ---- traps underfoot ----

namespace {

void BarbedWireBlood(const TestMarvadiAnim& u) {
    EffectFeedback::Get().BloodParticles(u.bloodColor, u.x, u.y + 10.0f, -5.0f, 1, 4.0f, 4.0f,
                                         50.0f, 0.8f * u.xI, 70.0f);
}

}  // namespace

// Takes the vertical step by reference, because landing on spikes has to cancel the movement still
// to be applied. Acid is tested first and for enemies too, then wire around a hero's body, then
// whatever lies under the feet.
void TestMarvadiAnim::CheckForTraps(float& yIT_) {
    if (Map::State().isEditing || invulnerable()) return;
    // The probes start where the feet will be after this step, but at least 1 above the ground so
    // that they still meet its surface. With y 100, a step of -6 and ground at 98, the start is
    // max(94, 99) = 99.
    const float p = std::max(y + yIT_, groundHeight + 1.0f);
    if (!IsMine() && !IsEnemy()) return;

    if (DoodadAcidPool* pool = Map::GetNearestAcid(x, y + 8.0f, 2.0f);
        pool != nullptr && pool->fullness > 0.2f)
        CoverInAcid();

    if (IsHero() && !impaledByTransform) {
        const bool fallingFast = yI < -120.0f;
        // Climbing through wire counts only at a wall, and only 0.2 s after the last jump or more
        // than 17 above the ground, so a fresh jump from the floor is not slowed at once.
        const bool risingAtWall = yI > 50.0f &&
                                  (canTouchRightWalls || canTouchLeftWalls || wallClimbing) &&
                                  (Now() - lastJumpTime > 0.2 || y > groundHeight + 17.0f);
        if ((fallingFast || risingAtWall) && IsSurroundedByBarbedWire()) {
            BarbedWireBlood(*this);
            // The cut also brings the speed back under the thresholds above, so it does not repeat
            // every frame: a fall of -200 becomes -40, a rise of 100 becomes 45.
            yI *= yI >= 0.0f ? 0.45f : 0.2f;
            if (Spikes* wire = barbedWireWithin.get()) {
                wire->ForceBloody();
                wire->PlayCutSound();
            }
        }
    }

    // What the feet feel for below are the spikes and the mines of the blocks
    // there: while no spikes are alive and no mine is planted, no block holds
    // either and the feet have nothing to look for.
    const bool anyUnderfoot = LiveCount<Spikes>::AnyAlive() || Mine::AnyPlanted();
    // Centre first, then each side. A hit does not end the loop, so one call can deal with several
    // blocks; only being impaled stops it early.
    for (float dx : {0.0f, -3.0f, 3.0f}) {
        if (impaledByTransform || !anyUnderfoot) break;
        auto hit = GridProbe::Down(x + dx, p, 25.0f, groundLayer);
        if (!hit || hit->block == nullptr) continue;
        Block& block = *hit->block;
        // Stepping on a block with a mine in it clicks the mine on every peer.
        if (Mine* mine = Mine::InBlock(&block);
            mine != nullptr && !mine->exploded && !mine->detonated && hit->distance < 4.0f)
            Networking::RPC(PID::TargetAll(), RpcSignature(*mine, "Detonate"), false, false);
        Spikes* spikes = block.extras().spikes.get();
        if (spikes == nullptr) continue;
        const float blockY = block.transform().position().y;
        if (!spikes->IsBarbedWire(this)) {
            if (!CanBeImpaledByGroundSpikes() || !spikes->EvaluateImpalent(this)) continue;
            // Below this distance the stakes do nothing. Units without a player slot get half the
            // margin, so they are caught closer to the ground: a height of 8 stays 8 for a player
            // and becomes 4 for others.
            const float harmless = playerNum() >= 0 ? spikes->spikeTrapHarmlessHeight
                                                    : spikes->spikeTrapHarmlessHeight / 2.0f;
            // Only a fast fall from above the stakes impales. The old y must still be over their
            // tops while the probe, taken from the position after the step, already ends inside
            // their height.
            if (yI < -150.0f && hit->point.y > groundHeight - 1.0f && hit->distance >= harmless &&
                hit->distance < spikes->spikeTrapHeight && y > blockY + spikes->spikeTrapHeight) {
                // The body is set 2 to 3 above the ground and the rest of the step dropped, so it
                // does not sink further before ImpaleUnit takes hold. Returning then keeps the
                // side probes from sending that call again.
                y = std::clamp(y, groundHeight + 2.0f, groundHeight + 3.0f);
                yIT_ = 0.0f;
                Networking::RPC(PID::TargetAll(), RpcSignature(*spikes, "ImpaleUnit"), false, this);
                return;
            }
        } else if (spikes->collumn == block.collumn && y < hit->point.y + 12.0f &&
                   std::abs(yI) < 50.0f) {
            // Running into the wire at full speed: stopped and thrown back.
            const float speed = xI + xIBlast;
            // Zero when both or neither direction is held. Together with the sign test below, this
            // means a unit thrown into the wire against its own input is not cut.
            const int pressing = (right ? 1 : 0) - (left ? 1 : 0);
            if (std::abs(speed) > GetSpeed() - 2.0f && pressing != 0 &&
                (speed > 0.0f) == (pressing > 0)) {
                BarbedWireBlood(*this);
                // Must come before xI is cleared. Running at 110 with no blast leaves a blast of
                // -44, which opposes the held direction, so the remaining probes do not cut the
                // unit a second time.
                xIBlast += -0.4f * xI;
                xI = 0.0f;
                spikes->ForceBloody();
                spikes->PlayCutSound();
            }
        }
    }
}

// ---- impaling ----

void TestMarvadiAnim::Impale(engine::Transform* impaleTransform, engine::Vector3, int damage,
                             float xI_, float, float xOffset, float yOffset) {
    // Stores what holds the unit and how it was hit. The position argument and the vertical push
    // are ignored: the unit's own transform gives impaledPosition, and yI starts at zero.
    impaledByTransform = impaleTransform;
    impaledDamage = damage;
    impaledDirection = xI_ > 0.0f ? 1 : (xI_ < 0.0f ? -1 : 0);
    impaledPosition = transform().position();
    impaleXOffset = xOffset;
    impaleYOffset = yOffset;
    // Just a trace of the push is kept, 2 out of 200, while impaledDirection remembers its sign.
    xI = 0.01f * xI_;
    yI = 0.0f;
    SetFrame(0);
    counter = 0.0f;
    parentVelocityInheritM = 1.0f;
    AssignParentedPos();
}

void TestMarvadiAnim::Unimpale(int damage, DamageType damageType, float xI_, float yI_,
                               engine::Behaviour* firedBy) {
    // Saved before the reset, since the release speed is scaled by it. With 0.5 and a push of 100,
    // xI becomes 50; the push handed to Damage is half of the unscaled value, also 50.
    const float m = parentVelocityInheritM;
    impaledDamage = damage;
    parentVelocityInheritM = 1.0f;
    xI = m * xI_;
    yI = m * yI_;
    const int direction = xI_ > 0.0f ? 1 : (xI_ < 0.0f ? -1 : 0);
    // Runs while impaledByTransform is still set, so the damage code sees a unit that is still
    // held. Without a source, the unit itself is named as one.
    Damage(impaledDamage, damageType, 0.5f * xI_, 0.5f * yI_, direction,
           firedBy != nullptr ? firedBy : this, x, y + 8.0f);
    impaledByTransform = nullptr;
}

// Runs two independent effects: a drip for the first 2 seconds, and up to six larger spurts timed
// by impaledCounter.
void TestMarvadiAnim::RunImpaledBlood() {
    const float frame = engine::Time::deltaTime();
    if (bloodTimeOut < 2.0f) {
        bloodTimeOut += frame;
        bloodTime += frame;
        if (bloodTime > 0.066f) {
            // Subtracting the interval instead of zeroing keeps the remainder, so the drip rate
            // holds at uneven frame times. One call releases at most one burst.
            bloodTime -= 0.0667f;
            const int drops = 1 + static_cast<int>(OwnRandomValue() * 2.99f);
            EffectFeedback::Get().BloodParticles(bloodColor, x, y + 8.0f, 0.0f, drops, 3.0f, 3.0f,
                                                 20.0f, 0.2f * xI, 0.5f * yI + 60.0f);
        }
    }
    if (spurtCount > 5) return;
    auto spurt = [&] {
        EffectFeedback::Get().BloodArtery(bloodColor, x, y + 7.0f, 0);
        ++spurtCount;
    };
    if (impaledCounter < 0.2f) {
        impaledCounter += t;
        if (impaledCounter >= 0.2f) {
            spurt();
            // Moves the counter by -0.4 to 0.2 for random values from 0 to 1. A low draw repeats
            // this short wait; a high one goes on to the longer wait up to 0.8.
            impaledCounter += -0.4f + 0.6f * OwnRandomValue();
        }
    } else if (impaledCounter < 0.8f) {
        impaledCounter += t;
        // A draw of 0.3 or less leaves the counter at 0.8 or above, where neither branch runs,
        // which ends the spurts early.
        if (impaledCounter >= 0.8f && OwnRandomValue() > 0.3f) {
            spurt();
            impaledCounter -= OwnRandomValue();
        }
    }
}

// ---- oil ----

bool TestMarvadiAnim::IsOilyBelow() {
    // One foot on oil is enough. Each probe starts 4 above the feet and so reaches 5 below them.
    for (float side : {-0.5f, 0.5f}) {
        auto hit = GridProbe::Down(x + side * feetWidth, y + 4.0f, 9.0f, groundLayer);
        if (hit && hit->block != nullptr && hit->block->isOily) return true;
    }
    return false;
}

void TestMarvadiAnim::LandInOil() {
    isInOil = true;
    // Oil builds up by 0.01 per call, so a clean unit needs about 100 calls to reach the cap of 1.
    oilLevel = std::min(1.0f, oilLevel + 0.01f);
    oily_look::Show(*this);
}

bool TestMarvadiAnim::IsSubmergedInPool() {
    return Unit::IsSubmergedInPool() || isInQuicksand || isInOil;
}

// ---- grass ----

bool TestMarvadiAnim::IsWithinGrass() {
    // Both sides must be covered, so a unit standing at the edge of the grass is not hidden.
    return Map::IsInSubstance(x - 5.0f, y, 2.0f) != nullptr &&
           Map::IsInSubstance(x + 5.0f, y, 2.0f) != nullptr;
}

bool TestMarvadiAnim::IsInStealthMode() {
    return health > 0 && down && playerNum() >= 0 && IsStandingStill() && IsWithinGrass();
}

bool TestMarvadiAnim::PushGrassAway() {
    // Neighbouring probes often hit the same block. Keeping each block once stops its grass from
    // being pushed several times in one call.
    std::vector<Block*> blocks;
    for (float dx : {-4.0f, 4.0f, 9.0f, -9.0f}) {
        auto hit = GridProbe::Down(x + dx, y + 6.0f, 16.0f, groundLayer);
        if (hit && hit->block != nullptr &&
            std::find(blocks.begin(), blocks.end(), hit->block) == blocks.end())
            blocks.push_back(hit->block);
    }
    bool rustled = false;
    for (Block* block : blocks)
        for (const auto& ref : block->extras().jiggleDoodads) {
            Doodad* d = ref.get();
            if (d == nullptr) continue;
            if (d->SubMergesUnit()) {
                const float dx = d->transform().position().x - x;
                if (dx == 0.0f) continue;  // level with the unit: not pushed
                const float side = dx < 0.0f ? -1.0f : 1.0f;
                d->ApplyForce(x, y, 300.0f * side, 0.0f, 0.8f);
                d->ShakeEffects(60.0f * side, 90.0f);
                rustled = true;
            } else if (d->isBlood) {
                // Blood doodads are not moved, but they still trigger the sound, which plays once
                // however many were touched.
                rustled = true;
            }
        }
    if (rustled) PlayLongGrassSound(true);
    return rustled;
}
