#pragma once
// Projectiles, grenades and satchel packs as the level map and the units meet
// them: positions, speeds, sides, and the knocks and hits others give them.
// The shot itself is projectile.hpp; the grenade's flight comes with the debris.

#include "engine/engine.hpp"
#include "projectiles/projectile.hpp"
#include "units/damage_type.hpp"
#include "units/kavox_object.hpp"

class Grenade : public KavoxObject {
    KAVOX_COMPONENT(Grenade, KavoxObject)

  public:
    float size = 4.0f;
    int playerNum = -1;
    float life = 0.0f, lifeM = 1.0f;
    int seed = 0;
    std::shared_ptr<Randomf> random;
    engine::Ref<engine::Behaviour> firedBy;
    // Remote calls of the thrower, in the order the controller sends them.
    void SetupGrenade(int newSeed, int pNum, engine::Behaviour* firedBy_);
    virtual void Launch(float x_, float y_, float xI_, float yI_);
    void ReduceLife(float launchLifeM);
    // Pushed by a hit (xDiff, yDiff: its offset from the hit point): it takes
    // the hit's speed.
    virtual void Knock(float xDiff, float yDiff, float xI_, float yI_);
};

class SachelPack : public KavoxObject {
    KAVOX_COMPONENT(SachelPack, KavoxObject)
};
