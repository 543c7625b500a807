#pragma once
// The two kicking families of heroes:
//
//   MarvadiVek  the flying kick: a short hop, one sweep ahead or, from a stand,
//               a split kick both ways; held in the air it keeps sweeping;
//   TolvernVek  the roundhouse: a lunge, a pause in mid-kick, then a fast,
//               high follow-through.
//
// Both fill the custom-melee hooks of the hero base and run on every peer from
// the owner's input; the damage policy says which peer applies a hit.

#include <vector>

#include "heroes/base/vek_base.hpp"

class MarvadiVek : public VekBase {
    KAVOX_COMPONENT(MarvadiVek, VekBase)

  public:
    void Awake() override;
    void StartCustomMelee() override;
    void AnimateCustomMelee() override;
    void RunCustomMeleeMovement() override;
    // The sweeps of one animation frame (the miss sound plays on its own rule).
    void PerformMarvadiKickMelee(bool shouldTryHitTerrain, bool playMissSound);
    // The kick's horizontal push: the hero's own speed and 350.
    virtual float CalculateKickForce();
};

class TolvernVek : public VekBase {
    KAVOX_COMPONENT(TolvernVek, VekBase)

  public:
    // The speed stored at the mid-kick pause.
    float prePauseXI = 0.0f, prePauseYI = 0.0f;

    void Awake() override;
    void StartCustomMelee() override;
    void AnimateCustomMelee() override;
    void RunCustomMeleeMovement() override;
    void PerformRoundHouseKickAttack(bool shouldTryHitTerrain, bool playMissSound);
    // A second kick the family's heroes may use; the roundhouse does not.
    void PerformHaskelKickMelee(bool shouldTryHitTerrain, bool playMissSound);
};

namespace kick_heroes {
// The kick's lunge, shared by both families: gravity with the fall capped, then
// for a dashing kick a stand on frame 0 and a lunge on frames 1 to 3, pulled to
// the chosen target when there is one.
void RunKickMovement(VekBase& hero);
}  // namespace kick_heroes
