#pragma once
// The airstrike marker: a grenade whose explosion calls a salvo in from above
// instead of blasting. Five rockets leave the top left of the screen at 45°
// down and to the right, and cross the marker's height 100, 60 and 20 units
// right of it and 20 and 60 units left of it. The marker itself damages
// nothing; the thrower's peer fires the rockets over the network, so every
// peer has the same five.
//
// A template may ask for a mech dropped from the sky instead: an armoured suit
// falls in from above the marker in the supply drop's colours and smashes
// itself to an empty shell where it lands, for a hero to climb into. The host's
// copy of the marker drops it, whoever threw it (a suit is the host's to make).
// Until the tank heroes' vehicle exists, a tank call-in fires the salvo.

#include "projectiles/grenades/grenade.hpp"

class Projectile;

class GrenadeAirstrike : public Grenade {
    KAVOX_COMPONENT(GrenadeAirstrike, Grenade)

  public:
    // The salvo's rocket (none: no salvo).
    engine::Ref<engine::GameObject> airstrikeProjectile;
    bool callInMech = false;
    bool callInTank = false;
    // Where each rocket of the salvo leaves from, above the top of the screen.
    static constexpr float kSalvoHeights[5] = {580.0f, 540.0f, 500.0f, 460.0f, 420.0f};
    // The rockets this marker fired (on the thrower's peer).
    int rocketsFired = 0;

    void Death() override;
    void MakeEffects() override;
    void RunWarnings() override { Grenade::RunWarnings(); }
    // The salvo of five, from the marker at (x, y) with the screen's top at `top`,
    // at the given speeds.
    void FireSalvo(float top, const float (&speeds)[5]);
    // The supply suit, 200 above the screen's top `top` over the marker.
    void CallInMech(float top);
};

// The same call-in without the tank (a template's tank asks for the salvo).
class GrenadeSummonTank : public GrenadeAirstrike {
    KAVOX_COMPONENT(GrenadeSummonTank, GrenadeAirstrike)
};

namespace airstrike_grenade {
inline constexpr const char* kTemplate = "Grenade Airstrike";
inline constexpr const char* kRocketTemplate = "Rocket Airstrike";
inline constexpr const char* kMechDropTemplate = "Grenade Mech Drop";
}  // namespace airstrike_grenade
