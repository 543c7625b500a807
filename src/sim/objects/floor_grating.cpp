/*
 * Turns a grating to suit its surroundings, and turns hard vertical contact into damage. At Start,
 * if autoRotate is set, ChooseRotation looks for ground on four sides, compares the background of
 * two nearby cells, and probes further walls if those cells don't settle it. StepOn passes damage
 * to the base class, and Death disturbs a falling block in the cell above.
 */
#include "objects/floor_grating.hpp"

#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "terrain/falling_block.hpp"
#include "units/character_controller.hpp"

KAVOX_REGISTER(DoodadFloorGrating) {
    t.Method("StepOn", &DoodadFloorGrating::StepOn);
}

namespace {

// Without a collision service nothing counts as hit, so ChooseRotation returns none and the
// grating stays as placed.
bool Hits(float x, float y, engine::Vector3 dir) {
    if (!engine::Engine::Current().FindService<MapCollision>()) return false;
    return Map::Collision().Raycast({x, y, 0.0f}, dir, 16.0f, Map::State().groundLayer).has_value();
}

}  // namespace

void DoodadFloorGrating::Start() {
    DoodadDestroyable::Start();
    if (!autoRotate) return;
    if (std::optional<float> angle = ChooseRotation())
        transform().SetRotation(engine::Quaternion::AngleAxis(*angle, {0, 0, 1}));
}

std::optional<float> DoodadFloorGrating::ChooseRotation() const {
    const bool l = Hits(x, y, {-1, 0, 0}), r = Hits(x, y, {1, 0, 0});
    const bool d = Hits(x, y, {0, -1, 0}), u = Hits(x, y, {0, 1, 0});
    if (!l && !r && !d && !u) return std::nullopt;
    const bool flat = l || r;
    int ac = collumn, ar = row, bc = collumn, br = row;
    // Picks the two cells to compare. With only a left wall at column 5, row 7, they are (5, 8)
    // and (5, 6); with ground above as well, they are (6, 7) and (5, 6).
    if (flat) {
        if (!d && !u) {
            ar = row + 1;
        } else if (!d && u) {
            // With ground on both sides and above, there is no open side to compare, so the
            // grating stays as placed.
            if (l && r) return std::nullopt;
            ac = l ? collumn + 1 : collumn - 1;
        }
        br = row - 1;
    } else {
        ac = collumn - 1;
        bc = collumn + 1;
    }
    const float first = flat ? 0.0f : 90.0f, second = flat ? 180.0f : -90.0f;
    using G = GroundType;
    const G a = Map::GetBackgroundGroundType(ac, ar, G::Empty);
    const G b = Map::GetBackgroundGroundType(bc, br, G::Empty);
    // A vent behind just one of the cells decides first, then a background in just one of them.
    // Two vents, two empty cells or two other backgrounds settle nothing and go on to the probes.
    if (a != G::VentBehind && b == G::VentBehind) return first;
    if ((a == G::VentBehind && b != G::VentBehind) || (a != G::Empty && b == G::Empty))
        return second;
    if (a == G::Empty && b != G::Empty) return first;
    // Probe the walls about it: flat gratings to the left (then the right) from
    // above and below, upright ones downward (then upward) from left and right.
    for (float side : {-1.0f, 1.0f}) {
        const engine::Vector3 dir =
            flat ? engine::Vector3{side, 0, 0} : engine::Vector3{0, side, 0};
        const bool lowOrRight = flat ? Hits(x, y - 16.0f, dir) : Hits(x + 16.0f, y, dir);
        const bool other = flat ? Hits(x, y + 16.0f, dir) : Hits(x - 16.0f, y, dir);
        // Only a hit on one side alone decides; two hits or none move on to the opposite
        // direction.
        if (lowOrRight && !other) return first;
        if (other && !lowOrRight) return second;
    }
    return std::nullopt;
}

void DoodadFloorGrating::StepOn(TestMarvadiAnim* unit) {
    if (!unit || Map::State().isEditing) return;
    // Speeds from -200 to 10 do no harm, so ordinary steps cost the grating nothing. A landing at
    // -250 deals 5 damage with a downward push of 100.
    if (unit->yI < -200.0f)
        DoodadDestroyable::Damage(
            DamageObject(5, DamageType::Crush, 0, -100, unit->x, unit->y, nullptr));
    else if (unit->yI > 10.0f)
        DoodadDestroyable::Damage(
            DamageObject(5, DamageType::Crush, 0, 120, unit->x, unit->y, nullptr));
}

void DoodadFloorGrating::Death() {
    DoodadDestroyable::Death();
    // The loose blocks resting on it (in the cell its centre's 16 upward reach
    // ends in) feel it go.
    if (auto* falling = dynamic_cast<FallingBlock*>(Map::GetBlock(collumn, row + 1)))
        falling->Disturb();
    if (sprite) {
        const engine::Vector3 o = sprite->offset();
        sprite->SetOffset({o.x, o.y, 0.0f});
    }
}
