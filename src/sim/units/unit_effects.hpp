#pragma once
// The passes that put a state on the units in an area instead of hurting them:
// revive corpses, stun, freeze, blind, tear-gas, attract, make dance, alert,
// bother, send to fetch, panic; a hero's high five finding another's hand; a
// rolling block rolling onto the units of a cell. Each walks the unit registry
// newest first with the lifted box of the hit passes and passes over a unit
// standing exactly on the point (the caller itself). "Enemies" are units of no
// player (player number below 0).

#include "engine/engine.hpp"

class TestMarvadiAnim;
class Mook;
class Unit;

class MapUnitEffects {
  public:
    // Corpses in the circle come back (as heroes or zombies; every peer is told);
    // at most maxReviveCount tries; acid comes off the living in range.
    static bool ReviveDeadUnits(float x, float y, float range, int playerNum, int maxReviveCount,
                                bool isPlayerControlled, TestMarvadiAnim* reviveSource,
                                bool reviveVeks);
    static void StunUnits(int playerNum, float x, float y, float range, float stunTime);
    // Frozen, or hurt by the cold when they cannot freeze; true when any unit was
    // taken.
    static bool FreezeUnits(engine::Behaviour* firedBy, int playerNum, float x, float y,
                            float range, float freezeTime);
    static void BlindUnits(int playerNum, float x, float y, float range, float blindTime);
    static void TearGasUnits(int playerNum, float x, float y, float range, float tearGasTime);
    static void AttractMooks(float x, float y, float xRange, float yRange);
    static void StunMooks(float x, float y, float xRange, float yRange, float time);
    static void MakeMooksDance(float x, float y, float xRange, float yRange, float time);
    static void AttractAliens(float x, float y, float xRange, float yRange);
    // This form alerts corpses too; the start point has no effect.
    static void AlertNearbyMooks(float x, float y, float xRange, float yRange, int playerNum,
                                 int startCollumn, int startRow);
    static void AlertNearbyMooks(float x, float y, float xRange, float yRange, int playerNum);
    // The first living enemy soldier in the box whose brain was never alerted.
    static Unit* GetNearbyUnalertedMook(float x, float y, float xRange, float yRange);
    static void BotherNearbyMooks(float x, float y, float xRange, float yRange, int playerNum);
    static void RegisterFetchObject(float x, float y, float xRange, float yRange,
                                    engine::Transform* fetchTransform);
    static void PanicUnits(float x, float y, float range, bool forgetPlayer);
    static void PanicUnits(int playernum, float x, float y, float range, bool forgetPlayer);
    static void PanicUnits(float x, float y, float range, float time, bool forgetPlayer,
                           bool runRandomDirection);
    static void PanicUnits(float x, float y, float xRange, float yRange, float time,
                           bool forgetPlayer, bool runRandomDirection);
    static void PanicUnits(float x, float y, float xRange, float yRange, int direction, float time,
                           bool forgetPlayer);
    // Another player's hero facing the other way whose hand is within reach.
    static bool CheckHighFive(int playerNum, float x, float y, float xRange, float yRange,
                              int direction);
    // A rolling block may roll into a cell with no heavy unit in it; it knocks the
    // light ones over.
    static bool CanRollOntoUnits(int collumn, int row, int direction);
    static void RollOntoUnits(int collumn, int row, int direction);
};
