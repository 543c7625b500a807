#pragma once
// Blasts, fire and crushers against what stands around them: an explosion
// throws, hurts and kills the units near it; fire spreads to units, blocks,
// large objects and spilt oil; heavy moving things crush units against walls.
// Every hit goes through the single-hit road of MapUnitHits, so the damage
// policy decides which peer applies it.

#include "engine/engine.hpp"
#include "units/damage_type.hpp"

class MapUnitBlasts {
  public:
    // ---- explosions and fire against units ----
    // Units inside killRange are hurt and thrown (friendly heroes only shoved,
    // when asked); units in the ring out to range are thrown and touched by the
    // hit road with no damage. Returns how many units the blast left dead.
    static int ExplodeUnits(engine::Behaviour* damageSender, int damage, DamageType damageType,
                            float range, float killRange, float x, float y, float force, float yI,
                            int playerNum, bool forceTumble, bool knockSelf, bool knockFriendlies);
    // Sets the units around a point on fire (where the burn policy lets this peer)
    // and, when asked, the ground there.
    static void BurnUnitsAround_Local(engine::Behaviour* firedBy, int playerNum, int damage,
                                      float range, float x, float y, bool penetrates,
                                      bool setGroundAlight);

    // ---- crushing ----
    static void CrushUnitsAgainstWalls(engine::Behaviour* sender, float x, float y, float range,
                                       int xDirection, int yDirection);
    static void CrushUnitsAgainstWallsHorizontal(engine::Behaviour* sender, float x, float y,
                                                 float crusherSize, int direction);
    static void CrushUnitsAgainstWallsVertical(engine::Behaviour* sender, float x, float y,
                                               float crusherSize, int direction);

    // ---- burning blocks and large objects ----
    // Around the cell's lower-left corner (the cell form) or the point.
    static bool BurnLargeObjects(int damage, int collumn, int row);
    static bool BurnLargeObjects(int damage, float x, float y);
    static void BurnDamageBlock(int damage, int collumn, int row);
    // The four neighbours of a cell; returns how many rays reached something.
    static int BurnBlocksAround(int damage, int collumn, int row, bool forced,
                                engine::GameObject* ignoreGameObject);
    static void SetOilAlight(engine::Vector2 direction, engine::Vector3 origin);
    // Background and foreground blocks within `radius` of the point.
    static void DamageBackground(engine::Behaviour* sender, int damage, float radius, float x,
                                 float y);

    static constexpr int kCrushDamage = 20;
};
