#pragma once
// What finds things near a point without acting on them, and what can see what:
// the first, next or nearest unit in a box (target cycling, hit collection,
// auto-aim), whether a friend or an enemy is near, units in a range, targetable
// objects, checkpoints, switches, doors and citizens, and the sight of the level
// (rays through the terrain; fragile things block sight). They walk the map's
// registries newest first unless a search says otherwise; a missing registry (as
// between levels) finds nothing.
//
// Distances are measured to a unit's raised point (X, Y + 6); the box tests are
// those of the hit passes (MapUnitHits).

#include <vector>

#include "units/direction_enum.hpp"

namespace engine {
class Behaviour;
}
class Unit;
class TargetableObject;
class CheckPoint;
class RescueVek;
class Switch;
class TeleportDoor;
class Mook;

class MapUnitSearches {
  public:
    // ---- hit collection ----
    static Unit* GetFirstUnit(engine::Behaviour* damageSender, int playerNum, float range, float x,
                              float y, bool onlyLiving, bool includeSuicide,
                              std::vector<Unit*>& alreadyHitUnits);
    static bool CollectUnits(engine::Behaviour* damageSender, int playerNum, float range, float x,
                             float y, bool penetrates, bool onlyLiving,
                             std::vector<Unit*>& alreadyHitUnits);
    static Unit* GeLivingtUnit(int playerNum, float xRange, float yRange, float x, float y);

    // ---- target cycling ----
    static Unit* GetNextClosestUnit(int playerNum, DirectionEnum direction, float xRange,
                                    float yRange, float x, float y,
                                    std::vector<Unit*>& alreadyFoundUnits);
    static Unit* GetNextClosestUnitOnScreen(int playerNum, float xRange, float yRange, float x,
                                            float y);
    static TargetableObject* GetNextClosestTargetableObject(
        int playerNum, DirectionEnum direction, float xRange, float yRange, float x, float y,
        std::vector<TargetableObject*>& alreadyFoundTargets);
    static TargetableObject* GetNextClosestTargetableObjectOnScreen(int playerNum, float xRange,
                                                                    float yRange, float x, float y,
                                                                    bool onlyBossTargets);
    static std::vector<TargetableObject*> GeTargetableObjectsInRange(int playerNum, float range,
                                                                     float x, float y);

    // ---- nearby tests ----
    static bool IsUnitNearby(int playerNum, float x, float y, float xRange, float yRange,
                             bool includeDeadUnits);
    static bool IsUnitNearby(int playerNum, float x, float y, float xRange, float yRange,
                             bool includeDeadUnits, Unit*& nearestUnit);
    static bool IsEnemyUnitNearby(int playerNum, float x, float y, float xRange, float yRange,
                                  bool includeDeadUnits);
    static bool IsEnemyUnitNearby(int playerNum, float x, float y, int xDirection, float xRange,
                                  float yRange, bool includeDeadUnits, bool testForVisible);

    // ---- nearest by sum distance ----
    static Unit* GetNearestUnit(int playerNum, int range, float x, float y, bool includeDead);
    // Despite the name, both axes count alike (the evil-unit search's rule).
    static Unit* GetNearestUnitWithXBias(int playerNum, int range, float x, float y,
                                         bool includeDead);
    static Unit* GetNearestEvilUnit(int range, float x, float y);
    static Unit* GetNearestEnemyUnit(int playerNum, int xRange, int yRange, float x, float y,
                                     bool includeDead, int xDirection, Unit* ignoreUnit);
    static Unit* GetNearestEnemyUnit(int playerNum, int range, float x, float y, bool includeDead);
    static Unit* GetNearestHero(Unit* ignore, int direction, int xRange, int yRange, float x,
                                float y, bool includeDead);
    static bool IsUnitInRange(Unit* unit, int range, float x, float y);
    static CheckPoint* GetNearestCheckPoint(int range, float x, float y);
    static CheckPoint* GetNearestCheckPointToRight(float x, float y,
                                                   bool onlyUnactivatedCheckpoints);
    // The caged hero of the hero controller's rescue list, active in the scene,
    // nearest to the point; none without the controller.
    static RescueVek* GetNearestRescueVek(float x, float y);

    // ---- units in range ----
    static void GetUnitsInRange(int range, float x, float y, bool includeDead,
                                std::vector<Unit*>& unitsInRange);
    static std::vector<Unit*> GetUnitsInRange(int range, float x, float y, bool includeDead);
    static void GetUnitsInRange(float xRange, float yRange, float x, float y, bool includeDead,
                                std::vector<Unit*>& unitsInRange);
    static std::vector<Unit*> GetUnitsInRange(float xRange, float yRange, float x, float y,
                                              bool includeDead);
    static int GetUnitCountInRange(float xRange, float yRange, float x, float y, bool includeDead);

    // ---- switches, doors, citizens ----
    static Switch* GetNearbySwitch(float x, float y);
    static Switch* GetNearbyMookSwitch(float x, float y);
    static TeleportDoor* GetNearbyTeleportDoor(float x, float y);
    static bool IsCitizenNearby(float x, float y, int xRange, int yRange);

    // ---- sight ----
    // A ray from one point (or cell centre) to the other meets no ground or
    // fragile thing.
    static bool CanSeePosition(int fromCollumn, int fromRow, int seenCollumn, int seenRow);
    static bool CanSeePosition(float fromX, float fromY, float seenX, float seenY);
    // An enemy at (x, y) looking along FacingDirection (0 looks right) sees a
    // living unit it may attack, near the screen, within the sight ranges; the
    // outputs get the unit's player number and position.
    static bool CanSeeNPCEnemyUnit(float x, float y, int facingDirection, int sightRangeX,
                                   int sightRangeY, int playerNum);
    static bool CanSeeNPCEnemyUnit(float x, float y, int facingDirection, int yDirection,
                                   int sightRangeX, int sightRangeY, int playerNum,
                                   int& seenEnemyNum, float& enemyX, float& enemyY);
    static bool CanSeeNPCEnemyUnit(float x, float y, int facingDirection, int sightRangeX,
                                   int sightRangeY, int playerNum, int& seenEnemyNum, float& enemyX,
                                   float& enemyY);
    // As above, but a facing of 0 looks both ways.
    static bool CanSeeNPCEnemyUnitWithPosition(float x, float y, int facingDirection,
                                               int sightRangeX, int sightRangeY, int playerNum,
                                               int& seenEnemyNum, float& seenPositionX,
                                               float& seenPositionY);
    // The nearest corpse of the player, unit of the player, or unit the player
    // may hurt that the ground does not hide (fragile things do not).
    static Unit* GetNearestVisibleDeadUnit(int playerNum, int range, float x, float y);
    static Unit* GetNearestVisibleUnit(int playerNum, int range, float x, float y,
                                       bool includeDead);
    static Unit* GetNearestVisibleUnitDamagebleBy(int playerNum, int range, float x, float y,
                                                  bool includeDead);

    // The aim height of a unit: Y + (min(height, 4) + width / 2) / 2 + 5.
    static float AimHeight(const Unit& u);
};
