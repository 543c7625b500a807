/*
 * Keeps a cable's rider list in step with each unit's own attachment.
 */
#include "objects/zip_line.hpp"

#include <algorithm>

#include "units/unit.hpp"

KAVOX_REGISTER(ZipLine) {}

void ZipLine::AttachUnit(Unit* unit) {
    if (unit == nullptr || unit->health <= 0) return;
    // Attaching twice adds no second entry, though the unit is still told again. New riders start
    // at progress 0, direction 1.
    if (!IsRiding(unit)) riders_.push_back({unit, 0.0f, 1});
    unit->AttachToZipline(this);
}

void ZipLine::DetachUnit(Unit* unit) {
    if (unit == nullptr || !IsRiding(unit)) return;
    std::erase_if(riders_, [&](const Rider& r) { return r.unit.get() == unit; });
    unit->attachedToZipline = nullptr;
}

bool ZipLine::IsRiding(const Unit* unit) const {
    return std::any_of(riders_.begin(), riders_.end(),
                       [&](const Rider& r) { return r.unit.get() == unit; });
}

KAVOX_REGISTER(ZiplinePoint) {}
