#pragma once
// Projectiles, grenades and satchel packs as the level map and the units meet
// them: positions, speeds, sides, and the knocks and hits others give them.
// The shot and the grenade have their own files.

#include "engine/engine.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile.hpp"
#include "units/damage_type.hpp"
#include "units/kavox_object.hpp"

class SachelPack : public KavoxObject {
    KAVOX_COMPONENT(SachelPack, KavoxObject)
};
