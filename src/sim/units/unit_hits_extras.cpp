// The special area passes: whips, arrows, the units of hell, the living, the
// heroes, beheading, knock-overs, the exploding heart and the face hugger.

#include <algorithm>
#include <cmath>

#include "bosses/boss_parts.hpp"
#include "feedback/effect_feedback.hpp"
#include "heroes/exploding_heart_count_down.hpp"
#include "map/map.hpp"
#include "projectiles/arrow.hpp"
#include "units/unit.hpp"
#include "units/unit_hits.hpp"
#include "units/unit_hits_pass.hpp"

using namespace unit_hits;

namespace {

// Applies blows over an area to the units of the level, from plain knocks to whips, beheadings and
// marked hearts. A public call wraps its rules in two lambdas, `take` to filter and `hit` to
// strike, and hands them to `Pass`, which walks the registry, tests the box and calls `hit`
// straight after `take` accepts a unit. The hits then go through the single-hit calls, directly or
// by way of `HitOrHeadShot`, and these may shrink the registry during the walk. Results beyond hit
// or miss, such as the victim or the largest whip factor, leave through variables the lambdas
// capture by reference.
bool KnockPass(engine::Behaviour* sender, DamageType type, float xRange, float yRange, float x,
               float y, float xI, float yI, bool penetrates, bool livingUnits, bool onlyGroundUnits,
               bool onlyMooks) {
    auto take = [&](Unit& u, float) {
        // A player number of 0 or more belongs to a player, so the mook form passes over those
        // units and the walk goes on to older ones.
        if (onlyMooks && u.playerNum() >= 0) return false;
        if (u.invulnerable()) return false;
        if (livingUnits && u.health <= 0) return false;
        return !onlyGroundUnits || OnTheGround(u);
    };
    auto hit = [&](Unit& u, float) {
        // Zero damage with the knock forced on: the unit is thrown in the direction of `xI` (right
        // when it is 0), then flipped.
        MapUnitHits::KnockAndDamageUnit(sender, &u, 0, type, xI, yI, Dir(xI), true, x, y, false);
        u.BackSomersault(true);
    };
    return Pass(x, y, xRange, yRange, 3.0f, penetrates, Stop::FirstHit, take, hit);
}

// How far along the whip's reach the unit stands, 0 near the hand up to 1.25 at
// the tip.
float WhipFactor(float unitX, float x, float xRange, int whipDirection) {
    // The floor of 96 keeps the divisor above zero and makes a short whip score low: with `xRange`
    // 40, a unit 40 past `x` gets only (60 - 19.2) / 96 * 1.25 = 0.53.
    float m = std::max(xRange, 96.0f);
    // `x` is the middle of the box, so adding half the range measures from the edge on the hand's
    // side. `whipDirection` also multiplies the distance, so it has to be 1 or -1 for the scale to
    // hold.
    float h = whipDirection > 0 ? xRange / 2.0f : -xRange / 2.0f;
    // The first fifth of `m` counts as nothing. With `xRange` 96, `x` 100 and direction 1, a unit
    // at 148 is 96 from the hand's edge: 96 - 19.2 = 76.8, and 76.8 / 96 * 1.25 gives 1.0. A unit
    // at 100 gets 0.375.
    float reach = static_cast<float>(whipDirection) * (unitX - x + h) - 0.2f * m;
    return std::clamp(reach, 0.0f, m) / m * 1.25f;
}

}  // namespace

// Corpses are taken too, but under `Stop::FirstLiving` they do not end the walk, so a body lying
// in front does not shield a living unit. The reach factor sizes the pop and goes back to the
// caller; the damage dealt here does not depend on it.
bool MapUnitHits::WhipUnits(engine::Behaviour* sender, engine::Behaviour* avoidID, int playerNum,
                            int damage, DamageType type, float xRange, float yRange,
                            int whipDirection, float x, float y, float xI, float yI,
                            bool penetrates, bool knock, bool canGib, float& maxDamageM) {
    // Reset first, so a whip that hits nothing reports 0 and not the caller's old value.
    maxDamageM = 0.0f;
    auto take = [&](Unit& u, float) {
        // Units with health above `kHealthCap` are passed over as if invulnerable.
        if (!PlayerFilter(playerNum, u) || u.invulnerable() || u.health > kHealthCap) return false;
        return !IsThis(u, avoidID);
    };
    auto hit = [&](Unit& u, float) {
        float f = WhipFactor(u.x, x, xRange, whipDirection);
        maxDamageM = std::max(maxDamageM, f);
        // Without `canGib` a corpse takes 0 damage but still goes through the hit, so it can be
        // knocked about and raises the pop.
        int amount = (canGib || u.health > 0) ? GetModifiedDamage(damage, playerNum) : 0;
        // Read before the hit, which may move the unit or take it out of the registry; the pop
        // belongs where the whip struck.
        float unitX = u.x;
        KnockAndDamageUnit(sender, &u, amount, type, xI, yI, Dir(xI), knock, x, y, false);
        // With `m` at 96, the large pop starts about 73 units from the hand's edge (0.76 of `m`)
        // and the small one about 35 (0.36 of `m`).
        if (f > 0.7f)
            EffectFeedback::Get().ProjectileLargePop(unitX, y);
        else if (f > 0.2f)
            EffectFeedback::Get().ProjectilePop(unitX, y);
    };
    return Pass(x, y, xRange, yRange, 4.0f, penetrates, Stop::FirstLiving, take, hit);
}

bool MapUnitHits::HitUnitsWithArrow(engine::Behaviour* sender, Arrow* arrow, int playerNum,
                                    int damage, DamageType type, float xRange, float yRange,
                                    float x, float y, float xI, float yI, bool knock) {
    auto take = [&](Unit& u, float) {
        return PlayerFilter(playerNum, u) && !u.invulnerable() && u.health > 0 &&
               !IsThis(u, sender);
    };
    // Head shots are always allowed here. For a unit at y 0 with height 16, the lift of 3 makes
    // `dy` = 11 - y, so the head zone begins above y 27, and with `yRange` 10 the box ends at 37.
    auto hit = [&](Unit& u, float dy) {
        HitOrHeadShot(sender, u, dy, true, playerNum, damage, type, x, y, xI, yI, knock);
    };
    bool any = Pass(x, y, xRange, yRange, 3.0f, true, Stop::All, take, hit);
    // The arrow goes only after the whole walk, so it still exists while the units are being hit;
    // a null arrow just skips this.
    if (any && arrow != nullptr) engine::Destroy(arrow->gameObject());
    return any;
}

bool MapUnitHits::HitHellUnits(engine::Behaviour* sender, int playerNum, int damage,
                               DamageType type, float range, float x, float y, float xI, float yI,
                               bool penetrates, bool knock, bool ignoreDeadUnits,
                               bool onlyGroundUnits, bool canHeadshot) {
    auto take = [&](Unit& u, float) {
        if (!u.isHellEnemy || !PlayerFilter(playerNum, u)) return false;
        // When corpses are let in, one of them counts as the first hit and ends a walk that does
        // not penetrate.
        if (ignoreDeadUnits && u.health <= 0) return false;
        if (u.invulnerable() || IsThis(u, sender)) return false;
        return !onlyGroundUnits || OnTheGround(u);
    };
    auto hit = [&](Unit& u, float dy) {
        HitOrHeadShot(sender, u, dy, canHeadshot, playerNum, damage, type, x, y, xI, yI, knock);
    };
    return Pass(x, y, range, range, 3.0f, penetrates, Stop::FirstHit, take, hit);
}

bool MapUnitHits::HitLivingUnits(engine::Behaviour* sender, int playerNum, int damage,
                                 DamageType type, float range, float x, float y, float xI, float yI,
                                 bool penetrates, bool knock, bool canHeadshot,
                                 bool onlyGroundUnits) {
    return HitLivingUnits(sender, playerNum, damage, type, range, range, x, y, xI, yI, penetrates,
                          knock, canHeadshot, onlyGroundUnits);
}

bool MapUnitHits::HitLivingUnits(engine::Behaviour* sender, int playerNum, int damage,
                                 DamageType type, float xRange, float yRange, float x, float y,
                                 float xI, float yI, bool penetrates, bool knock, bool canHeadshot,
                                 bool onlyGroundUnits) {
    // The sender is left out by identity as well as by the player filter, so it cannot hit itself
    // even where the mode lets its side be hurt.
    auto take = [&](Unit& u, float) {
        if (!PlayerFilter(playerNum, u) || u.invulnerable() || u.health <= 0) return false;
        if (IsThis(u, sender)) return false;
        return !onlyGroundUnits || OnTheGround(u);
    };
    auto hit = [&](Unit& u, float dy) {
        HitOrHeadShot(sender, u, dy, canHeadshot, playerNum, damage, type, x, y, xI, yI, knock);
    };
    return Pass(x, y, xRange, yRange, 3.0f, penetrates, Stop::FirstHit, take, hit);
}

bool MapUnitHits::HitAllLivingUnits(engine::Behaviour* sender, int playerNum, int damage,
                                    DamageType type, float xRange, float yRange, float x, float y,
                                    float xI, float yI, bool penetrates, bool knock) {
    auto take = [&](Unit& u, float) {
        // Only the numbers are compared: units sharing `playerNum` are spared, and the sender is
        // not singled out, so it is hit like the rest if its number differs.
        return u.playerNum() != playerNum && !u.invulnerable() && u.health > 0;
    };
    auto hit = [&](Unit& u, float dy) {
        HitOrHeadShot(sender, u, dy, true, playerNum, damage, type, x, y, xI, yI, knock);
    };
    return Pass(x, y, xRange, yRange, 3.0f, penetrates, Stop::FirstHit, take, hit);
}

bool MapUnitHits::HitAllLivingUnits(engine::Behaviour* sender, int playerNum, int damage,
                                    DamageType type, float xRange, float yRange, float x, float y,
                                    float xI, float yI, bool penetrates, bool knock,
                                    std::vector<Unit*>& alreadyHit) {
    auto take = [&](Unit& u, float) {
        if (u.playerNum() == playerNum || u.invulnerable() || u.health <= 0) return false;
        if (Contains(alreadyHit, u)) return false;
        // Recording belongs in the last step of the filter: `Pass` hits the unit as soon as this
        // returns true, so the list gains only units that are hit. Without `penetrates`, a first
        // call hits the newest unit A, and a second call with the same list skips A and reaches B
        // behind it.
        alreadyHit.push_back(&u);
        return true;
    };
    auto hit = [&](Unit& u, float dy) {
        HitOrHeadShot(sender, u, dy, true, playerNum, damage, type, x, y, xI, yI, knock);
    };
    return Pass(x, y, xRange, yRange, 3.0f, penetrates, Stop::FirstHit, take, hit);
}

bool MapUnitHits::HitLivingHeroes(engine::Behaviour* sender, int playerNum, int damage,
                                  DamageType type, float xRange, float yRange, float x, float y,
                                  float xI, float yI, bool penetrates, bool knock, bool hitHeroes) {
    auto take = [&](Unit& u, float) {
        return PlayerFilter(playerNum, u) && !u.invulnerable() && u.health > 0 &&
               u.IsHero() == hitHeroes;
    };
    auto hit = [&](Unit& u, float) {
        // Passes `damage` on as given, without `GetModifiedDamage`.
        KnockAndDamageUnit(sender, &u, damage, type, xI, yI, Dir(xI), knock, x, y, false);
    };
    return Pass(x, y, xRange, yRange, 3.0f, penetrates, Stop::FirstHit, take, hit);
}

Unit* MapUnitHits::DecapitateUnits(engine::Behaviour* sender, int playerNum, int damage,
                                   DamageType type, float xRange, float yRange, float x, float y,
                                   float xI, float yI, bool knock) {
    Unit* victim = nullptr;
    auto take = [&](Unit& u, float) {
        // Units already without a head are filtered out, so they do not use up the single hit and
        // the walk goes on to the next one.
        return PlayerFilter(playerNum, u) && !u.invulnerable() && u.health > 0 &&
               !IsThis(u, sender) && !u.IsDecapitated();
    };
    auto hit = [&](Unit& u, float) {
        victim = &u;
        if (u.CanHeadShot())
            HeadShotUnit(sender, &u, GetModifiedDamage(damage, playerNum), type, xI, yI, Dir(xI),
                         knock, x, y);
        else
            KnockAndDamageUnit(sender, &u, 0, type, xI, yI, Dir(xI), true, x, y, false);
    };
    // `penetrates` is false with `Stop::FirstHit`, so `hit` runs at most once and `victim` stays
    // null when nobody was taken.
    Pass(x, y, xRange, yRange, 3.0f, false, Stop::FirstHit, take, hit);
    return victim;
}

bool MapUnitHits::KnockMooks(engine::Behaviour* sender, DamageType type, float xRange, float yRange,
                             float x, float y, float xI, float yI, bool penetrates,
                             bool livingUnits, bool onlyGroundUnits) {
    return KnockPass(sender, type, xRange, yRange, x, y, xI, yI, penetrates, livingUnits,
                     onlyGroundUnits, true);
}

bool MapUnitHits::KnockUnits(engine::Behaviour* sender, DamageType type, float xRange, float yRange,
                             float x, float y, float xI, float yI, bool penetrates,
                             bool livingUnits, bool onlyGroundUnits) {
    return KnockPass(sender, type, xRange, yRange, x, y, xI, yI, penetrates, livingUnits,
                     onlyGroundUnits, false);
}

bool MapUnitHits::FivePointPalmExplodingHeartTechnique(NetworkedUnit* sender, int playerNum,
                                                       int damage, float xRange, float yRange,
                                                       float x, float y, float xI, float yI,
                                                       bool penetrates, bool knock) {
    auto& units = Map::State().units;
    // An absent or empty registry ends the call here, before the search for boss parts below.
    if (!units.Exists() || units.Count() == 0) return false;
    // Other peers run the same hits but add no countdown, and neither does a call with a null
    // sender.
    bool mine = sender != nullptr && sender->IsMine();
    auto mark = [&](engine::GameObject& go) {
        if (mine) go.AddComponent<ExplodingHeartCountDown>().playerNum = playerNum;
    };
    auto take = [&](Unit& u, float) {
        // Both tests are needed: the mode's rules may allow harm between units with the same
        // number, which the first comparison rules out.
        return u.playerNum() != playerNum && PlayerFilter(playerNum, u) && !u.invulnerable() &&
               u.health > 0;
    };
    auto hit = [&](Unit& u, float) {
        // `mine` also decides whether the hit sends the unit's position and velocity over the
        // network, so only the striker's peer does so.
        KnockAndDamageUnit(sender, &u, GetModifiedDamage(damage, playerNum), DamageType::Crush, xI,
                           yI, Dir(xI), knock, x, y, mine);
        mark(u.gameObject());
    };
    bool any = Pass(x, y, xRange, yRange, 3.0f, penetrates, Stop::FirstHit, take, hit);
    if (any && !penetrates) return true;  // the first hit ended the walk
    // Reached when no unit was hit or when the strike penetrates. Any one of the three components
    // marks an object as a boss part; the first found ends the search and makes the result true,
    // even on a peer that adds no countdown.
    for (engine::GameObject* go :
         Map::Collision().OverlapSphere({x, y, 0.0f}, 4.0f, Map::State().groundLayer)) {
        if (go == nullptr) continue;
        if (go->GetComponent<DamageRelay>() == nullptr &&
            go->GetComponent<BossBlockPiece>() == nullptr &&
            go->GetComponent<BossBlockRocketBattery>() == nullptr)
            continue;
        mark(*go);
        return true;
    }
    return any;
}

bool MapUnitHits::InseminateUnits(AlienFaceHugger* inseminator, int playerNum, float xRange,
                                  float yRange, float x, float y, float xI, float yI) {
    bool result = false;
    auto take = [&](Unit& u, float) {
        // `CanInseminate` is asked in the filter so that an unsuitable unit does not end the walk.
        return PlayerFilter(playerNum, u) && !u.invulnerable() && u.health > 0 &&
               u.IsNotReplicantHero() && u.CanInseminate(xI, yI);
    };
    // The answer is the unit's own, not that of `Pass`: if the chosen unit refuses, the walk has
    // still ended and the call returns false.
    auto hit = [&](Unit& u, float) { result = u.Inseminate(inseminator, xI, yI); };
    Pass(x, y, xRange, yRange, 3.0f, false, Stop::FirstHit, take, hit);
    return result;
}
