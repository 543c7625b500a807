// Breakable scenery, doors and spikes.

#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/time/time.hpp"
#include "objects/door_doodad.hpp"
#include "objects/parachute.hpp"
#include "objects/spikes.hpp"
#include "terrain/block.hpp"

KAVOX_REGISTER(DoorDoodad) {
    t.Method("Use", &DoorDoodad::Use);
}

void Spikes::AttachTo(Block& block) {
    block.Extras().spikes = this;
    collumn = block.collumn;
    row = block.row;
    attached_ = true;
}

void Spikes::Start() {
    const int c = collumn, r = row;
    Doodad::Start();
    if (!attached_) return;
    collumn = c;
    row = r;
}

void DoorDoodad::Open(int direction) {
    if (opened) return;
    openTime = static_cast<float>(engine::Time::time());
    gameObject().SetLayer(engine::LayerMask::NameToLayer("Movetivate"));
    opened = true;
    openedDirection = direction < 0 ? -1 : 1;
}

void DoorDoodad::Close() {
    opened = false;
    gameObject().SetLayer(engine::LayerMask::NameToLayer("DirtyHippie"));
}

void DoorDoodad::Use(DamageObject damage) {
    if (!opened || engine::Time::time() - openTime <= kCloseDelay) return;
    if ((damage.xForce < 0.0f && openedDirection > 0) ||
        (damage.xForce > 0.0f && openedDirection < 0))
        Close();
}

bool DoorDoodad::Damage(DamageObject damage) {
    if (damage.damageType == DamageType::Knifed || damage.damageType == DamageType::Melee) {
        lastDamageObject = damage;
        ignoreObject = damage.damageSender;
        if (!opened) Open(damage.xForce < 0.0f ? -1 : 1);
        return true;
    }
    return DoodadDestroyable::Damage(damage);
}
