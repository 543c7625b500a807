#pragma once
// Ground set alight by burning debris (a burning gib landing). The host decides
// it and every peer burns its own copy. Damage to blocks and to the ground goes
// through the map's own calls (Map::DamageGround, Map::DamageBlock).
//
// This is one of the map controller's operations; it sits here because the map
// controller's class is part of the core.

#include "engine/engine.hpp"

class MapDamage {
    KAVOX_TYPE(MapDamage, void)

  public:
    // Sets alight once each collider that one of 24 rays (one every 15 degrees)
    // from the centre of the point's cell meets within `range` on the layers.
    // Allowed as a remote call from the host alone, which decides it.
    static void BurnGround_Local(float range, float x, float y, int groundLayer);
};
