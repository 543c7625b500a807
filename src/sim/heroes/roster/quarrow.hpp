#pragma once
// Quarrow: the third gunman the pair's special brings. In the conga it follows
// the lead like the partner; in a chase it picks an enemy near the lead, runs a
// path to it and shoots once it has a clear line, giving up after 4 s on one
// target or when the target dies. Its shots hit for 5. Its death costs no
// life and enrages the other two.

#include "heroes/roster/sarrowin.hpp"

class Unit;

enum class QuarrowMode : int { Conga = 0, Aggro = 1 };

class Quarrow : public Sarrowin {
    KAVOX_COMPONENT(Quarrow, Sarrowin)

  public:
    QuarrowMode mode = QuarrowMode::Conga;
    engine::Ref<Unit> aggroTarget;
    int aggroRange = 140;
    float aggroCheckDelay = 0.3f;
    float timeAggroOnThisTarget = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void CheckInput() override;
    void ReduceLives(bool destroyed_) override;
    void SetFollowMode(VekFollowMode mode_) override;
    void CheckForAggroTarget();
};
