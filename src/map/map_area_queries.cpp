// The destroyable doodads a crushing block or a fire reaches.

#include <cmath>

#include "map/map.hpp"
#include "objects/level_object_kinds.hpp"
#include "units/damage_object.hpp"

bool Map::DamageDoodads(int damage, DamageType damageType, float x, float y, float xI, float yI,
                        float range, int /*playerNum*/, bool* hitImpenetrableDoodad,
                        engine::Behaviour* sender) {
    if (hitImpenetrableDoodad) *hitImpenetrableDoodad = false;
    auto& doodads = State().destroyableDoodads;
    if (!doodads.Exists()) return false;
    std::vector<Doodad*> inRange;
    for (const auto& ref : doodads.Entries())
        if (Doodad* d = ref.get())
            if (std::abs(d->x - x) <= range + 8.0f && std::abs(d->y - y) <= range + 8.0f)
                inRange.push_back(d);
    for (Doodad* d : inRange)
        d->gameObject().SendMessage("Damage",
                                    DamageObject(damage, damageType, xI, yI, x, y, sender));
    return !inRange.empty();
}
