/*
 * Runs slime from a blast to the damage it does. CreateSlimeCover casts rays and hands each face
 * it finds to AddSlime, which feeds the cover already there or builds, dresses and sets up a new
 * one as a child of the block. Each cover then ages in Update until its timer or its load of slime
 * calls Death, which hurts the block. Timer draws use the block's stream and bubble draws a
 * separate one; mixing them would let a mere look shift the ages.
 */
#include "terrain/slime_cover.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/effects_random.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/template_dressing.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "terrain/block.hpp"
#include "units/damage_object.hpp"

KAVOX_REGISTER(SlimeGroundCover) {}

namespace {

// A face is open when the cell beyond it is not solid. None counts as closed, which is how
// AddSlime turns away a hit without a clear face.
bool FaceOpen(int collumn, int row, DirectionEnum d) {
    switch (d) {
        case DirectionEnum::Up:
            return !Map::IsBlockSolid(collumn, row + 1);
        case DirectionEnum::Down:
            return !Map::IsBlockSolid(collumn, row - 1);
        case DirectionEnum::Left:
            return !Map::IsBlockSolid(collumn - 1, row);
        case DirectionEnum::Right:
            return !Map::IsBlockSolid(collumn + 1, row);
        default:
            return false;
    }
}

}  // namespace

int SlimeGroundCover::PlacementSoundIndex(float f, std::size_t clips) {
    if (clips == 0) return -1;
    // With f = 0.6 the wanted clip is 2; if there are only two clips, the cap gives 1.
    const int wanted = f < 0.25f ? 0 : f < 0.5f ? 1 : f < 0.75f ? 2 : 3;
    return std::min(wanted, static_cast<int>(clips) - 1);
}

void SlimeGroundCover::Setup(Block& block, int slimeAmount, DirectionEnum d) {
    direction = d;
    damage += slimeAmount;
    coveringBlock = &block;
    // The cover's age is the world's (it decides when the block is hurt): the
    // block's seeded stream gives it alike on every peer.
    const float u = block.EffectsRandom().value();
    // One draw sets both age and sound. With maxAge 2 and u = 0.5 the cover starts at 0.5 s, has
    // 1.5 s left, and f = 0.5 picks clip 2.
    slimeTimer = maxAge * 0.5f * u;
    const float f = 1.0f - u;
    const int clip = PlacementSoundIndex(f, placementSounds.size());
    if (clip >= 0)
        EffectFeedback::Get().PlaySound(placementSounds[static_cast<std::size_t>(clip)],
                                        (soundVolume + f * soundVolume) * 0.5f,
                                        transform().position(), 1.0f);
    // SlimeCovers::On searches the block's children, so without this parenting later slime would
    // not find the cover.
    transform().SetParent(&block.transform(), true);
    float angle = 0.0f;
    if (d == DirectionEnum::Down) angle = 180.0f;
    if (d == DirectionEnum::Left) angle = 90.0f;
    if (d == DirectionEnum::Right) angle = -90.0f;
    transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
}

void SlimeGroundCover::AddSlime(int slimeAmount) {
    damage += slimeAmount;
    // Small additions burst the cover at once: 10 on top of 10 makes 20. A single addition above
    // 15 does not, and leaves the end to Update.
    if (slimeAmount <= 15 && damage > 15) {
        Death();
        return;
    }
    Block* block = coveringBlock.get();
    // Starting up to a second below zero lets a renewed cover outlive a new one.
    slimeTimer = block ? -block->EffectsRandom().value() : 0.0f;
}

void SlimeGroundCover::Update() {
    if (dead_) return;
    const float dt = engine::Time::deltaTime();
    slimeTimer += dt;
    bubbleCounter += dt;
    if (bubbleCounter > 0.0667f) {
        // Bubble timing is a look: the effects' own stream, each peer its own.
        bubbleCounter -= EffectsRandom::value() * 0.5f + 0.133f;
        const engine::Vector3 p = transform().position();
        EffectFeedback::Get().SlimeParticles(slimeColor, p.x, p.y + 2.0f, 0.0f,
                                             1 + EffectsRandom::Range(0, 2), 7.0f, 1.5f, 10.0f,
                                             0.0f, 60.0f);
    }
    // Above 30 slime the cover goes at the next update whatever its timer; above 15 it waits for
    // the timer to pass 0.33; otherwise it lives out maxAge.
    if (slimeTimer > maxAge || (damage > 15 && slimeTimer > 0.33f) ||
        (damage > 30 && slimeTimer <= 0.33f))
        Death();
}

void SlimeGroundCover::Death() {
    if (dead_) return;
    // Set before the block is hurt, so a call coming back through that damage, or a further
    // Update, cannot deal the slime twice.
    dead_ = true;
    const engine::Vector3 p = transform().position();
    EffectFeedback::Get().SlimeParticles(slimeColor, p.x, p.y + 4.0f, 0.0f, 4, 4.0f, 5.0f, 30.0f,
                                         0.0f, 60.0f);
    if (Block* block = coveringBlock.get()) {
        // Let go before the damage, so the cover is no longer among the block's children when the
        // block reacts.
        transform().SetParent(nullptr, true);
        int dealt = damage;
        // Slime that would finish the block is turned into a fixed hit of 2 against 1 health: 20
        // slime on 5 health deals 2, not 20.
        if (damage >= block->health) {
            block->health = 1;
            dealt = 2;
        }
        block->Damage(DamageObject(dealt, DamageType::Drill, 0.0f, 0.0f, p.x, p.y, this));
    }
    engine::Destroy(gameObject());
}

std::vector<SlimeGroundCover*> SlimeCovers::On(const Block& block) {
    std::vector<SlimeGroundCover*> out;
    const engine::Transform& t = block.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (auto* c = t.GetChild(i)->GetComponent<SlimeGroundCover>())
            if (c->coveringBlock.get() == &block) out.push_back(c);
    return out;
}

// Cells are 16 wide with centres on multiples of 16, so the top face of column 3, row 2 is at (48,
// 40).
engine::Vector3 SlimeCovers::SlimeCentre(int collumn, int row, DirectionEnum d) {
    const float x = 16.0f * static_cast<float>(collumn), y = 16.0f * static_cast<float>(row);
    switch (d) {
        case DirectionEnum::Up:
            return {x, y + 8.0f, -1.0f};
        case DirectionEnum::Down:
            return {x, y - 8.0f, -1.0f};
        case DirectionEnum::Left:
            return {x - 8.0f, y, -1.0f};
        case DirectionEnum::Right:
            return {x + 8.0f, y, -1.0f};
        default:
            return {x, y, -1.0f};
    }
}

bool SlimeCovers::AddSlime(int slimeAmount, int collumn, int row, DirectionEnum d) {
    if (!Map::IsBlockSolid(collumn, row) || !FaceOpen(collumn, row, d)) return false;
    Block* block = Map::GetBlock(collumn, row);
    if (!block || block->destroyed || block->health < 1) return false;
    // Keeps one cover per face: slime for a face that has one is merged into it.
    for (SlimeGroundCover* cover : On(*block))
        if (cover->direction == d) {
            cover->AddSlime(slimeAmount);
            return true;
        }
    engine::Engine& e = block->gameObject().engine();
    engine::GameObject& go = e.CreateObject("Slime Cover");
    go.transform().SetPosition(SlimeCentre(collumn, row, d));
    auto& cover = go.AddComponent<SlimeGroundCover>();
    const bool top = d == DirectionEnum::Up;
    if (!top) cover.coveringDirection = d;
    // Dressing comes before Setup, which reads maxAge, the sounds and the volume and adds to the
    // damage already held.
    template_dressing::Dress(top ? "Slime Cover" : "Slime Cover Sides", go, &cover);
    cover.Setup(*block, slimeAmount, d);
    return true;
}

void SlimeCovers::CreateSlimeCover(int damage, float x, float y, float radius, bool onlyDownward) {
    if (radius <= 0.0f) return;
    const int c0 = Map::GetCollumn(x - radius), c1 = Map::GetCollumn(x + radius);
    const int r0 = Map::GetRow(y - radius), r1 = Map::GetRow(onlyDownward ? y : y + radius);
    const int layers = Map::State().groundLayer;
    for (int c = c0; c <= c1; ++c)
        for (int r = r0; r <= r1; ++r) {
            const engine::Vector3 to{Map::GetBlocksX(c), Map::GetBlocksY(r), 0.0f};
            engine::Vector3 d{to.x - x, to.y - y, 0.0f};
            const float len = std::sqrt(d.x * d.x + d.y * d.y);
            // A cell centred exactly on the blast has no direction, and the division below would
            // be by zero.
            if (len <= 0.0f) continue;
            d = d * (1.0f / len);
            const auto hit = Map::Collision().Raycast({x, y, 0.0f}, d, radius, layers);
            if (!hit) continue;
            const engine::Vector3 n = hit->normal;
            DirectionEnum face = DirectionEnum::None;
            // Vertical faces are tested first, so a slanted normal such as (0.7, 0.7) counts as
            // Up.
            if (n.y > 0.5f)
                face = DirectionEnum::Up;
            else if (n.y < -0.5f)
                face = DirectionEnum::Down;
            else if (n.x > 0.5f)
                face = DirectionEnum::Right;
            else if (n.x < -0.5f)
                face = DirectionEnum::Left;
            // The ray may have met a nearer block than this cell, so AddSlime checks the cell and
            // its face again.
            AddSlime(damage, c, r, face);
        }
}
