#pragma once
// Projectiles, grenades and satchel packs as the level map and the units meet
// them: positions, speeds, sides, and the knocks and hits others give them.
// The shot, the grenade and the satchel pack have their own files.

#include "engine/engine.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/grenades/satchel_pack.hpp"
#include "projectiles/projectile.hpp"
#include "units/damage_type.hpp"
#include "units/kavox_object.hpp"
