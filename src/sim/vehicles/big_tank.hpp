#pragma once
// The big tank: a large tracked tank on the ordinary tank's base, with six
// ground probes instead of four (the outer two 40 out), six wall rays up its
// tall front that keep it 46 from a wall, a wider crush when it falls, health
// that grows with the heroes alive when it starts, and hits that earn
// Vektality. After each hit its turret is brought down to the hull's health.

#include "vehicles/tank.hpp"

class TankBig : public Tank {
    KAVOX_COMPONENT(TankBig, Tank)

  public:
    TankBig();

    engine::RaycastHit raycastHitFarRight, raycastHitFarLeft;
    bool farLeftGround = false, farRightGround = false;
    int damageVektalityCount = 0;

    // The hull's own share of its health, 0 to 1 (the turret's is not in it).
    float GetHealthPercentage() const;
    void Start() override;
    void ConstrainToBlocks(int direction, float& xIT) override;
    void GetGroundHeight() override;
    void CheckCrushGroundWhenStanding() override;
    void DamageGroundBelow(bool forced) override;
    void HitUnits() override;
    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    // A ray along the way it drives: whether it found a wall within
    // `distanceStop`; with `updateX` the step is cut to stop there, and with
    // `damage` the wall takes a crush.
    bool ConstrainToBlockX(float& xIT, float xOrigin, float yOrigin, int direction, float distance,
                           float distanceStop, bool damage, bool updateX);
    // Gathers damage towards Vektality points, a point for every 5 (a fifth
    // of the gathered count is spent each time).
    static void AddVektalityFor(int damage, int& count);
};
