/*
 * Chooses the units a blow reaches and deals it to them, on this peer and across the network. The
 * area forms of HitUnits and HitDeadUnits give Pass two lambdas, one that takes or refuses a unit
 * and one that strikes it, while the segment form, HitClosestUnit and CheckForCorpse walk the
 * registry in Map::State() themselves from the last index down. KnockAndDamageUnit and
 * HeadShotUnit are where a blow is dealt: DamagePolicy weighs receiver against sender to say
 * whether this peer deals it and whether the others hear of it. For a unit that ForwardedHits
 * holds to one moment, the deciding peer hands knock and damage to a callback instead of dealing
 * them at once.
 */
#include "units/unit_hits.hpp"

#include <algorithm>
#include <cmath>

#include "map/map.hpp"
#include "net/networking.hpp"
#include "units/damage_policy.hpp"
#include "units/forwarded_hits.hpp"
#include "units/unit.hpp"
#include "units/unit_hits_pass.hpp"

using namespace unit_hits;

namespace {

// Whether the ground mask has anything on the first `part` of the way from
// `origin` along `to`.
bool GroundBetween(engine::Vector3 origin, engine::Vector3 to, float part) {
    // `to` is an offset from `origin`, not an end point. An offset of (30, 40, 0) is 50 long, so a
    // `part` of 0.8 gives the ray a reach of 40.
    float dist = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    // A zero offset has no direction to cast along, so it counts as clear.
    if (dist <= 0.0f) return false;
    return Map::Collision().Raycast(origin, to, part * dist, Map::State().groundLayer).has_value();
}

}  // namespace

// The damage comes back unchanged and the second argument, where callers pass the player number,
// has no effect. A change here would reach the hit-list pass and the segment form, but not
// HitClosestUnit, HitDeadUnits or the forms without a player number, which hand their damage
// straight on.
int MapUnitHits::GetModifiedDamage(int damage, int) {
    return damage;
}

// True when this peer decides the hit, must tell the others and the unit is held to one moment. A
// hit that sends position and velocity is ruled out first, because that message reports where the
// knock left the unit and so needs the knock done at once.
bool MapUnitHits::HitWaitsForItsMoment(engine::Behaviour* sender, const Unit& unit,
                                       bool sendPosAndVelocity) {
    if (sendPosAndVelocity || !ForwardedHits::HeldToOneMoment(unit)) return false;
    const PolicyType r = DamagePolicy::GetPolicyType(&unit),
                     s = DamagePolicy::GetPolicyType(sender);
    // The receiver's type goes first and the sender's second in both policy calls.
    return DamagePolicy::AcceptDamage(r, s) && DamagePolicy::NetworkDamage(r, s);
}

// Order matters here: the knock, then the position message, then word of the damage, then the
// damage itself. A damage of 0 takes the same road, which is how the passes throw a corpse without
// hurting it. A null unit is ignored.
void MapUnitHits::KnockAndDamageUnit(engine::Behaviour* sender, Unit* unit, int damage,
                                     DamageType type, float xI, float yI, int direction, bool knock,
                                     float hitX, float hitY, bool sendPosAndVelocity) {
    if (unit == nullptr) return;
    PolicyType senderType = DamagePolicy::GetPolicyType(sender);
    // A NaN speed would otherwise go on into Knock, into Damage and into the messages to the other
    // peers.
    if (std::isnan(xI)) xI = 0.0f;
    if (std::isnan(yI)) yI = 0.0f;
    PolicyType recieverType = DamagePolicy::GetPolicyType(unit);
    bool accepted = DamagePolicy::AcceptDamage(recieverType, senderType);
    // Being networked implies being accepted, so a peer that refuses the damage sends nothing from
    // here on.
    bool networked = accepted && DamagePolicy::NetworkDamage(recieverType, senderType);
    // A hit every peer lands at one moment (ForwardedHits) takes its knock
    // with it, so that the two stay one blow: the decider holds both, and the
    // others take the knock from its word at that moment rather than from
    // their own copy of the blow (which reaches the unit when their pass
    // does, frames before the word's moment).
    const bool held = HitWaitsForItsMoment(sender, *unit, sendPosAndVelocity);
    const bool knockComesWithTheWord =
        !accepted && !sendPosAndVelocity && ForwardedHits::HeldToOneMoment(*unit);
    // The knock stands outside the accept test: a peer that refuses the damage still knocks its
    // own copy, unless the unit is held to one moment. With sendPosAndVelocity set, both flags are
    // false, so the position sent next already has the knock in it.
    if (knock && !held && !knockComesWithTheWord) unit->Knock(type, xI, yI, false);
    // Only the hit's decider tells the others where the knock left the unit.
    if (sendPosAndVelocity && networked)
        Networking::RPC(PID::TargetOthers(), RpcSignature(*unit, "SetPositionAndVelocity"), false,
                        unit->x, unit->y, unit->xI, unit->yI);
    // A refusing peer is done here, having at most knocked its copy.
    if (!accepted) return;
    // Told with the moment the hit lands on the unit's owner's clock, and
    // whether the others knock the unit then (only a held hit brings its
    // knock: one dealt at once left every peer to knock its own copy).
    auto tell = [&](ForwardedHits::Moment m) {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*unit, "Damage"), m.onArrival, damage,
                        type, xI, yI, direction, static_cast<engine::Object*>(sender), hitX, hitY,
                        m.at, knock && held);
    };
    // The others hear of the hit before the death it deals here: told first
    // that the unit died, a copy died where this peer's corpse already stood
    // after the hit's throw, then ran the hit and was thrown again from there
    // (higher, farther, its health lowered twice). A unit other than a hero
    // dies on every peer of the hit itself: run first, the hit kills the copy
    // with this peer's throw, and the word of the death finds it dead. A
    // hero's copies die by its owner's word alone, which brings the throw.
    if (held) {
        // The moment HoldDecided returns goes out in the message, so both sides work from the same
        // one. The callback outlives this call, so it copies the blow's values, keeps the sender
        // as an engine::Ref that is read when the blow lands, and strikes the unit it is handed.
        tell(ForwardedHits::HoldDecided(
            *unit, sender, [=, by = engine::Ref<engine::Behaviour>(sender)](Unit& u) {
                if (knock) u.Knock(type, xI, yI, false);
                u.Damage(damage, type, xI, yI, direction, by.get(), hitX, hitY);
            }));
        // The callback deals both knock and damage; going on from here would strike the unit
        // twice.
        return;
    }
    if (networked) tell({ForwardedHits::MomentFromNow(*unit), false});
    unit->Damage(damage, type, xI, yI, direction, sender, hitX, hitY);
}

// Unlike KnockAndDamageUnit, this tests acceptance before the knock, so a peer that refuses the
// shot leaves its copy alone and learns of the knock from the decider's message.
void MapUnitHits::HeadShotUnit(engine::Behaviour* sender, Unit* unit, int damage, DamageType type,
                               float xI, float yI, int direction, bool knock, float xHit,
                               float yHit) {
    PolicyType senderType = DamagePolicy::GetPolicyType(sender);
    if (unit == nullptr) return;
    PolicyType recieverType = DamagePolicy::GetPolicyType(unit);
    if (!DamagePolicy::AcceptDamage(recieverType, senderType)) return;
    bool networked = DamagePolicy::NetworkDamage(recieverType, senderType);
    // Held as a hit is (above), the knock with it: the word of the shot brings
    // the knock to the others at its moment. A shot dealt at once knocks here
    // now and tells the others of the knock on its own.
    const bool held = networked && ForwardedHits::HeldToOneMoment(*unit);
    if (knock && !held) {
        unit->Knock(type, xI, yI, false);
        if (networked)
            Networking::RPC(PID::TargetOthers(), RpcSignature(*unit, "Knock"), false, type, xI, yI,
                            false);
    }
    // Told with the moment the hit lands on the unit's owner's clock, and
    // whether the others knock the unit then.
    auto tell = [&](ForwardedHits::Moment m) {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*unit, "HeadShot"), m.onArrival, damage,
                        type, xI, yI, direction, xHit, yHit, static_cast<engine::Object*>(sender),
                        m.at, knock && held);
    };
    // Told before the death it may deal.
    if (held) {
        tell(ForwardedHits::HoldDecided(
            *unit, sender, [=, by = engine::Ref<engine::Behaviour>(sender)](Unit& u) {
                if (knock) u.Knock(type, xI, yI, false);
                // HeadShot takes the hit point before the sender, while Damage takes the sender
                // before the hit point.
                u.HeadShot(damage, type, xI, yI, direction, xHit, yHit, by.get());
            }));
        return;
    }
    if (networked) tell({ForwardedHits::MomentFromNow(*unit), false});
    unit->HeadShot(damage, type, xI, yI, direction, xHit, yHit, sender);
}

// The fullest of the area forms, to which the next two forward. hitUnits may be null; otherwise
// taken units are added to what it already holds, and it is not consulted, so a later call can
// take the same unit again. bloodColor keeps the caller's value when nothing is hit.
bool MapUnitHits::HitUnits(engine::Behaviour* sender, engine::Behaviour* avoidID, int playerNum,
                           int damage, DamageType type, float xRange, float yRange, float x,
                           float y, float xI, float yI, bool penetrates, bool knock, bool canGib,
                           bool canHeadShot, BloodColor& bloodColor, std::vector<Unit*>* hitUnits,
                           bool onlyDamageInRadius) {
    auto take = [&](Unit& u, float dy) {
        if (!(PlayerFilter(playerNum, u) || FriendlyCatch(u))) return false;
        if (u.invulnerable() || u.health > kHealthCap) return false;
        // Narrows the box to a circle, in which yRange plays no part. With xRange 10 and a unit 6
        // wide the limit is 16, so a unit 12 across and 12 up, about 17 away, is refused.
        if (onlyDamageInRadius && std::sqrt((u.x - x) * (u.x - x) + dy * dy) > u.width + xRange)
            return false;
        // The unit to avoid can still be struck if it catches friendly bullets.
        if (avoidID != nullptr && static_cast<engine::Behaviour*>(&u) == avoidID &&
            !u.CatchFriendlyBullets())
            return false;
        // Added after the last refusal, so no unit that was turned down gets into the list.
        if (hitUnits != nullptr) hitUnits->push_back(&u);
        return true;
    };
    auto hit = [&](Unit& u, float dy) {
        // Without canGib a corpse gets 0 damage but keeps its knock, and it skips the headshot
        // path.
        if (!canGib && u.health <= 0)
            KnockAndDamageUnit(sender, &u, 0, type, xI, yI, Dir(xI), knock, x, y, false);
        else
            HitOrHeadShot(sender, u, dy, canHeadShot, playerNum, damage, type, x, y, xI, yI, knock);
        // Each hit overwrites the colour, so the caller is left with that of the last unit struck.
        bloodColor = u.bloodColor;
    };
    return Pass(x, y, xRange, yRange, 4.0f, penetrates, Stop::FirstLiving, take, hit);
}

bool MapUnitHits::HitUnits(engine::Behaviour* sender, engine::Behaviour* avoidID, int playerNum,
                           int damage, DamageType type, float xRange, float yRange, float x,
                           float y, float xI, float yI, bool penetrates, bool knock, bool canGib,
                           bool canHeadShot) {
    // The fuller form needs somewhere to write the colour; this caller has no use for it.
    BloodColor discarded = BloodColor::None;
    return HitUnits(sender, avoidID, playerNum, damage, type, xRange, yRange, x, y, xI, yI,
                    penetrates, knock, canGib, canHeadShot, discarded, nullptr, false);
}

// One range serves both axes, and headshots are allowed.
bool MapUnitHits::HitUnits(engine::Behaviour* sender, engine::Behaviour* avoidID, int playerNum,
                           int damage, DamageType type, float range, float x, float y, float xI,
                           float yI, bool penetrates, bool knock, bool canGib) {
    return HitUnits(sender, avoidID, playerNum, damage, type, range, range, x, y, xI, yI,
                    penetrates, knock, canGib, true);
}

namespace {

// The hit-list pass: each unit once across the calls that share `list`, which
// takes every unit as it is hit.
template <class List>
bool HitListPass(engine::Behaviour* sender, int playerNum, int damage, int corpseDamage,
                 DamageType type, float xRange, float yRange, float x, float y, float xI, float yI,
                 bool penetrates, bool knock, bool canGib, List& list, bool ignoreDeadUnits,
                 bool canHeadshot) {
    // The list is both a filter and a record. A unit is entered when it is taken, before the blow,
    // so a caller that keeps the list from one call to the next strikes it once at most.
    // PlayerFilter is the sole way in here; FriendlyCatch does not admit a unit as it does in the
    // first form.
    auto take = [&](Unit& u, float) {
        if (!PlayerFilter(playerNum, u) || u.invulnerable() || u.health > kHealthCap) return false;
        if (ignoreDeadUnits && u.health < 1) return false;
        if (Contains(list, u)) return false;
        list.push_back(&u);
        return true;
    };
    auto hit = [&](Unit& u, float dy) {
        int d = Dir(xI);
        // A headshot needs a living target, so it deals `damage` and corpseDamage does not come
        // into it.
        if (canHeadshot && u.health > 0 && InHeadZone(u, dy) && u.CanHeadShot()) {
            MapUnitHits::HeadShotUnit(sender, &u, MapUnitHits::GetModifiedDamage(damage, playerNum),
                                      type, xI, yI, d, knock, x, y);
            return;
        }
        // With damage 10 and corpseDamage 3, a living unit takes 10 whatever canGib says, a corpse
        // takes 3 with canGib, and a corpse without it takes 0 and is merely knocked.
        int amount = (canGib || u.health > 0) ? MapUnitHits::GetModifiedDamage(
                                                    u.health < 1 ? corpseDamage : damage, playerNum)
                                              : 0;
        MapUnitHits::KnockAndDamageUnit(sender, &u, amount, type, xI, yI, d, knock, x, y, false);
    };
    return Pass(x, y, xRange, yRange, 3.0f, penetrates, Stop::FirstLiving, take, hit);
}

}  // namespace

bool MapUnitHits::HitUnits(engine::Behaviour* sender, int playerNum, int damage, int corpseDamage,
                           DamageType type, float xRange, float yRange, float x, float y, float xI,
                           float yI, bool penetrates, bool knock, bool canGib,
                           std::vector<Unit*>& alreadyHit, bool ignoreDeadUnits, bool canHeadshot) {
    return HitListPass(sender, playerNum, damage, corpseDamage, type, xRange, yRange, x, y, xI, yI,
                       penetrates, knock, canGib, alreadyHit, ignoreDeadUnits, canHeadshot);
}

// `damage` is passed twice, so corpses take as much as the living.
bool MapUnitHits::HitUnits(engine::Behaviour* sender, int playerNum, int damage, DamageType type,
                           float range, float x, float y, float xI, float yI, bool penetrates,
                           bool knock, bool canGib, std::vector<Unit*>& alreadyHit,
                           bool ignoreDeadUnits, bool canHeadshot) {
    return HitListPass(sender, playerNum, damage, damage, type, range, range, x, y, xI, yI,
                       penetrates, knock, canGib, alreadyHit, ignoreDeadUnits, canHeadshot);
}

// Corpses are not skipped in this form; its last flag is canHeadshot, not ignoreDeadUnits.
bool MapUnitHits::HitUnits(engine::Behaviour* sender, int playerNum, int damage, int corpseDamage,
                           DamageType type, float range, float x, float y, float xI, float yI,
                           bool penetrates, bool knock, bool canGib, std::vector<Unit*>& alreadyHit,
                           bool canHeadshot) {
    return HitListPass(sender, playerNum, damage, corpseDamage, type, range, range, x, y, xI, yI,
                       penetrates, knock, canGib, alreadyHit, false, canHeadshot);
}

// The list holds KavoxObject pointers, so a caller can record units in it beside other objects it
// has struck. Corpses are not skipped.
bool MapUnitHits::HitUnits(engine::Behaviour* sender, int playerNum, int damage, int corpseDamage,
                           DamageType type, float xRange, float yRange, float x, float y, float xI,
                           float yI, bool penetrates, bool knock, bool canGib,
                           std::vector<KavoxObject*>& alreadyHitObjects, bool canHeadshot) {
    return HitListPass(sender, playerNum, damage, corpseDamage, type, xRange, yRange, x, y, xI, yI,
                       penetrates, knock, canGib, alreadyHitObjects, false, canHeadshot);
}

// No player number is asked for, so units of every side can be struck, corpses included and at
// full damage. The sender is left out by identity.
bool MapUnitHits::HitUnits(engine::Behaviour* sender, int damage, DamageType type, float xRange,
                           float yRange, float x, float y, float xI, float yI, bool penetrates,
                           bool knock) {
    auto take = [&](Unit& u, float) {
        return !u.invulnerable() && static_cast<engine::Behaviour*>(&u) != sender &&
               u.health <= kHealthCap;
    };
    auto hit = [&](Unit& u, float) {
        KnockAndDamageUnit(sender, &u, damage, type, xI, yI, Dir(xI), knock, x, y, false);
    };
    return Pass(x, y, xRange, yRange, 3.0f, penetrates, Stop::LivingThreshold, take, hit);
}

bool MapUnitHits::HitUnits(engine::Behaviour* sender, int damage, DamageType type, float xRange,
                           float yRange, float x, float y, float xI, float yI, bool penetrates,
                           bool knock, BloodColor& bloodColor) {
    auto take = [&](Unit& u, float) { return !u.invulnerable() && u.health <= kHealthCap; };
    auto hit = [&](Unit& u, float) {
        KnockAndDamageUnit(sender, &u, damage, type, xI, yI, Dir(xI), knock, x, y, false);
        // Left as the caller set it when nothing is hit; otherwise the last unit struck decides.
        bloodColor = u.bloodColor;
    };
    return Pass(x, y, xRange, yRange, 3.0f, penetrates, Stop::LivingThreshold, take, hit);
}

bool MapUnitHits::HitUnits(engine::Behaviour* sender, int damage, DamageType type, float range,
                           float x, float y, float xI, float yI, bool penetrates, bool knock) {
    return HitUnits(sender, damage, type, range, range, x, y, xI, yI, penetrates, knock);
}

bool MapUnitHits::HitUnits(engine::Behaviour* sender, int damage, DamageType type, float range,
                           float x, float y, float xI, float yI, bool penetrates, bool knock,
                           BloodColor& bloodColor) {
    return HitUnits(sender, damage, type, range, range, x, y, xI, yI, penetrates, knock,
                    bloodColor);
}

// Strikes the units whose position lies nearer than `width` to the segment from startPos to
// endPos, ignoring z. It does not stop at the first one, and corpses are struck too. The second
// argument has no effect.
bool MapUnitHits::HitUnits(engine::Behaviour* sender, engine::Behaviour*, int playerNum, int damage,
                           DamageType type, engine::Vector3 startPos, engine::Vector3 endPos,
                           float width) {
    auto& units = Map::State().units;
    // Whether anything was hit (the answer used to be false whatever the line met).
    bool any = false;
    for (std::size_t i = units.Count(); i-- > 0;) {
        // Guards against a hit that shrinks the registry during the walk. If the blow at index 4
        // leaves three units, index 3 is skipped and the walk goes on at 2.
        if (i >= units.Count()) continue;
        Unit* u = units[i].get();
        if (u == nullptr) continue;
        if (!(PlayerFilter(playerNum, *u) || FriendlyCatch(*u)) || u->invulnerable()) continue;
        float dist = LineToPointDistance2D({startPos.x, startPos.y}, {endPos.x, endPos.y},
                                           {u->x, u->y}, true);
        // The comparison is strict, so a width of 0 hits nothing.
        if (!(dist < width)) continue;
        // The blow does not depend on the line's direction: speed (0, 100), direction 1, a knock
        // every time, and a hit point 2 under the unit's own position.
        KnockAndDamageUnit(sender, u, GetModifiedDamage(damage, playerNum), type, 0.0f, 100.0f, 1,
                           true, u->x, u->y - 2.0f, false);
        any = true;
    }
    return any;
}

// Takes corpses of any side and deals them the full damage. Since no living unit is taken, the
// pass stops by FirstHit; a rule that waits for a living one would have nothing to go by.
bool MapUnitHits::HitDeadUnits(engine::Behaviour* sender, int damage, DamageType type, float range,
                               float x, float y, float xI, float yI, bool penetrates, bool knock) {
    auto take = [&](Unit& u, float) { return u.health <= 0 && !u.invulnerable(); };
    auto hit = [&](Unit& u, float) {
        KnockAndDamageUnit(sender, &u, damage, type, xI, yI, Dir(xI), knock, x, y, false);
    };
    return Pass(x, y, range, range, 3.0f, penetrates, Stop::FirstHit, take, hit);
}

// Strikes one unit at most: the nearest living one if the ground leaves it in view, else a corpse
// when hitDead allows. The two unnamed flags have no effect. The returned unit is the one chosen;
// the damage policy may still have refused the damage.
Unit* MapUnitHits::HitClosestUnit(engine::Behaviour* sender, int playerNum, int damage,
                                  DamageType type, float xRange, float yRange, float x, float y,
                                  float xI, float yI, bool knock, bool canGib, bool, bool,
                                  bool hitDead) {
    auto& units = Map::State().units;
    if (!units.Exists()) return nullptr;
    // Besides lying in the box, a unit must be nearer than the larger range, measured as across
    // plus up. With ranges 20 and 10, a unit 12 across and 9 up is in the box but scores 21 and is
    // refused.
    float L = std::max(xRange, yRange), D = L;
    Unit *living = nullptr, *dead = nullptr;
    // Nothing is struck during this walk, so the index needs no second check as it does in the
    // segment form.
    for (std::size_t i = units.Count(); i-- > 0;) {
        Unit* u = units[i].get();
        if (u == nullptr || u->invulnerable() || u->health > kHealthCap) continue;
        if (!PlayerFilter(playerNum, *u)) continue;
        // Measured to the unit's middle raised by 3: a unit at y 100 with height 16 is aimed at
        // 111.
        float dy = u->y + u->height / 2.0f + 3.0f - y;
        if (!(std::abs(u->x - x) - xRange < u->width && std::abs(dy) - yRange < u->height))
            continue;
        float m = std::abs(u->x - x) + std::abs(dy);
        if (!(m < L)) continue;
        if (u->health <= 0) {
            // A corpse is considered until the walk meets a living unit. One noted before that
            // stays as the fallback, and its distance goes into D rather than L, so a near corpse
            // cannot shut out a living unit farther off.
            if (hitDead && living == nullptr && m < D) {
                D = m;
                dead = u;
            }
        } else {
            living = u;
            L = m;
        }
    }
    engine::Vector3 origin{x, y + 5.0f, 0.0f};
    auto clear = [&](Unit* u) {
        engine::Vector3 p = u->transform().position();
        // Looking just four fifths of the way keeps ground close to the unit, such as what it
        // stands on, from hiding it.
        return !GroundBetween(origin, {p.x - origin.x, p.y - origin.y, p.z - origin.z}, 0.8f);
    };
    // The ray is cast for the chosen unit alone. If ground hides it, the next nearest living unit
    // is not tried and the corpse gets its turn.
    if (living != nullptr && clear(living)) {
        KnockAndDamageUnit(sender, living, damage, type, xI, yI, Dir(xI), knock, x, y, false);
        return living;
    }
    if (dead != nullptr && clear(dead)) {
        KnockAndDamageUnit(sender, dead, canGib ? damage : 0, type, xI, yI, Dir(xI), knock, x, y,
                           false);
        return dead;
    }
    return nullptr;
}

// Finds the corpse nearest across, by x alone, that the ground does not hide. corpseX is written
// just when a corpse is found, so it keeps the caller's value on a null return.
Unit* MapUnitHits::CheckForCorpse(float x, float y, float xRange, float yRange, float& corpseX) {
    auto& units = Map::State().units;
    if (!units.Exists() || units.Count() == 0) return nullptr;
    float best = xRange;
    Unit* found = nullptr;
    engine::Vector3 origin{x, y + 6.0f, 0.0f};
    for (std::size_t i = units.Count(); i-- > 0;) {
        Unit* u = units[i].get();
        if (u == nullptr || u->health > 0 || u->invulnerable()) continue;
        // Height is a plain limit on the raised middle; unlike in HitClosestUnit, neither the
        // unit's height nor its width widens the reach.
        if (!(std::abs(u->y + u->height / 2.0f + 3.0f - y) < yRange)) continue;
        float across = std::abs(u->x - x);
        if (!(across < best)) continue;
        engine::Vector3 v{u->x - origin.x, u->y - origin.y, 0.0f};
        // A corpse within 8 on both axes is accepted without a ray. That also keeps the ray below
        // from getting a negative reach: any other corpse is at least 8 away, which leaves 2 or
        // more after the 6 is taken off.
        bool nearby = std::abs(v.x) < 8.0f && std::abs(v.y) < 8.0f;
        if (!nearby) {
            float length = std::sqrt(v.x * v.x + v.y * v.y);
            auto hit = Map::Collision().Raycast(origin, v, length - 6.0f, Map::State().groundLayer);
            // Visibility is tested inside the walk, so a hidden corpse does not lower `best` and a
            // farther one in view can still be found.
            if (hit) continue;
        }
        found = u;
        corpseX = u->x;
        best = across;
    }
    return found;
}

// Distance from c to the line through a and b, or to the stretch between them with isSegment. For
// a (0, 0) and b (10, 0), the point (5, 4) gives 40 / 10 = 4, while (13, 4) lies past b and gives
// 5 as a segment but 4 as a line.
float MapUnitHits::LineToPointDistance2D(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c,
                                         bool isSegment) {
    float ab = Map::Distance(a, b);
    // With both ends on one point there is no line, and dividing by its length would fail.
    if (ab <= 0.0f) return Map::Distance(a, c);
    float dist = Map::CrossProduct(a, b, c) / ab;
    if (isSegment) {
        // A positive product means c lies beyond b, so the end point is nearest; the next test
        // does the same for a with the ends swapped.
        if (Map::DotProduct(a, b, c) > 0.0f) return Map::Distance(b, c);
        if (Map::DotProduct(b, a, c) > 0.0f) return Map::Distance(a, c);
    }
    // The quotient's sign tells the side of the line, which callers comparing against a width must
    // not see.
    return std::abs(dist);
}
