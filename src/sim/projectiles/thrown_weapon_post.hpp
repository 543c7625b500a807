#pragma once
// A throwing post: a level object that throws a chakram or a boomerang ahead
// of it, catches it when it comes back and throws it again a moment later, one
// in the air at a time. Level triggers make one by its spawnable name (the
// host makes it; its owner throws over the network and every peer flies its
// own copy). It fights on the heroes' side.

#include "engine/engine.hpp"
#include "units/kavox_object.hpp"

class Projectile;

class ThrownWeaponPost : public KavoxObject {
    KAVOX_COMPONENT(ThrownWeaponPost, KavoxObject)

  public:
    // What it throws, which way (+1 right, -1 left) and how long it waits
    // between a catch and the next throw.
    const char* projectileTemplate = nullptr;
    float facing = 1.0f;
    float throwDelay = 1.0f;
    // The player number its throws fight for.
    int throwPlayerNum = 0;
    int throws = 0;
    float cooldown = 0.5f;
    engine::Ref<Projectile> thrown;

    void Update() override;
    // Throws now (on the owner only).
    Projectile* Throw();
};

namespace thrown_weapon_post {
inline constexpr const char* kChakramPost = "Chakram Post";
inline constexpr const char* kBoomerangPost = "Boomerang Post";
}  // namespace thrown_weapon_post
