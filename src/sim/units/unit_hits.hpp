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
class NetworkedUnit;
class KavoxObject;
class Arrow;
class AlienFaceHugger;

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
    // Whether a hit `damageSender` deals `unit` here waits to land with the
    // others' at one moment (ForwardedHits), the knock it brings with it.
    static bool HitWaitsForItsMoment(engine::Behaviour* damageSender, const Unit& unit,
                                     bool sendPosAndVelocityAcrossNetwork);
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
    static bool HitUnits(engine::Behaviour* damageSender, int playerNum, int damage,
                         DamageType damageType, float range, float x, float y, float xI, float yI,
                         bool penetrates, bool knock, bool canGib,
                         std::vector<Unit*>& alreadyHitUnits, bool ignoreDeadUnits,
                         bool canHeadshot);
    static bool HitUnits(engine::Behaviour* damageSender, int playerNum, int damage,
                         int corpseDamage, DamageType damageType, float range, float x, float y,
                         float xI, float yI, bool penetrates, bool knock, bool canGib,
                         std::vector<Unit*>& alreadyHitUnits, bool canHeadshot);
    static bool HitUnits(engine::Behaviour* damageSender, int playerNum, int damage,
                         int corpseDamage, DamageType damageType, float xRange, float yRange,
                         float x, float y, float xI, float yI, bool penetrates, bool knock,
                         bool canGib, std::vector<KavoxObject*>& alreadyHitObjects,
                         bool canHeadshot);
    // Everyone in the area but the sender, whatever the side; stops hitting the
    // living once one survived.
    static bool HitUnits(engine::Behaviour* damageSender, int damage, DamageType damageType,
                         float xRange, float yRange, float x, float y, float xI, float yI,
                         bool penetrates, bool knock);
    static bool HitUnits(engine::Behaviour* damageSender, int damage, DamageType damageType,
                         float xRange, float yRange, float x, float y, float xI, float yI,
                         bool penetrates, bool knock, BloodColor& bloodColor);
    static bool HitUnits(engine::Behaviour* damageSender, int damage, DamageType damageType,
                         float range, float x, float y, float xI, float yI, bool penetrates,
                         bool knock);
    static bool HitUnits(engine::Behaviour* damageSender, int damage, DamageType damageType,
                         float range, float x, float y, float xI, float yI, bool penetrates,
                         bool knock, BloodColor& bloodColor);
    // Units within `width` of the segment; true when it hit any.
    static bool HitUnits(engine::Behaviour* damageSender, engine::Behaviour* avoidID, int playerNum,
                         int damage, DamageType damageType, engine::Vector3 startPos,
                         engine::Vector3 endPos, float width);
    // A whip hurts more towards the end of its reach: `maxDamageM` gets the largest
    // reach factor of the units it hit (0 to 1.25), which also sizes the pop.
    static bool WhipUnits(engine::Behaviour* damageSender, engine::Behaviour* avoidID,
                          int playerNum, int damage, DamageType damageType, float xRange,
                          float yRange, int whipDirection, float x, float y, float xI, float yI,
                          bool penetrates, bool knock, bool canGib, float& maxDamageM);
    // Every living unit in reach; the arrow goes once it hit something.
    static bool HitUnitsWithArrow(engine::Behaviour* damageSender, Arrow* arrow, int playerNum,
                                  int damage, DamageType damageType, float xRange, float yRange,
                                  float x, float y, float xI, float yI, bool knock);
    // Units of hell only.
    static bool HitHellUnits(engine::Behaviour* damageSender, int playerNum, int damage,
                             DamageType damageType, float range, float x, float y, float xI,
                             float yI, bool penetrates, bool knock, bool ignoreDeadUnits,
                             bool onlyGroundUnits, bool canHeadshot);
    static bool HitLivingUnits(engine::Behaviour* damageSender, int playerNum, int damage,
                               DamageType damageType, float range, float x, float y, float xI,
                               float yI, bool penetrates, bool knock, bool canHeadshot,
                               bool onlyGroundUnits);
    static bool HitLivingUnits(engine::Behaviour* damageSender, int playerNum, int damage,
                               DamageType damageType, float xRange, float yRange, float x, float y,
                               float xI, float yI, bool penetrates, bool knock, bool canHeadshot,
                               bool onlyGroundUnits);
    // The living of any other player number, whatever the mode's side rules.
    static bool HitAllLivingUnits(engine::Behaviour* damageSender, int playerNum, int damage,
                                  DamageType damageType, float xRange, float yRange, float x,
                                  float y, float xI, float yI, bool penetrates, bool knock);
    static bool HitAllLivingUnits(engine::Behaviour* damageSender, int playerNum, int damage,
                                  DamageType damageType, float xRange, float yRange, float x,
                                  float y, float xI, float yI, bool penetrates, bool knock,
                                  std::vector<Unit*>& alreadyHit);
    // The living heroes (`hitHeroes`) or the living others; never a head shot.
    static bool HitLivingHeroes(engine::Behaviour* damageSender, int playerNum, int damage,
                                DamageType damageType, float xRange, float yRange, float x, float y,
                                float xI, float yI, bool penetrates, bool knock, bool hitHeroes);
    static bool HitDeadUnits(engine::Behaviour* damageSender, int damage, DamageType damageType,
                             float range, float x, float y, float xI, float yI, bool penetrates,
                             bool knock);
    // Takes the head of the first living unit in reach that still has one; a
    // unit that cannot lose it is knocked instead. Returns that unit.
    static Unit* DecapitateUnits(engine::Behaviour* damageSender, int playerNum, int damage,
                                 DamageType damageType, float xRange, float yRange, float x,
                                 float y, float xI, float yI, bool knock);
    // Knocks over (no damage) and flips the units of no player, or any unit.
    static bool KnockMooks(engine::Behaviour* damageSender, DamageType damageType, float xRange,
                           float yRange, float x, float y, float xI, float yI, bool penetrates,
                           bool livingUnits, bool onlyGroundUnits);
    static bool KnockUnits(engine::Behaviour* damageSender, DamageType damageType, float xRange,
                           float yRange, float x, float y, float xI, float yI, bool penetrates,
                           bool livingUnits, bool onlyGroundUnits);
    // The palm strike: crushes the living of other players in reach and, on the
    // striker's peer, sets their hearts counting down; with no early end, a boss
    // part on the ground within 4 units of the point is marked too.
    static bool FivePointPalmExplodingHeartTechnique(NetworkedUnit* damageSender, int playerNum,
                                                     int damage, float xRange, float yRange,
                                                     float x, float y, float xI, float yI,
                                                     bool penetrates, bool knock);
    // The first living unit in reach that can take the face hugger gets it.
    static bool InseminateUnits(AlienFaceHugger* inseminator, int playerNum, float xRange,
                                float yRange, float x, float y, float xI, float yI);
    // The nearest unit in reach that the ground does not hide; the living first.
    static Unit* HitClosestUnit(engine::Behaviour* damageSender, int playerNum, int damage,
                                DamageType damageType, float xRange, float yRange, float x, float y,
                                float xI, float yI, bool knock, bool canGib, bool firedLocally,
                                bool checkIfUnitIsLocallyOwned, bool hitDead);

    // The nearest corpse in reach (horizontally) that the ground does not hide
    // from (x, y + 6); `corpseX` gets its x. Dogs look for food with it.
    static Unit* CheckForCorpse(float x, float y, float xRange, float yRange, float& corpseX);

    static float LineToPointDistance2D(engine::Vector2 pointA, engine::Vector2 pointB,
                                       engine::Vector2 pointC, bool isSegment);
    // The damage after the attacking player's perks (none yet: unchanged).
    static int GetModifiedDamage(int damage, int playerNum);
};
