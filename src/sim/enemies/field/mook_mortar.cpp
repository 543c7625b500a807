/*
 * Registers the mortar soldier's template and replaces his shot with one launched straight up, 17
 * units ahead on the side he faces.
 */
#include "enemies/field/mook_mortar.hpp"

#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "map/map.hpp"

KAVOX_REGISTER(MookMortar) {}
KAVOX_ENEMY(MookMortar, "Jungle Mortar Mook", "Jungle", nullptr,
            {"soldier", "idle", {0.6f, 0.75f, 0.55f, 1}}, enemy_templates::DressMortar);

void MookMortar::UseFire() {
    FireWeapon(x + FacingSign() * 17.0f, y + 6.5f, 0.0f, 450.0f);
    Map::DisturbWildLife(x, y, 40.0f, playerNum());
}
