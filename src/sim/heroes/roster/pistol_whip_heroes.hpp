#pragma once
// The pistol heroes' family: their melee is the pistol whip, a short swing that
// strikes the closest enemy in front, kicks doors and chips terrain. Parrox,
// the two-pistol hero, is the family's plainest member; the gunmen pair and
// the poisoned-heart hero build on the same base.
//
// The family also steps the pistol's cells back down after a shot: a gun with a
// back pistol (cells 6, 5, 4) drops from cell 4 straight to the resting cell.

#include "heroes/base/vek_base.hpp"

class PistolWhipVek : public VekBase {
    KAVOX_COMPONENT(PistolWhipVek, VekBase)

  public:
    void Awake() override;
    void StartCustomMelee() override;
    void AnimateCustomMelee() override;
    void RunCustomMeleeMovement() override;
    // The whip's blow at the point just in front: doodads, doors, the closest
    // unit (dead ones only when nobody living is there), then the terrain; a
    // whip that hits nothing plays its miss once.
    virtual void PerformPistolWhip(bool shouldTryHitTerrain, bool playMissSound);
    void SetGunSprite(int spriteFrame, int spriteRow) override;

  protected:
    // One gun step: the cell after `cell` as the gun settles.
    virtual int NextGunCell(int cell) const { return cell == 4 ? 0 : cell - 1; }
    void RunGun() override;
    // The whip's animation: `lastFrame` is the last frame it shows, `strikeFrame`
    // the one that strikes, and frames 2 to `heldTo` are held a little longer.
    void AnimateWhip(int strikeFrame, int lastFrame, int heldTo);
};

// Two pistols that take turns, the front one and the back one.
class Parrox : public PistolWhipVek {
    KAVOX_COMPONENT(Parrox, PistolWhipVek)

  public:
    // The next shot comes from the front pistol.
    bool frontgun = false;

    void Awake() override;
    void UseFire() override;
    void FireWeapon(float x_, float y_, float xSpeed, float ySpeed) override;
};
