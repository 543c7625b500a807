#pragma once
// The parachute a dropped box hangs from (crates, cages, small cages): opening it
// shows it and caps the fall at the parachute's speed, closing it lifts the cap,
// and a torn one lets the box fall 30 units per second faster. A box without a
// parachute keeps it shut.

#include "objects/parachute.hpp"

namespace parachute_drop {

// Opens or closes the parachute; the parachute's state for the box to keep.
inline bool Switch(Parachute* parachute, bool active, float openFallSpeed, float& maxFallSpeed) {
    if (!parachute) return false;
    parachute->gameObject().SetActive(active);
    maxFallSpeed = active ? openFallSpeed : -1200.0f;
    return active;
}

inline float ExtraFallSpeed(const Parachute* parachute) {
    return parachute && parachute->deformed ? -30.0f : 0.0f;
}

}  // namespace parachute_drop
