/*
 * Answers spatial questions about the level: which unit, target, checkpoint, switch or door is
 * near a point, who stands in a box, and who can be seen. Searches over units go through Walk,
 * which hands live registry entries to a lambda that filters, measures and returns true to stop
 * early. Some take the first match, others keep shrinking a best distance until the walk ends.
 * Sight tests add a raycast through Blocked. The registries and layer masks come from
 * Map::State(), where some nearest searches also keep their running result. Returned pointers
 * refer to objects held elsewhere; nothing here owns them.
 */
#include "units/unit_searches.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "enemies/field/citizen.hpp"
#include "feedback/camera_feedback.hpp"
#include "heroes/rescue_vek.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "objects/level_components.hpp"
#include "objects/level_object_kinds.hpp"
#include "players/hero_controller.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/unit.hpp"

namespace {

// The starting bound for searches without a distance limit, since a finite distance is below it.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Zero counts as positive, so a unit straight above or below the point belongs to the right side:
// a search to the right finds it, one to the left does not.
int Sign(float v) {
    return v >= 0.0f ? 1 : -1;
}
// The order of the arguments matters: the searching player comes first, the possible victim
// second.
bool Filter(int playerNum, const Unit& u) {
    return GameModeController::DoesPlayerNumDamage(playerNum, u.playerNum());
}
// An exact comparison, meant for searches made from a unit's own position, which would otherwise
// find the unit itself. Another unit on exactly the same spot is passed over too.
bool AtPoint(const Unit& u, float x, float y) {
    return u.x == x && u.y == y;
}
// The lifted box of the hit passes.
float LiftedDy(const Unit& u, float y) {
    // Measures from y to a point 3 above the middle of the body. For a unit at y 100 with height
    // 16 that point is 111, so from y 100 the result is 11.
    return u.y + u.height / 2.0f + 3.0f - y;
}
// The range grows by the unit's full width and height, not by half of them. With xRange 10 and
// width 8, a unit 17 away is inside (7 < 8) and one 18 away is outside (8 < 8 fails).
bool InBox(const Unit& u, float x, float y, float xRange, float yRange) {
    return std::abs(u.x - x) - xRange < u.width && std::abs(LiftedDy(u, y)) - yRange < u.height;
}

// The unit registry newest first; `f` returns true to stop. The searches test
// whether a unit is out of harm's way (an out-of-line question) last, after
// its place.
template <class F>
void Walk(F&& f) {
    auto& units = Map::State().units;
    if (!units.Exists()) return;
    // The test comes before the decrement, so three units are visited as 2, 1, 0, and an empty
    // registry ends at once without the unsigned index wrapping.
    for (std::size_t i = units.Count(); i-- > 0;) {
        Unit* u = units[i].get();
        if (u != nullptr && f(*u)) return;
    }
}

// The unit nearest (x, y) by |dx| + |dy|, below `best`, of those `accept` takes
// that lie on the side `direction` gives (0: either) and inside the box of
// half-sizes xRange by yRange around the point (measured to the raised point).
template <class F>
Unit* NearestInBox(float best, int direction, int xRange, int yRange, float x, float y,
                   F&& accept) {
    Unit* found = nullptr;
    Walk([&](Unit& u) {
        if (!accept(u)) return false;
        // Distances run to a point 6 above the unit's y, as in most nearest searches here, while
        // InBox uses the middle of the body.
        const float dx = u.x - x, dy = u.y + 6.0f - y;
        if (direction != 0 && Sign(dx) != direction) return false;
        if (!(std::abs(dx) < static_cast<float>(xRange) &&
              std::abs(dy) < static_cast<float>(yRange)))
            return false;
        const float m = std::abs(dx) + std::abs(dy);
        // Strictly less, so of two units equally far the one met first stays, which is the newer
        // one.
        if (m < best) {
            best = m;
            found = &u;
        }
        return false;
    });
    return found;
}

// The same walk for the other registries: newest first, null entries skipped, a missing list
// treated as empty, and `f` returning true to stop.
template <class T, class F>
void WalkList(const RefRegistry<T>& list, F&& f) {
    if (!list.Exists()) return;
    for (std::size_t i = list.Count(); i-- > 0;) {
        T* e = list[i].get();
        if (e != nullptr && f(*e)) return;
    }
}

// The world position of a component's object.
engine::Vector3 PosOf(const engine::Component& c) {
    return c.transform().position();
}

// The comparisons are strict, so an offset of exactly 0 fits no single direction, only Any. A
// value without a case fits nothing.
bool DirectionFits(DirectionEnum d, float dx, float dy) {
    switch (d) {
        case DirectionEnum::Any:
            return true;
        case DirectionEnum::Up:
            return dy > 0.0f;
        case DirectionEnum::Down:
            return dy < 0.0f;
        case DirectionEnum::Right:
            return dx > 0.0f;
        case DirectionEnum::Left:
            return dx < 0.0f;
        default:
            return false;
    }
}

// Rays on the sight mask (ground and fragile things) or the ground mask alone.
bool Blocked(float fromX, float fromY, float dx, float dy, float length, int mask) {
    // A point is never blocked from itself; this also keeps a ray without a direction from being
    // cast.
    if (length <= 0.0f) return false;
    return Map::Collision().Raycast({fromX, fromY, 0.0f}, {dx, dy, 0.0f}, length, mask).has_value();
}
int SightMask() {
    return Map::State().groundLayer | Map::State().fragileLayer;
}

bool OnScreen(float x, float y, float bufX, float bufY) {
    return CameraFeedback::Get().IsItSortOfVisible(x, y, bufX, bufY);
}

}  // namespace

// Heights above 4 make no difference; beyond that only the width raises the aim. For width 8 and
// height 16 the result is u.y + (4 + 4) / 2 + 5, that is 9 above the unit's y.
float MapUnitSearches::AimHeight(const Unit& u) {
    return u.y + (std::min(u.height, 4.0f) + u.width / 2.0f) / 2.0f + 5.0f;
}

// ---- hit collection ----

Unit* MapUnitSearches::GetFirstUnit(engine::Behaviour*, int playerNum, float range, float x,
                                    float y, bool onlyLiving, bool includeSuicide,
                                    std::vector<Unit*>& already) {
    // Returns the newest match, not the nearest. `already` is only read here, so a caller that
    // wants another unit next time must add the result itself.
    Unit* found = nullptr;
    Walk([&](Unit& u) {
        if (!Filter(playerNum, u) || !InBox(u, x, y, range, range) || u.invulnerable())
            return false;
        if (std::find(already.begin(), already.end(), &u) != already.end()) return false;
        // With onlyLiving set, a unit without health still counts if it is of the Suicide type and
        // includeSuicide is set.
        if (onlyLiving && u.health <= 0 &&
            !(includeSuicide && u.GetMookType() == MookType::Suicide))
            return false;
        found = &u;
        return true;
    });
    return found;
}

// `already` is both filter and output: units in it are skipped and new hits are appended. Passing
// the same vector again therefore hits each unit once. The return value tells only whether this
// call added something.
bool MapUnitSearches::CollectUnits(engine::Behaviour*, int playerNum, float range, float x, float y,
                                   bool penetrates, bool onlyLiving, std::vector<Unit*>& already) {
    bool any = false;
    Walk([&](Unit& u) {
        if (!Filter(playerNum, u) || !InBox(u, x, y, range, range) || u.invulnerable())
            return false;
        if (std::find(already.begin(), already.end(), &u) != already.end()) return false;
        if (onlyLiving && u.health <= 0) return false;
        already.push_back(&u);
        any = true;
        // A hit that does not penetrate ends the walk after one unit; one that does goes on
        // through the rest.
        return !penetrates;
    });
    return any;
}

Unit* MapUnitSearches::GeLivingtUnit(int playerNum, float xRange, float yRange, float x, float y) {
    Unit* found = nullptr;
    Walk([&](Unit& u) {
        if (u.health <= 0 || u.invulnerable() || u.IsInStealthMode() || !Filter(playerNum, u))
            return false;
        // The box is sized differently from InBox. Width 8 and height 16 give hw = 4 + 4 = 8 and
        // hh = 4 + 8 = 12, and the box's middle lies 12 / 2 + 5 = 11 above the unit's y.
        const float hw = std::min(u.width, 4.0f) + u.width / 2.0f;
        const float hh = std::min(u.height, 4.0f) + u.height / 2.0f;
        if (!(std::abs(u.x - x) - xRange < hw &&
              std::abs(u.y + hh / 2.0f + 5.0f - y) - yRange < hh))
            return false;
        found = &u;
        return true;
    });
    return found;
}

// ---- target cycling ----

Unit* MapUnitSearches::GetNextClosestUnit(int playerNum, DirectionEnum direction, float xRange,
                                          float yRange, float x, float y,
                                          std::vector<Unit*>& already) {
    float reach = xRange;
    Unit* found = nullptr;
    Walk([&](Unit& u) {
        if (u.invulnerable() || u.health < 1 || !Filter(playerNum, u)) return false;
        // Cycling works through this list: the caller adds each target it was given and asks
        // again. The search itself does not append.
        if (std::find(already.begin(), already.end(), &u) != already.end()) return false;
        const float dy = LiftedDy(u, y), dx = u.x - x;
        if (!(std::abs(dy) - yRange < u.height) || !(std::abs(dx) - reach < u.width)) return false;
        if (!DirectionFits(direction, dx, dy)) return false;
        found = &u;
        reach = std::abs(dy);
        return false;
    });
    return found;
}

Unit* MapUnitSearches::GetNextClosestUnitOnScreen(int playerNum, float xRange, float yRange,
                                                  float x, float y) {
    float reach = xRange;
    Unit* found = nullptr;
    Walk([&](Unit& u) {
        if (u.health <= 0 || u.invulnerable() || !OnScreen(u.x, u.y, -32.0f, -16.0f) ||
            !Filter(playerNum, u))
            return false;
        // The vertical offset only decides whether a unit qualifies; the choice among those left
        // is made on horizontal distance alone.
        if (!(std::abs(LiftedDy(u, y)) - yRange < u.height)) return false;
        const float e = std::abs(u.x - x);
        if (reach > e - u.width) {
            found = &u;
            reach = e;
        }
        return false;
    });
    return found;
}

// The counterpart of GetNextClosestUnit for targetable objects. Health is not looked at, so a
// caller that cares must test it on the result.
TargetableObject* MapUnitSearches::GetNextClosestTargetableObject(
    int playerNum, DirectionEnum direction, float xRange, float yRange, float x, float y,
    std::vector<TargetableObject*>& already) {
    float reach = xRange;
    TargetableObject* found = nullptr;
    WalkList(Map::State().targetableObjects, [&](TargetableObject& t) {
        if (!GameModeController::DoesPlayerNumDamage(playerNum, t.playerNum)) return false;
        if (std::find(already.begin(), already.end(), &t) != already.end()) return false;
        const float dy = t.Y() + t.height / 2.0f + 3.0f - y, dx = t.X() - x;
        if (!(std::abs(dy) - yRange < t.height) || !(std::abs(dx) - reach < t.width)) return false;
        if (!DirectionFits(direction, dx, dy)) return false;
        found = &t;
        reach = std::abs(dy);
        return false;
    });
    return found;
}

TargetableObject* MapUnitSearches::GetNextClosestTargetableObjectOnScreen(
    int playerNum, float xRange, float yRange, float x, float y, bool onlyBossTargets) {
    // The visibility test is made on the searching point, once, whereas the unit version tests
    // each unit's own position.
    if (!OnScreen(x, y, -32.0f, -16.0f)) return nullptr;
    float reach = xRange;
    TargetableObject* found = nullptr;
    WalkList(Map::State().targetableObjects, [&](TargetableObject& t) {
        if (!GameModeController::DoesPlayerNumDamage(playerNum, t.playerNum)) return false;
        if (onlyBossTargets && !t.IsBossTarget()) return false;
        if (!(std::abs(t.Y() + t.height / 2.0f + 3.0f - y) - yRange < t.height)) return false;
        const float e = std::abs(t.X() - x);
        if (reach > e - t.width / 2.0f) {
            found = &t;
            reach = e;
        }
        return false;
    });
    return found;
}

// Takes objects with health left whose horizontal and vertical distances add up to no more than
// the range. The limit is inclusive: with range 50, an object 30 across and 20 up is taken. The
// result is in registry order, newest first, not sorted by distance.
std::vector<TargetableObject*> MapUnitSearches::GeTargetableObjectsInRange(int playerNum,
                                                                           float range, float x,
                                                                           float y) {
    std::vector<TargetableObject*> out;
    WalkList(Map::State().targetableObjects, [&](TargetableObject& t) {
        if (t.health > 0 && GameModeController::DoesPlayerNumDamage(playerNum, t.playerNum) &&
            std::abs(t.Y() + t.height / 2.0f + 3.0f - y) + std::abs(t.X() - x) <= range)
            out.push_back(&t);
        return false;
    });
    return out;
}

// ---- nearby tests ----

bool MapUnitSearches::IsUnitNearby(int playerNum, float x, float y, float xRange, float yRange,
                                   bool includeDeadUnits) {
    bool found = false;
    Walk([&](Unit& u) {
        // Compares player numbers directly, so it looks for units of the same player number, where
        // IsEnemyUnitNearby asks who may be damaged.
        if (u.playerNum() != playerNum || (!includeDeadUnits && u.health <= 0) ||
            !InBox(u, x, y, xRange, yRange) || AtPoint(u, x, y) || u.invulnerable())
            return false;
        // The assignment is intended: it records the find and returns true, which stops the walk.
        return found = true;
    });
    return found;
}

bool MapUnitSearches::IsUnitNearby(int playerNum, float x, float y, float xRange, float yRange,
                                   bool includeDeadUnits, Unit*& nearestUnit) {
    // Cleared first, so the caller's pointer never keeps a unit from an earlier search.
    nearestUnit = nullptr;
    float best = xRange + yRange + 1.0f;
    bool found = false;
    Walk([&](Unit& u) {
        if (u.playerNum() != playerNum || (!includeDeadUnits && u.health <= 0) ||
            !InBox(u, x, y, xRange, yRange) || AtPoint(u, x, y) || u.invulnerable())
            return false;
        found = true;
        // Finding the nearest takes the whole walk, so unlike the overload without an output this
        // one does not stop at its first match.
        const float m = std::abs(u.x - x) + std::abs(LiftedDy(u, y));
        if (m < best) {
            best = m;
            nearestUnit = &u;
        }
        return false;
    });
    return found;
}

bool MapUnitSearches::IsEnemyUnitNearby(int playerNum, float x, float y, float xRange, float yRange,
                                        bool includeDeadUnits) {
    bool found = false;
    Walk([&](Unit& u) {
        if (!Filter(playerNum, u) || (!includeDeadUnits && u.health <= 0) ||
            !InBox(u, x, y, xRange, yRange) || AtPoint(u, x, y) || u.invulnerable())
            return false;
        return found = true;
    });
    return found;
}

bool MapUnitSearches::IsEnemyUnitNearby(int playerNum, float x, float y, int xDirection,
                                        float xRange, float yRange, bool includeDeadUnits,
                                        bool testForVisible) {
    bool found = false;
    Walk([&](Unit& u) {
        if (!Filter(playerNum, u) || (!includeDeadUnits && u.health <= 0) ||
            !(std::abs(u.x - x) - xRange < u.width) || u.invulnerable())
            return false;
        // A direction of 0 accepts both sides. A unit at exactly x counts as being on the left
        // here, the opposite of what Sign would say: with xDirection 1 and u.x equal to x it is
        // refused.
        const bool sideOk = (xDirection >= 0 && u.x > x) || (xDirection <= 0 && u.x <= x);
        if (!sideOk || AtPoint(u, x, y) || !(std::abs(LiftedDy(u, y)) - yRange < u.height))
            return false;
        // The raycast comes last, so that it is only spent on units that passed the cheaper tests.
        if (testForVisible && !CanSeePosition(x, y, u.x, u.y + 6.0f)) return false;
        found = true;
        return true;
    });
    return found;
}

// ---- nearest by sum distance ----

Unit* MapUnitSearches::GetNearestUnit(int playerNum, int range, float x, float y,
                                      bool includeDead) {
    // The range bounds the sum of both distances, which makes a diamond and not a box. With range
    // 20, offsets of 12 and 7 pass (19), while 12 and 8 do not (20 < 20 fails).
    float best = static_cast<float>(range);
    Unit* found = nullptr;
    Walk([&](Unit& u) {
        if (u.playerNum() != playerNum || (!includeDead && u.health <= 0)) return false;
        const float m = std::abs(u.x - x) + std::abs(u.y + 6.0f - y);
        if (m < best) {
            best = m;
            found = &u;
        }
        return false;
    });
    return found;
}

Unit* MapUnitSearches::GetNearestUnitWithXBias(int playerNum, int range, float x, float y,
                                               bool includeDead) {
    MapState& s = Map::State();
    // The running best is kept in the shared map state and not in locals. It is reset here, and
    // the evil-unit and checkpoint searches write the same distance, so do not rely on it after
    // another search.
    s.nearestDist = static_cast<float>(range);
    s.nearestUnit = nullptr;
    Walk([&](Unit& u) {
        if (u.playerNum() != playerNum || (!includeDead && u.health <= 0)) return false;
        // Despite its name, it weighs both axes alike, as the evil-unit search does.
        const float ax = std::abs(u.x - x), ay = std::abs(u.y + 6.0f - y);
        // A quick refusal that changes no result: if one axis alone reaches the bound, the sum
        // does too.
        if (!(ax < s.nearestDist && ay < s.nearestDist)) return false;
        if (ax + ay < s.nearestDist) {
            s.nearestDist = ax + ay;
            s.nearestUnit = &u;
        }
        return false;
    });
    return s.nearestUnit.get();
}

// Judges by IsEvil and not by a player number, and takes only the living. It overwrites the same
// nearestDist and nearestUnit as GetNearestUnitWithXBias.
Unit* MapUnitSearches::GetNearestEvilUnit(int range, float x, float y) {
    MapState& s = Map::State();
    s.nearestDist = static_cast<float>(range);
    s.nearestUnit = nullptr;
    Walk([&](Unit& u) {
        if (u.health <= 0 || !u.IsEvil()) return false;
        const float ax = std::abs(u.x - x), ay = std::abs(u.y + 6.0f - y);
        if (!(ax < s.nearestDist && ay < s.nearestDist)) return false;
        if (ax + ay < s.nearestDist) {
            s.nearestDist = ax + ay;
            s.nearestUnit = &u;
        }
        return false;
    });
    return s.nearestUnit.get();
}

Unit* MapUnitSearches::GetNearestEnemyUnit(int playerNum, int xRange, int yRange, float x, float y,
                                           bool includeDead, int xDirection, Unit* ignoreUnit) {
    // Inside the box the sum of the distances is below xRange + yRange, so this starting bound
    // refuses nobody; the box alone sets the limit.
    return NearestInBox(
        static_cast<float>(xRange + yRange), xDirection, xRange, yRange, x, y, [&](Unit& u) {
            return &u != ignoreUnit && Filter(playerNum, u) && (includeDead || u.health > 0);
        });
}

Unit* MapUnitSearches::GetNearestEnemyUnit(int playerNum, int range, float x, float y,
                                           bool includeDead) {
    // The range becomes a square box here. With range 10, a unit 9 across and 9 up is found,
    // though GetNearestUnit would refuse it with the same range, because 18 is not below 10.
    return GetNearestEnemyUnit(playerNum, range, range, x, y, includeDead, 0, nullptr);
}

Unit* MapUnitSearches::GetNearestHero(Unit* ignore, int direction, int xRange, int yRange, float x,
                                      float y, bool includeDead) {
    // The starting bound is infinite, so only the box and the side limit the search. `ignore` lets
    // a hero look for others without finding itself.
    return NearestInBox(kInf, direction, xRange, yRange, x, y, [&](Unit& u) {
        return u.IsHero() && &u != ignore && (includeDead || u.health > 0);
    });
}

// The same diamond test as the nearest searches, for one given unit. Health and player number play
// no part, and a null unit is simply out of range.
bool MapUnitSearches::IsUnitInRange(Unit* u, int range, float x, float y) {
    if (u == nullptr) return false;
    const float r = static_cast<float>(range);
    const float ax = std::abs(u->x - x), ay = std::abs(u->y + 6.0f - y);
    return ax < r && ay < r && ax + ay < r;
}

CheckPoint* MapUnitSearches::GetNearestCheckPoint(int range, float x, float y) {
    MapState& s = Map::State();
    s.nearestDist = static_cast<float>(range);
    s.nearestCheckPoint = nullptr;
    // Entries are taken in list order, so of two checkpoints equally far the earlier entry wins,
    // unlike the unit walks, which favour the later one. Activated checkpoints count as well.
    for (const auto& ref : s.checkPoints.Entries()) {
        CheckPoint* c = ref.get();
        if (c == nullptr) continue;
        const engine::Vector3 p = PosOf(*c);
        const float ax = std::abs(p.x - x), ay = std::abs(p.y + 6.0f - y);
        if (ax < s.nearestDist && ay < s.nearestDist && ax + ay < s.nearestDist) {
            s.nearestDist = ax + ay;
            s.nearestCheckPoint = c;
        }
    }
    return s.nearestCheckPoint.get();
}

// The last argument is ignored. Checkpoints already activated are passed over, and there is no
// limit on distance. The result is held in a local, so nearestCheckPoint in the map state stays as
// it was, while nearestDist is overwritten.
CheckPoint* MapUnitSearches::GetNearestCheckPointToRight(float x, float y, bool) {
    MapState& s = Map::State();
    s.nearestDist = kInf;
    CheckPoint* best = nullptr;
    for (const auto& ref : s.checkPoints.Entries()) {
        CheckPoint* c = ref.get();
        if (c == nullptr || c->activated) continue;
        const engine::Vector3 p = PosOf(*c);
        // Strictly to the right: a checkpoint at exactly x does not count.
        if (!(p.x > x)) continue;
        const float ax = std::abs(p.x - x), ay = std::abs(p.y + 6.0f - y);
        if (ax < s.nearestDist && ay < s.nearestDist && ax + ay < s.nearestDist) {
            s.nearestDist = ax + ay;
            best = c;
        }
    }
    return best;
}

// Returns null when there is no hero controller. Entries whose object is inactive in the hierarchy
// are skipped, and distance is unlimited.
RescueVek* MapUnitSearches::GetNearestRescueVek(float x, float y) {
    HeroController* c = HeroController::Instance();
    if (c == nullptr) return nullptr;
    float best = kInf;
    RescueVek* found = nullptr;
    for (const auto& ref : c->rescueVeks) {
        RescueVek* v = ref.get();
        if (v == nullptr || !v->gameObject().activeInHierarchy()) continue;
        const engine::Vector3 p = PosOf(*v);
        const float ax = std::abs(p.x - x), ay = std::abs(p.y + 6.0f - y);
        if (ax < best && ay < best && ax + ay < best) {
            best = ax + ay;
            found = v;
        }
    }
    return found;
}

// ---- units in range ----

void MapUnitSearches::GetUnitsInRange(int range, float x, float y, bool includeDead,
                                      std::vector<Unit*>& out) {
    // A true circle, compared in squares to spare a square root. The edge is excluded: with range
    // 10, offsets of 6 and 8 give 100, which is not below 100, while 6 and 7 give 85 and pass.
    const float r2 = static_cast<float>(range) * static_cast<float>(range);
    Walk([&](Unit& u) {
        if (!includeDead && u.health <= 0) return false;
        const float dx = u.x - x, dy = u.y + 6.0f - y;
        if (dx * dx + dy * dy < r2) out.push_back(&u);
        return false;
    });
}

// Starts from an empty list, where the overload with `out` appends to whatever the caller's vector
// already holds.
std::vector<Unit*> MapUnitSearches::GetUnitsInRange(int range, float x, float y, bool includeDead) {
    std::vector<Unit*> out;
    GetUnitsInRange(range, x, y, includeDead, out);
    return out;
}

// A box, not a circle, and its edges are included: with both ranges 10, a unit 10 across and 10 up
// is taken. Units are appended whatever their player number.
void MapUnitSearches::GetUnitsInRange(float xRange, float yRange, float x, float y,
                                      bool includeDead, std::vector<Unit*>& out) {
    Walk([&](Unit& u) {
        if (!includeDead && u.health <= 0) return false;
        if (std::abs(u.x - x) <= xRange && std::abs(u.y + 6.0f - y) <= yRange) out.push_back(&u);
        return false;
    });
}

std::vector<Unit*> MapUnitSearches::GetUnitsInRange(float xRange, float yRange, float x, float y,
                                                    bool includeDead) {
    std::vector<Unit*> out;
    GetUnitsInRange(xRange, yRange, x, y, includeDead, out);
    return out;
}

int MapUnitSearches::GetUnitCountInRange(float xRange, float yRange, float x, float y,
                                         bool includeDead) {
    // Builds the whole list just to count it. A caller that needs the units as well should fetch
    // the list once and take its size.
    return static_cast<int>(GetUnitsInRange(xRange, yRange, x, y, includeDead).size());
}

// ---- switches, doors, citizens ----

namespace {
// Searches in two steps: first the registered switches by position, then colliders on the switch
// layer. In both the first match is returned, not the nearest one.
Switch* NearbySwitch(float x, float y, bool mooksOnly) {
    const MapState& s = Map::State();
    for (const auto& ref : s.switches.Entries()) {
        Switch* sw = ref.get();
        if (sw == nullptr || (mooksOnly && !sw->CanMooksActivate())) continue;
        const engine::Vector3 p = PosOf(*sw);
        // Measured to the switch's own position, without the lift of 6 used for units and
        // checkpoints.
        if (std::abs(p.x - x) < 16.0f && std::abs(p.y - y) < 24.0f) return sw;
    }
    // Reaches switches whose collider comes within 8 of the point although their position lies
    // outside the box above.
    for (engine::GameObject* go :
         Map::Collision().OverlapSphere({x, y, 0.0f}, 8.0f, s.switchesLayer)) {
        Switch* sw = go->GetComponent<Switch>();
        if (!mooksOnly) return sw;
        if (sw != nullptr && sw->CanMooksActivate()) return sw;
    }
    return nullptr;
}
}  // namespace

Switch* MapUnitSearches::GetNearbySwitch(float x, float y) {
    return NearbySwitch(x, y, false);
}

// Switches that mooks cannot activate are skipped, not returned, so one of them standing nearer
// does not hide a usable one behind it.
Switch* MapUnitSearches::GetNearbyMookSwitch(float x, float y) {
    return NearbySwitch(x, y, true);
}

// Returns the first door in list order within 32 across and 24 up or down, so where two doors are
// that close, their order decides and not their distance.
TeleportDoor* MapUnitSearches::GetNearbyTeleportDoor(float x, float y) {
    for (const auto& ref : Map::State().teleportDoors.Entries()) {
        TeleportDoor* d = ref.get();
        if (d == nullptr) continue;
        const engine::Vector3 p = PosOf(*d);
        if (std::abs(p.x - x) < 32.0f && std::abs(p.y - y) < 24.0f) return d;
    }
    return nullptr;
}

bool MapUnitSearches::IsCitizenNearby(float x, float y, int xRange, int yRange) {
    bool found = false;
    WalkList(Map::State().citizens, [&](Citizen& c) {
        const engine::Vector3 p = PosOf(c);
        // Assigned anew for each citizen, and the walk stops at the first true, so it ends up
        // false only if no citizen was in range.
        found = std::abs(p.x - x) < static_cast<float>(xRange) &&
                std::abs(p.y - y) < static_cast<float>(yRange);
        return found;
    });
    return found;
}

// ---- sight ----

bool MapUnitSearches::CanSeePosition(int fromCollumn, int fromRow, int seenCollumn, int seenRow) {
    // Sight between two blocks is tested between their centres.
    return CanSeePosition(Map::GetBlockCenterX(fromCollumn), Map::GetBlockCenterY(fromRow),
                          Map::GetBlockCenterX(seenCollumn), Map::GetBlockCenterY(seenRow));
}

// Both ground and fragile things block the view. A point always sees itself, since Blocked answers
// false for a length of 0.
bool MapUnitSearches::CanSeePosition(float fromX, float fromY, float seenX, float seenY) {
    const float dx = seenX - fromX, dy = seenY - fromY;
    return !Blocked(fromX, fromY, dx, dy, std::sqrt(dx * dx + dy * dy), SightMask());
}

namespace {
// The enemy sight walk; `bothWays` lets a facing of 0 look either way.
bool Sight(float x, float y, int facing, int yDirection, int rangeX, int rangeY, int playerNum,
           bool bothWays, int& seenNum, float& seenX, float& seenY) {
    auto& units = Map::State().units;
    if (!units.Exists() || units.Count() == 0) return false;
    bool seen = false;
    Walk([&](Unit& u) {
        // Takes the newest unit that passes every test, not the nearest, so the reported enemy
        // need not be the closest one in view.
        if (u.health <= 0 || !Filter(playerNum, u) || u.IsInStealthMode()) return false;
        if (!OnScreen(u.x, u.y, 80.0f, 64.0f)) return false;
        const float dx = u.x - x;
        // Unless bothWays is set, a facing of 0 means right, because Sign(0) is 1: a unit at dx -5
        // is then refused and one at dx 5 goes on to the next test.
        if (!(bothWays && facing == 0) && Sign(dx) != Sign(static_cast<float>(facing)))
            return false;
        if (!(std::abs(dx) < static_cast<float>(rangeX))) return false;
        // The vertical range is measured to the aim height, but the position reported further down
        // is the unit's plain x and y.
        const float dy = MapUnitSearches::AimHeight(u) - y;
        if (!(std::abs(dy) < static_cast<float>(rangeY))) return false;
        if (yDirection != 0 && Sign(dy) != Sign(static_cast<float>(yDirection))) return false;
        if (Blocked(x, y + 8.0f, dx, dy, std::sqrt(dx * dx + dy * dy), SightMask())) return false;
        // The outputs are written only when a unit is seen. On false they keep what the caller had
        // in them, so read them only after a true result.
        seenNum = u.playerNum();
        seenX = u.x;
        seenY = u.y;
        seen = true;
        return true;
    });
    return seen;
}
}  // namespace

bool MapUnitSearches::CanSeeNPCEnemyUnit(float x, float y, int facing, int rangeX, int rangeY,
                                         int playerNum) {
    // Left uninitialised because Sight only writes them; their values are thrown away here.
    int n;
    float ex, ey;
    return Sight(x, y, facing, 0, rangeX, rangeY, playerNum, false, n, ex, ey);
}

// yDirection narrows the view to above (positive) or below (negative); 0 looks both ways. A unit
// whose aim height is level with y counts as above.
bool MapUnitSearches::CanSeeNPCEnemyUnit(float x, float y, int facing, int yDirection, int rangeX,
                                         int rangeY, int playerNum, int& seenEnemyNum,
                                         float& enemyX, float& enemyY) {
    return Sight(x, y, facing, yDirection, rangeX, rangeY, playerNum, false, seenEnemyNum, enemyX,
                 enemyY);
}

bool MapUnitSearches::CanSeeNPCEnemyUnit(float x, float y, int facing, int rangeX, int rangeY,
                                         int playerNum, int& seenEnemyNum, float& enemyX,
                                         float& enemyY) {
    return Sight(x, y, facing, 0, rangeX, rangeY, playerNum, false, seenEnemyNum, enemyX, enemyY);
}

bool MapUnitSearches::CanSeeNPCEnemyUnitWithPosition(float x, float y, int facing, int rangeX,
                                                     int rangeY, int playerNum, int& seenEnemyNum,
                                                     float& seenPositionX, float& seenPositionY) {
    // Differs from the overload before it only in passing true for bothWays, so a facing of 0 sees
    // to both sides.
    return Sight(x, y, facing, 0, rangeX, rangeY, playerNum, true, seenEnemyNum, seenPositionX,
                 seenPositionY);
}

namespace {
// Shared by the three visible-unit searches, which differ in the `take` test alone. Distance is
// straight-line here, not the sum of both axes, and `reach` shrinks to each unit found, so later
// ones must be closer.
template <class Take>
Unit* NearestVisible(int range, float x, float y, Take take) {
    auto& units = Map::State().units;
    if (!units.Exists() || units.Count() == 0) return nullptr;
    float reach = static_cast<float>(range);
    Unit* found = nullptr;
    Walk([&](Unit& u) {
        if (!take(u)) return false;
        const float dx = u.x - x, dy = u.y + 6.0f - y;
        // The two single-axis tests settle most far units before the circle is worked out.
        if (!(std::abs(dx) < reach && std::abs(dy) < reach && dx * dx + dy * dy < reach * reach))
            return false;
        const float dist = std::sqrt(dx * dx + dy * dy);
        // Only ground blocks here, so fragile things do not hide a unit as they do in
        // CanSeePosition. The ray runs 2 past the target point: for offsets 30 and 40 the distance
        // is 50 and the ray 52. A blocked unit leaves `reach` alone, so it cannot shut out a
        // visible one farther away.
        if (Blocked(x, y, dx, dy, dist + 2.0f, Map::State().groundLayer)) return false;
        found = &u;
        reach = dist;
        return false;
    });
    return found;
}
}  // namespace

// Finds bodies only: units of this player number with health below 1.
Unit* MapUnitSearches::GetNearestVisibleDeadUnit(int playerNum, int range, float x, float y) {
    return NearestVisible(range, x, y,
                          [&](Unit& u) { return u.health < 1 && u.playerNum() == playerNum; });
}

Unit* MapUnitSearches::GetNearestVisibleUnit(int playerNum, int range, float x, float y,
                                             bool includeDead) {
    return NearestVisible(range, x, y, [&](Unit& u) {
        return u.playerNum() == playerNum && (includeDead || u.health > 0);
    });
}

// Chooses by whom the player may damage, where GetNearestVisibleUnit asks for an equal player
// number. The two therefore treat playerNum differently: here it is the searcher's, there the
// number of the units wanted.
Unit* MapUnitSearches::GetNearestVisibleUnitDamagebleBy(int playerNum, int range, float x, float y,
                                                        bool includeDead) {
    return NearestVisible(range, x, y, [&](Unit& u) {
        return Filter(playerNum, u) && (includeDead || u.health > 0);
    });
}
