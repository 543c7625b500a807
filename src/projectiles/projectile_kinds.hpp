#pragma once
// Projectiles, grenades and satchel packs as the level map and the units meet
// them: positions, speeds, sides, and the knocks and hits others give them.
// Their flight and effects build on these.

#include "engine/engine.hpp"
#include "units/damage_type.hpp"
#include "units/kavox_object.hpp"

class Projectile : public KavoxObject {
    KAVOX_COMPONENT(Projectile, KavoxObject)

  public:
    int playerNum = -1;
    // The component that fired it.
    engine::Ref<engine::Behaviour> firedBy;
    float life = 1.0f;
    float projectileSize = 4.0f;
    int damage = 1;
    bool isDamageable = false;
    bool giveDeflectAchievementOnMookKill = false;
    void SetDamage(int d) { damage = d; }
    // Harm done to the projectile itself (a damageable one may burst and change
    // sides); the base shrugs it off.
    virtual void Damage(int, DamageType, float, float, float /*damageDelay*/,
                        int /*newPlayerNum*/) {}
    // The projectile ends: its object goes.
    virtual void Death();
};

class Grenade : public KavoxObject {
    KAVOX_COMPONENT(Grenade, KavoxObject)

  public:
    float size = 4.0f;
    int playerNum = -1;
    // Pushed by a hit (xDiff, yDiff: its offset from the hit point): it takes
    // the hit's speed.
    virtual void Knock(float xDiff, float yDiff, float xI_, float yI_);
};

class SachelPack : public KavoxObject {
    KAVOX_COMPONENT(SachelPack, KavoxObject)
};
