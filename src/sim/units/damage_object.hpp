#pragma once
// One hit: how much, of which kind, with which push, from whom and where.

#include <cstdint>

#include "engine/object/component.hpp"
#include "engine/object/moved_ref.hpp"
#include "engine/object/ref.hpp"
#include "net/wire_traits.hpp"
#include "units/damage_type.hpp"

struct DamageObject {
    std::int32_t damage = 0;
    float x = -100.0f;
    float y = -100.0f;
    float xForce = 0.0f;
    float yForce = 0.0f;
    // The component that caused the damage, or none.
    engine::Ref<engine::Behaviour> damageSender;
    DamageType damageType = DamageType::Bullet;

    DamageObject() = default;
    DamageObject(std::int32_t damage_, DamageType damageType_, float xI, float yI, float x_,
                 float y_, engine::Behaviour* damageSender_)
        : damage(damage_),
          x(x_),
          y(y_),
          xForce(xI),
          yForce(yI),
          damageSender(damageSender_),
          damageType(damageType_) {}
    DamageObject(const DamageObject&) = default;
    // Moves without throwing, so that a call's argument list keeps the record
    // inside its value: the fields are assigned, the sender's Ref with them.
    DamageObject(DamageObject&& o) noexcept : DamageObject() {
        *this = std::move(o);
        engine::NoteMovedRef(damageSender);
    }
    DamageObject& operator=(const DamageObject&) = default;
    DamageObject& operator=(DamageObject&&) noexcept = default;
    ~DamageObject() = default;
};

KAVOX_WIRE_RECORD(DamageObject, "DamageObject");

#include <string>

class NetworkObject;
// The sender when it is a network object, else null.
NetworkObject* DamageSenderAsNetObj(const DamageObject& d);
// "[ damage: 5] [ damageType: Bullet] [ damageSender: ] [ Force: 100, 50] "
std::string ToString(const DamageObject& d);
const char* DamageTypeName(DamageType type);
