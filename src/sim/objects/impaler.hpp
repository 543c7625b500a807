#pragma once
// A doodad that can impale a character: it pins the unit on itself, kills it
// with spike damage, turns the body into a small platform others can stand on
// and plays its effects, on every peer. Ground spikes and wall spikes are kinds
// of it.

#include "objects/doodad.hpp"

class TestMarvadiAnim;
class Unit;

class Impaler : public Doodad {
    KAVOX_COMPONENT(Impaler, Doodad)

  public:
    // Where a snapped unit is put, from the impaler's position.
    float impaleOffsetX = 0.0f, impaleOffsetY = 0.0f;
    // Game time of the last cut sound.
    float lastCutSoundTime = 0.0f;
    std::string deathSound = "spikes_impale", cutSound = "barbed_wire_cut";

    // Whether the impaler takes the unit (or still holds it); none by default.
    virtual bool EvaluateImpalent(TestMarvadiAnim* unit);
    virtual void MakeImpaleEffects();
    virtual void SnapUnitToPosition(Unit* unit);
    // Every peer: impales the unit unless it already hangs on something here.
    // From another peer only the unit's owner is heard (any peer for an enemy).
    void ImpaleUnit(TestMarvadiAnim* unit);
    // This peer: the unit is pinned here, takes its death and becomes a platform.
    void ImpaleUnitRPC(TestMarvadiAnim* unit);
    void PlayDeathSound();
    virtual void PlayCutSound();
    // The damage an impaled unit takes: its health and one more, 1 to 10000.
    static int ImpaleDamage(int health);
};
