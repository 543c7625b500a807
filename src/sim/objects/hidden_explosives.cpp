#include "objects/hidden_explosives.hpp"

#include "map/map_controller.hpp"
#include "units/damage_type.hpp"
#include "units/unit_blasts.hpp"

void HiddenExplosives::Explode() {
    if (exploded) return;
    exploded = true;
    const engine::Vector3 p = transform().position();
    SetXY(p.x, p.y);
    MapUnitBlasts::ExplodeUnits(this, damage, DamageType::Explosion, range, range / 2.0f, p.x, p.y,
                                250.0f, 200.0f, 5, false, false, false);
    MapController::DamageGroundLocal(this, damage, DamageType::Explosion, range, p.x, p.y);
}

KAVOX_REGISTER(HiddenExplosives) {}
