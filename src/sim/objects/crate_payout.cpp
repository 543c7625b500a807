/*
 * Pays out a crate's dollars bit by bit as shots wear it down, and the rest when it dies, while
 * wobbling its size and stepping its sprite through a short jiggle. React and Death both draw on
 * one running balance, dollarsLeft, so no dollar is paid twice. Setup must have recorded the
 * crate's health, sizes and random stream before either can work, so both call it first. React
 * only starts the wobble and jiggle; Update then plays them out frame by frame.
 */
#include "objects/crate_payout.hpp"

#include <cmath>

#include "core/random/level_seed.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "objects/pickup_creators.hpp"
#include "terrain/crate_block.hpp"

KAVOX_REGISTER(CrateReactionToBeingShot) {}

namespace {
float Sign(float v) {
    return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f;
}
}  // namespace

void CrateReactionToBeingShot::Start() {
    Setup();
}

// Runs once, whichever of Start, React or Death comes first, so the health and sizes kept as the
// baseline are never overwritten with later, wobbled ones.
void CrateReactionToBeingShot::Setup() {
    if (started_) return;
    started_ = true;
    crate = GetComponent<CrateBlock>();
    if (crate) {
        initialCrateHealth = crate->health;
        // Every peer seeds the crate's own stream alike from the level's seed and
        // the cell the crate starts in, so a payout draws the same on each of them
        // and moves no other stream.
        stream_.emplace(
            level_seed::Of(level_seed::CellKey(crate->collumn, crate->row), kStreamSalt));
    }
    dollarsLeft = dollarsContainedWithin;
    boxCollider = GetComponent<engine::BoxCollider>();
    if (boxCollider) {
        colliderWidth = boxCollider->size().x;
        colliderHeight = boxCollider->size().y;
    }
    sprite = GetComponent<engine::SpriteSM>();
    if (sprite) {
        spriteWidth = sprite->width();
        spriteHeight = sprite->height();
        startLowerLeft = sprite->lowerLeftPixel();
        spritePixelWidth = sprite->pixelDimensions().x;
    }
}

// The balance that should remain at this health, falling from the full sum towards half. With 10
// dollars and health 3 of 4 the share is 0.75, so 10 * 1.75 * 0.5 = 8.75 keeps 8 and 2 spill. The
// other half is left for Death.
int CrateReactionToBeingShot::Keep(int health) const {
    // In floating point: the share of health left, not a whole-number ratio
    // that stays 0 until the crate is whole again.
    const float share = static_cast<float>(health) / static_cast<float>(initialCrateHealth);
    return static_cast<int>(std::floor(dollarsContainedWithin * (share + 1.0f) * 0.5f));
}

void CrateReactionToBeingShot::React(const DamageObject& d) {
    Setup();
    if (!crate || crate->health < 1 || d.damage < 1 || initialCrateHealth < 1) return;
    const int keep = Keep(crate->health);
    // A hit too small to free a whole dollar pays nothing and starts no wobble or jiggle; nor does
    // a crate whose health has risen.
    if (keep >= dollarsLeft) return;
    Spill(dollarsLeft - keep, d);
    dollarsLeft = keep;
    if (wobbleSize) wobblingTime = 0.15f;
    if (jiggleFrames > 0) {
        jiggling = true;
        jiggleCounter = 0.0f;
        jigglingFrame = 0;
        IncreaseJiggleFrame();
    }
}

float CrateReactionToBeingShot::Draw(float min, float max) {
    const double r = static_cast<double>(stream_->Next()) / engine::SeededStream::kMax;
    return min + static_cast<float>(r) * (max - min);
}

void CrateReactionToBeingShot::Spill(int dollars, const DamageObject& d) {
    const int width = crate->size, height = 1;
    const bool topFree =
        Map::IsBlockEmpty(crate->collumn, crate->row + height) &&
        (colliderWidth < 2.0f || Map::IsBlockEmpty(crate->collumn + 1, crate->row + height));
    // Every peer draws, so the crate's stream stays alike wherever its owner is;
    // the owner throws the cash and the others get it from the owner.
    const float spread = topFree ? Draw(-8.0f, 8.0f * static_cast<float>(width) - 8.0f) : 0.0f;
    if (!crate->IsMine()) return;
    float x, y;
    if (topFree) {
        x = crate->x + (width >= 2 ? 8.0f : 0.0f) + spread;
        y = crate->y + 7.0f + 16.0f * static_cast<float>(height - 1);
    } else {
        // With the top covered, the cash starts at the point of the hit, moved 2 back against the
        // shot's force on each axis.
        x = d.x - 2.0f * Sign(d.xForce);
        y = d.y - 2.0f * Sign(d.yForce);
    }
    PickupCreators::CreateCashSpray(x, y, dollars);
}

void CrateReactionToBeingShot::Death() {
    Setup();
    if (dollarsLeft < 1 || !crate) return;
    if (crate->IsMine())
        PickupCreators::CreateCashSpray(crate->x + (crate->size >= 2 ? 8.0f : 0.0f), crate->y,
                                        dollarsLeft);
    // Cleared on every peer, owner or not, so a second call pays nothing.
    dollarsLeft = 0;
}

void CrateReactionToBeingShot::IncreaseJiggleFrame() {
    ++jigglingFrame;
    // Past the last frame it returns to frame 0 and stops: with 4 frames it shows 1, 2, 3, then 0.
    if (jigglingFrame >= jiggleFrames) {
        jigglingFrame = 0;
        jiggling = false;
    }
    if (sprite)
        sprite->SetLowerLeftPixel(startLowerLeft.x + jigglingFrame * spritePixelWidth,
                                  startLowerLeft.y);
}

void CrateReactionToBeingShot::ApplySizes() {
    // The two sines are half a turn apart, so the crate widens as it flattens: at strength 0.06
    // and full swing, 1.06 times the width and 0.94 the height.
    const float w = std::sin(wobbleCounter), h = std::sin(wobbleCounter + 3.14159265f);
    if (sprite)
        sprite->SetSize(spriteWidth * (1.0f + wobblingM * w),
                        spriteHeight * (1.0f + wobblingM * h));
    if (boxCollider) {
        const engine::Vector3 s = boxCollider->size();
        boxCollider->SetSize(
            {colliderWidth * (1.0f + wobblingM * w), colliderHeight * (1.0f + wobblingM * h), s.z});
    }
}

void CrateReactionToBeingShot::Update() {
    const float dt = engine::Time::deltaTime();
    if (wobblingTime > 0.0f) {
        wobbleCounter += 20.0f * dt;
        wobblingTime -= dt;
        // Capping the step at 1 keeps a long frame from overshooting 0.06.
        wobblingM += (0.06f - wobblingM) * std::min(1.0f, 12.0f * dt);
        ApplySizes();
    } else if (wobblingM > 0.0f) {
        wobbleCounter += 20.0f * dt;
        // Strength stops at exactly 0, and the sizes applied on that same frame are the recorded
        // ones again.
        wobblingM = std::max(0.0f, wobblingM - 0.3f * dt);
        ApplySizes();
    }
    if (jiggling) {
        jiggleCounter += dt;
        while (jiggling && jiggleCounter >= 0.0166f) {
            jiggleCounter -= 0.0166f;
            IncreaseJiggleFrame();
        }
    }
}
