#pragma once
// How shots, blades, whips and blasts hurt the units of the level: one road for a
// single hit (the damage policy decides, the others are told) and the area passes
// over the live unit registry built on it. Every pass visits the registry from
// its newest unit down; a hit may take a unit out of it.
//
// Terms: the box test with lift c takes a unit when |X - x| - xRange < width and
// |dy| - yRange < height with dy = Y + height / 2 + c - y; a hit point is in the
// head zone when dy < -height. Without `penetrates` a pass stops after the first
// living unit it hit, or stops hitting the living once one survived, or stops
// after the first hit at all, as each pass says.

#include <vector>

#include "engine/engine.hpp"
#include "units/damage_type.hpp"
#include "units/unit_enums.hpp"

class Unit;
class KavoxObject;

class MapUnitHits {
  public:
    // ---- single hits ----
    static void KnockAndDamageUnit(engine::Behaviour* damageSender, Unit* unit, int damage,
                                   DamageType damageType, float xI, float yI, int direction,
                                   bool knock, float hitX, float hitY,
                                   bool sendPosAndVelocityAcrossNetwork);
    static void KnockAndDamageUnit(engine::Behaviour* damageSender, Unit* unit, int damage,
                                   DamageType damageType, float xI, float yI, int direction,
                                   bool knock) {
        KnockAndDamageUnit(damageSender, unit, damage, damageType, xI, yI, direction, knock,
                           -100.0f, -100.0f, false);
    }
    static void HeadShotUnit(engine::Behaviour* damageSender, Unit* unit, int damage,
                             DamageType damageType, float xI, float yI, int direction, bool knock,
                             float xHit, float yHit);

    // ---- area passes ----
    // The full form: player filter (or a friendly catch), box with lift 4, an
    // optional radius test, head shots, the blood colour of the last unit hit and
    // a list of the units hit; stops after the first living unit.
    static bool HitUnits(engine::Behaviour* damageSender, engine::Behaviour* avoidID, int playerNum,
                         int damage, DamageType damageType, float xRange, float yRange, float x,
                         float y, float xI, float yI, bool penetrates, bool knock, bool canGib,
                         bool canHeadShot, BloodColor& bloodColor, std::vector<Unit*>* hitUnits,
                         bool onlyDamageInRadius);
    static bool HitUnits(engine::Behaviour* damageSender, engine::Behaviour* avoidID, int playerNum,
                         int damage, DamageType damageType, float xRange, float yRange, float x,
                         float y, float xI, float yI, bool penetrates, bool knock, bool canGib,
                         bool canHeadShot);
    static bool HitUnits(engine::Behaviour* damageSender, engine::Behaviour* avoidID, int playerNum,
                         int damage, DamageType damageType, float range, float x, float y, float xI,
                         float yI, bool penetrates, bool knock, bool canGib = true);
    // The hit-list form: each unit is hit once across calls sharing the list;
    // corpses take `corpseDamage`.
    static bool HitUnits(engine::Behaviour* damageSender, int playerNum, int damage,
                         int corpseDamage, DamageType damageType, float xRange, float yRange,
                         float x, float y, float xI, float yI, bool penetrates, bool knock,
                         bool canGib, std::vector<Unit*>& alreadyHitUnits, bool ignoreDeadUnits,
                         bool canHeadshot);
    // Everyone in the area but the sender, whatever the side; stops hitting the
    // living once one survived.
    static bool HitUnits(engine::Behaviour* damageSender, int damage, DamageType damageType,
                         float xRange, float yRange, float x, float y, float xI, float yI,
                         bool penetrates, bool knock);
    static bool HitUnits(engine::Behaviour* damageSender, int damage, DamageType damageType,
                         float xRange, float yRange, float x, float y, float xI, float yI,
                         bool penetrates, bool knock, BloodColor& bloodColor);
    // Units within `width` of the segment: always false.
    static bool HitUnits(engine::Behaviour* damageSender, engine::Behaviour* avoidID, int playerNum,
                         int damage, DamageType damageType, engine::Vector3 startPos,
                         engine::Vector3 endPos, float width);
    static bool HitLivingUnits(engine::Behaviour* damageSender, int playerNum, int damage,
                               DamageType damageType, float xRange, float yRange, float x, float y,
                               float xI, float yI, bool penetrates, bool knock, bool canHeadshot,
                               bool onlyGroundUnits);
    static bool HitDeadUnits(engine::Behaviour* damageSender, int damage, DamageType damageType,
                             float range, float x, float y, float xI, float yI, bool penetrates,
                             bool knock);
    // The nearest unit in reach that the ground does not hide; the living first.
    static Unit* HitClosestUnit(engine::Behaviour* damageSender, int playerNum, int damage,
                                DamageType damageType, float xRange, float yRange, float x, float y,
                                float xI, float yI, bool knock, bool canGib, bool firedLocally,
                                bool checkIfUnitIsLocallyOwned, bool hitDead);

    static float LineToPointDistance2D(engine::Vector2 pointA, engine::Vector2 pointB,
                                       engine::Vector2 pointC, bool isSegment);
    // The damage after the attacking player's perks (none yet: unchanged).
    static int GetModifiedDamage(int damage, int playerNum);
};
