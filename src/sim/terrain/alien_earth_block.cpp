/*
 * Decides which alien ground cells are explosive, keeps their glow in step with their state and
 * runs the burst. FirstFrame and ResetBlock make the choice through SetExplody, and both collapse
 * paths end in Explode when the cell is explosive. The `exploded` flag lets the first of those
 * calls do the work and turns later ones into no-ops, even after a reset. The burst shows its
 * effects first, then damages ground and units, switches the cell off and lays slime.
 */
#include "terrain/alien_earth_block.hpp"

#include "engine/render/render_component.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "map/map_data.hpp"
#include "terrain/block_effects.hpp"
#include "terrain/slime_cover.hpp"
#include "terrain/theme_templates.hpp"
#include "units/unit_blasts.hpp"

KAVOX_REGISTER(AlienEarthBlock) {}

// ---- explosive cells ----

bool AlienEarthBlock::IsExplodyUnder(float probability) const {
    // The share is on the scale of the roll, not a fraction from 0 to 1: with a share of 10 a roll
    // of 9 makes the cell explosive and a roll of 10 does not.
    return static_cast<float>(PsuedoRandomNumber(53)) < probability;
}

void AlienEarthBlock::SetExplody() {
    const MapData* data = Map::GetMapData();
    // Without map data the cell is plain.
    explosive = data != nullptr && IsExplodyUnder(data->alienExplosiveBlockSpawnProbability);
    ShowGlow(explosive && !destroyed);
}

// Makes the glow object the first time it is wanted and afterwards just switches it, so a cell
// that never glows never gets one. The cell's own picture shows when the glow is off and the cell
// still stands; a destroyed cell shows neither.
void AlienEarthBlock::ShowGlow(bool on) {
    if (on && !explodyGlow.get()) {
        engine::GameObject& glow = engine::Engine::Current().CreateObject("explodyGlow");
        glow.transform().SetParent(&transform(), false);
        glow.transform().SetLocalPosition({0, 0, -0.1f});
        theme_templates::AddCellSprite(glow, "alien_ground", kGlowCell);
        explodyGlow = &glow;
    }
    if (engine::GameObject* glow = explodyGlow.get()) glow->SetActive(on);
    // An explosive cell's glow is its whole look.
    if (engine::RenderComponent* r = Renderer()) r->SetEnabled(!on && !destroyed);
}

void AlienEarthBlock::FirstFrame() {
    if (hasDoneFirstFrame) return;
    BrickBlock::FirstFrame();
    SetExplody();
}

void AlienEarthBlock::ResetBlock() {
    // The base reset comes first because SetExplody reads `destroyed` to decide whether the glow
    // may show.
    BrickBlock::ResetBlock();
    // A cell that has burst once glows again but never bursts again.
    SetExplody();
    // ShowBrokenEdge can switch these pieces on but not off, so a cell that is reset has to clear
    // them here.
    for (const auto* broken : {&extras().topEdgeBroken, &extras().bottomEdgeBroken,
                               &extras().leftEdgeBroken, &extras().rightEdgeBroken})
        if (engine::GameObject* go = broken->get()) go->SetActive(false);
}

void AlienEarthBlock::SetCollapsedVisuals() {
    BrickBlock::SetCollapsedVisuals();
    if (engine::GameObject* glow = explodyGlow.get()) glow->SetActive(false);
}

// ---- edges: no pieces of its own, only the broken edge beside a destroyed neighbour ----

void AlienEarthBlock::ShowBrokenEdge(Block* neighbour,
                                     const engine::Ref<engine::GameObject>& broken) {
    // A place with no block at all gives a null neighbour and gets no broken edge; the neighbour
    // must exist and be destroyed.
    if (destroyed || !neighbour || !neighbour->destroyed) return;
    if (engine::GameObject* go = broken.get()) go->SetActive(true);
}

void AlienEarthBlock::ShowTopEdge() {
    ShowBrokenEdge(AboveBlock(), extras().topEdgeBroken);
}
void AlienEarthBlock::ShowBottomEdge() {
    ShowBrokenEdge(BelowBlock(), extras().bottomEdgeBroken);
}
void AlienEarthBlock::ShowLeftEdge() {
    ShowBrokenEdge(LeftBlock(), extras().leftEdgeBroken);
}
void AlienEarthBlock::ShowRightEdge() {
    ShowBrokenEdge(RightBlock(), extras().rightEdgeBroken);
}

// ---- the slime's wobble, passed on ----

void AlienEarthBlock::SpreadSteppedOnEffects(DirectionEnum direction, int spreadCount) {
    using D = DirectionEnum;
    // The direction handed on points away from this cell. A step with Any therefore fans out to
    // four sides, and the left neighbour receives Left, which this switch would pass further left
    // alone. The count is handed on unchanged.
    auto pass = [spreadCount](Block* b, D d) {
        if (b) b->SteppedOnEffects(d, spreadCount);
    };
    switch (direction) {
        case D::Any:
            pass(LeftBlock(), D::Left);
            pass(RightBlock(), D::Right);
            pass(BelowBlock(), D::Down);
            pass(AboveBlock(), D::Up);
            break;
        case D::Up:
            pass(AboveBlock(), D::Up);
            break;
        case D::Down:
            pass(BelowBlock(), D::Down);
            break;
        case D::Left:
            pass(LeftBlock(), D::Left);
            break;
        case D::Right:
            pass(RightBlock(), D::Right);
            break;
        default:
            break;
    }
}

// ---- collapse and the burst ----

void AlienEarthBlock::Collapse(float xI, float yI, float chance) {
    // If the base call has already led to ActuallyCollapse, the burst is done by now and the call
    // below returns at once.
    BrickBlock::Collapse(xI, yI, chance);
    if (explosive) Explode();
}

void AlienEarthBlock::ActuallyCollapse(float xI, float yI, bool collapseBlocksAround_) {
    BrickBlock::ActuallyCollapse(xI, yI, collapseBlocksAround_);
    // Mended: the other peers hear of a collapse through this call alone, so the
    // burst follows it here too, and every peer bursts the cell once.
    if (explosive) Explode();
}

void AlienEarthBlock::DestroyBlockInternal(bool collapseBlocksAround_) {
    BrickBlock::DestroyBlockInternal(collapseBlocksAround_);
    if (engine::GameObject* glow = explodyGlow.get()) glow->SetActive(false);
}

void AlienEarthBlock::Explode() {
    if (exploded) return;
    // Set before any damage is dealt, so a chain of damage that leads back to this cell stops at
    // the check above.
    exploded = true;
    using K = BlockEffect::Kind;
    const float X = x, Y = y;
    // A reference, so the draws below advance the block's own stream. Adding, removing or
    // reordering one shifts the values of those after it.
    Randomf& r = BlockRandom();
    MakeAlienBlockCollapseEffects(X, Y, 0, 0, true);
    BlockEffect slime{K::SlimeParticles};
    slime.bloodColor = BloodColor::Green;
    slime.x = X;
    slime.y = Y + 6;
    slime.count = 300;
    slime.radius = 100;
    slime.force = 400;
    slime.yI = 250;
    BlockEffects::Show(slime);
    BlockEffect pop{K::RangePop};
    pop.x = X;
    pop.y = Y;
    pop.radius = 96;
    BlockEffects::Show(pop);
    BlockEffect sparks{K::SparkShower};
    sparks.x = X;
    sparks.y = Y;
    sparks.count = 70;
    sparks.radius = 3;
    sparks.force = 200;
    sparks.yI = 250;
    BlockEffects::Show(sparks);
    BlockEffect plumes{K::Plumes};
    plumes.x = X;
    plumes.y = Y;
    plumes.count = 3;
    plumes.radius = 8;
    plumes.force = 315;
    BlockEffects::Show(plumes);
    // The smoke, fireballs and flames take their places and delays from the
    // block's own stream, in this order.
    // The puffs of smoke are drawn as drifting flames.
    auto puff = [&](float delayShare) {
        // The offset is at most 48 * 0.25 = 12 from the centre, and the speed is 12 times the
        // offset: a puff at the rim leaves at 144, one near the centre hardly moves. The place is
        // drawn before the delay.
        const engine::Vector2 p = r.insideUnitCircle() * 48.0f * 0.25f;
        BlockEffect e{K::Flame};
        e.x = X + p.x;
        e.y = Y + p.y;
        e.xI = p.x * 12.0f;
        e.yI = p.y * 12.0f;
        e.delay = r.value() * delayShare;
        BlockEffects::Show(e);
    };
    for (int kind = 0; kind < 2; ++kind) {
        puff(0.5f);
        puff(0.5f);
        puff(0.2f);
    }
    auto fireball = [&](int size, engine::Vector2 p, float delay) {
        BlockEffect e{K::ShaderExplosion};
        e.size = size;
        e.x = X + p.x;
        e.y = Y + p.y;
        e.delay = delay;
        BlockEffects::Show(e);
    };
    // The third share is 0, so that fireball starts at once, yet it still draws its value and the
    // stream moves on by the same amount as for the others.
    for (float share : {0.5f, 0.5f, 0.0f}) {
        const engine::Vector2 p = r.insideUnitCircle() * 12.0f;
        fireball(1, p, share * r.value());
    }
    fireball(2, {0, 0}, 0.0f);
    const std::string* fires[3] = {&fire1, &fire2, &fire3};
    // Each of the three templates is used twice. Flames start within 12 of the centre, move
    // outward at up to 144 and wait between 0.1 and 0.3.
    for (int i = 0; i < 6; ++i) {
        engine::Vector2 p = r.insideUnitCircle();
        p.y = std::abs(p.y);  // the upper half
        BlockEffect e{K::Flicker};
        e.name = *fires[i % 3];
        e.x = X + 12.0f * p.x;
        e.y = Y + 12.0f * p.y;
        e.xI = p.x * 48.0f * 3.0f;
        e.yI = p.y * 48.0f * 3.0f;
        e.delay = r.value() * 0.2f + 0.1f;
        BlockEffects::Show(e);
    }
    BlockEffects::Shake(1.0f, X, Y);
    PlayDeathSound();
    Map::DisturbWildLife(X, Y, 120, 5);
    // The cell's own box is left out: it is going already.
    const std::vector<engine::GameObject*> self{&gameObject()};
    MapController::DamageGround(this, 12, DamageType::Acid, 48.0f, X, Y, self, false);
    Map::ShakeTrees(X, Y, 256, 64, 128);
    MapUnitBlasts::ExplodeUnits(this, 12, DamageType::Acid, 57.6f, 48, X, Y - 6, 200, 300, 15,
                                false, false, true);
    MapUnitBlasts::ExplodeUnits(this, 1, DamageType::Acid, 48, 48, X, Y - 6, 200, 300, -1, false,
                                false, true);
    // Comes after the damage calls, which are given this block as their source.
    gameObject().SetActive(false);
    SlimeCovers::CreateSlimeCover(1, X, Y, 80, false);
}
