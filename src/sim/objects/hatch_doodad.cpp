/*
 * Adapts the door to a hatch that carries units. Start shifts and may mirror it to fit its frame,
 * Open and Close switch the platform colliders along with the look, and Damage either opens it or
 * passes the hit to the base class.
 */
#include "objects/hatch_doodad.hpp"

#include <cmath>

#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"

KAVOX_REGISTER(HatchDoodad) {}

void HatchDoodad::Start() {
    DoodadDestroyable::Start();
    // Taken before x or y is shifted, so that the cell is the one the hatch was placed in.
    const int side = FrameSide(Map::GetCollumn(x), Map::GetRow(y));
    engine::Vector3 p = transform().position();
    if (side > 0) {
        // Mirrored and drawn 4 to the right; it drops by 4 where it stays.
        if (sprite) {
            sprite->SetSize(-std::abs(sprite->width()), sprite->height());
            engine::Vector3 o = sprite->offset();
            sprite->SetOffset({o.x + 4.0f, o.y, o.z});
        }
        y -= 4.0f;
    } else if (side < 0) {
        x -= 4.0f;
    }
    transform().SetPosition({x, y, p.z});
    TakeStartLook();
}

void HatchDoodad::SetPlatform(bool on) {
    if (engine::GameObject* go = platformColliders.get()) go->SetActive(on);
}

void HatchDoodad::Open(int) {
    if (opened) return;
    SetPlatform(false);
    ShowOpened({32.0f, 16.0f});
    openedDirection = 1;
}

void HatchDoodad::Close() {
    SetPlatform(true);
    ShowClosed();
}

bool HatchDoodad::Damage(DamageObject damage) {
    if (damage.damageType == DamageType::Knifed || damage.damageType == DamageType::Melee) {
        // Blades return here without reaching the base class's damage, even when the hatch is
        // already open.
        lastDamageObject = damage;
        if (!opened) Open(1);
        return true;
    }
    // Anything else drops what stands on it at once.
    SetPlatform(false);
    return DoodadDestroyable::Damage(damage);
}
