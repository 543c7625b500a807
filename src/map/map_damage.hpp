#pragma once
// Damage to the level's terrain and to what stands on it, for blasts that spread
// over the ground (the ground wave, burning debris). Every hit goes through the
// damage rules: a peer applies it only when the rules say this peer decides it,
// and forwards it when they say so. A block takes a hit as the message "Damage"
// with the damage record; the blocks' own handling belongs to the terrain.
//
// These are the map controller's damage operations; they sit here because the
// map controller's class is part of the core, below the damage rules.

#include <vector>

#include "engine/engine.hpp"
#include "units/damage_type.hpp"

class Block;

class MapDamage {
    KAVOX_TYPE(MapDamage, void)

  public:
    // The block gets the hit when the rules accept it from this sender, and the
    // other peers get it too when the rules say so.
    static void DamageBlock(engine::Behaviour* damageSender, Block* block, int damage,
                            DamageType type, float forceX, float forceY);
    // A forwarded block hit, as the deciding peer sent it: applied as it comes.
    static void DamageBlockForwarded(Block* block, int damage, DamageType type, float forceX,
                                     float forceY, engine::Object* damageSender);
    // The hit on this peer only, when the rules accept it from that sender.
    static void Damage_Local(engine::Behaviour* damageSender, engine::GameObject* receiver,
                             int damage, DamageType type, float forceX, float forceY, float x,
                             float y);
    // Every ground collider within range / 2 of the point, on this peer only; true
    // when anything was found.
    static bool DamageGroundLocal(engine::Behaviour* damageSender, int damage, DamageType type,
                                  float range, float x, float y,
                                  const std::vector<engine::GameObject*>* ignore,
                                  bool strictlyGround);
    // Sets alight once each collider that one of 24 rays (one every 15 degrees)
    // from the centre of the point's cell meets within `range` on the layers.
    // Allowed as a remote call from the host alone, which decides it.
    static void BurnGround_Local(float range, float x, float y, int groundLayer);
};
