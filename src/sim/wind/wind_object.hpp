#pragma once
// One wind cell of the wind grid: a push and a volume on one block cell. It
// ticks on its own clock, loses a unit of volume each step, spreads into its
// neighbours along the axis it blows on (upwind too, each neighbour two units
// weaker) and ends when its volume is used up. Cells are recycled: the wind
// controller keeps a bank of them, and a cell taken from it starts as new.

#include "core/pools/poolable_effect.hpp"
#include "engine/math/vector.hpp"

class WindObject : public Effects::PoolableEffect {
  public:
    // The step of a cell's clock, in seconds.
    static constexpr float kStepTime = 0.133f;

    // Ground within 16 units of the cell in that direction, probed at set-up.
    bool hasObjectLeft = false, hasObjectRight = false, hasObjectUp = false, hasObjectDown = false;
    int column = 0, row = 0;
    // What a blown body gains in velocity per second of wind time.
    float xSpeed = 0.0f, ySpeed = 0.0f;
    // Strength and remaining life, in steps; -1 marks a killed cell.
    float volume = 0.0f;
    float counter = 0.0f;
    bool windWillSpread = true;
    bool windWillWeaken = true;
    // A sideways wind may spread to its right (it always may to its left).
    bool willSpreadRight = true;
    int windListIndex = 0;
    bool useCustomSpreadSpeed = false;
    float customSpreadSpeed = 1.0f;
    float dustParticleSpawnChance = 0.5f;
    // The blowing-sand tile is neither shown nor updated.
    bool hideSandstorm = true;
    // The cell's turn about the depth axis, in degrees, from its direction.
    float rotation = 0.0f;
    // The blowing-sand tile: lower-left pixel on its sheet, its turn in world
    // space and whether it shows.
    engine::Vector2 tilePixel{32, 32};
    float tileRotation = 0.0f;
    bool tileShown = false;

    void Setup(int column, int row, float xSpeed, float ySpeed, float volume,
               bool useCustomSpreadSpeed, float customSpreadSpeed, bool showSandstormForeground);
    void RunWind(float t);
    void SpreadWind();
    void SetRotation();
    void UpdateBlowingTile();
    // The tile of a mask of neighbours (bit 0 up, then clockwise to bit 7
    // up-left): its lower-left pixel, whether it shows and its turn.
    static engine::Vector2 GetBlowingPixelFromMask(int mask, bool& visible, float& spriteRotation);

    void AddWind(float xSpeed, float ySpeed);
    void AddWind(float xSpeed, float ySpeed, float volume);
    void AddWindForce(float& xIBlast, float& yI, float t) const;

    // Counts the cell's uses: a holder that kept it from an earlier use can tell.
    unsigned generation = 0;

    // Whether the cell runs (it is out of the bank).
    bool Live() const { return PoolIndex() >= 0; }

    void EffectResurrect() override;
    void EffectDie() override;
    void EffectFirstUpdate() override { SetDoneFirstUpdate(true); }

  private:
    void DustPuff();
    void SpreadTo(int c, int r, bool useCustom, float customSpeed);
};
