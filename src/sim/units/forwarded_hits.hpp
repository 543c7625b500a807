#pragma once
// What a peer checks before it applies a hit, a knock or a move of a unit that
// another peer tells it about. Every peer runs the whole world, so a receiver can
// test the sender's word against what it sees: the damage policy must name the
// sender as the hit's decider, the game mode must let the shooter's side hurt the
// victim's (`GameModeController::DoesPlayerNumDamage`), and the victim must be
// within the shooter's reach. A knock or a new position comes only from the
// unit's owner or from a peer that could have decided a hit on it there.
// docs/damage-policy.md gives the rules and the numbers.

#include <functional>
#include <string>

#include "engine/engine.hpp"
#include "net/ids.hpp"
#include "units/damage_type.hpp"

class NetworkObject;
class Unit;

class ForwardedHits {
  public:
    // The farthest from its shooter that a unit's shot lands: a screen's width
    // (the camera shows 454 world units across) and a cell to spare.
    static constexpr float kShotReach = 470.0f;
    // A bound on how fast a unit moves, for the time a call spent on its way.
    static constexpr float kFastestUnit = 400.0f;
    // The longest a call may be taken as late: the largest interpolation offset.
    static constexpr float kLatestCall = 0.75f;
    // How far from where this peer has it a knock's decider may set a unit.
    static constexpr float kLongestShove = 64.0f;

    // Inside a received hit (kind "hit" or "head shot") on `victim` naming
    // `shooter`: whether to apply it. A refusal is logged once per sender and kind.
    // Outside a remote call, or for this peer's own call: true.
    // A moment `at` that is not a number is refused.
    static bool TakeHit(Unit& victim, engine::Behaviour* shooter, const char* kind, double at);

    // In network play a decided hit on a unit other than a hero lands on every
    // peer, its decider too, at one moment on the clock of the unit's owner,
    // held with the hits on blocks (`MapController`); offline, and on a hero,
    // at once.
    static bool HeldToOneMoment(const Unit& victim);
    // A decided hit and when it lands on every peer: the moment, on the clock
    // of the unit's owner, and whether the call telling the others of it is to
    // run on arrival.
    struct Moment {
        double at = 0.0;
        bool onArrival = false;
    };
    // On the decider of such a hit dealt by `shooter`: holds `hit`, to be run
    // on `victim` at the moment, and answers it.
    static Moment HoldDecided(Unit& victim, engine::Behaviour* shooter,
                              std::function<void(Unit&)> hit);
    // The clock the moments of hits on `victim` are read on: its owner's (the
    // host's for the level's units), as this peer reads it; none when this
    // peer owns it or has no reading of the owner's clock yet (its own then).
    static PID ClockOf(const Unit& victim);
    // The moment told with a hit this peer lands at once (on a hero, or with
    // its knock's place): the decision delay from now on the clock of the
    // unit's owner.
    static double MomentFromNow(const Unit& victim);
    // Inside the taken call that brings one: holds `hit` to the moment `at`
    // its decider gave it (the next frame when that has passed); any other hit
    // runs now.
    static void LandForwarded(Unit& victim, double at, std::function<void(Unit&)> hit);
    // Inside a taken word of the death of `victim`, a unit other than a hero:
    // runs `die` now, or, while a hit on it waits here for its moment, holds
    // it to land after every hit held on it (with the last of them, behind
    // it). The death the word tells of came after those hits on its sender,
    // so a copy that died by the word first and then ran the hit lowered the
    // corpse's health below the sender's. One death waits on a unit at a
    // time; a second word is dropped.
    static void DieAfterHeldHits(Unit& victim, std::function<void(Unit&)> die);
    // Whether a hit or a death held here waits on `victim` for its moment.
    static bool WaitsOn(const Unit& victim);
    // Harm that every copy of `victim` would deal itself by its own count
    // (choking in quicksand, counted from the frame that copy sank on, which
    // is each peer's own): offline and on a hero, `damage` of `type` from
    // `sender` now; in network play on any other unit its owner's decision,
    // held as its decided hits are and landing at one moment on every peer.
    // The owner decides again on each frame it is asked while no hit waits
    // on the unit, as each frame of the count dealt it anew; the other
    // peers deal nothing of their own.
    static void OwnersHarm(Unit& victim, int damage, DamageType type, engine::Behaviour* sender);

    // Inside a received knock or move of `victim` (kind "knock" or "position"):
    // whether to apply it. A move to (x, y) must stay within the longest shove
    // unless it comes from the owner.
    static bool TakeKnock(Unit& victim);
    static bool TakeMove(Unit& victim, float x, float y);

    // How far the sender's units reach in a call from `from` that runs now: the
    // shot's reach and what the fastest unit covers while the call was on its way.
    static float Slack(const PID& from);
    // Whether the game mode lets `shooter` hurt `victim` (a soldier that catches
    // its friends' bullets counts as hurt by them).
    static bool MayHurt(Unit& shooter, Unit& victim);
    // Whether peer `from` owns a unit that it would decide a hit of on `victim`,
    // that may hurt it and that is within reach of it.
    static bool MayHaveDecidedAHitOn(Unit& victim, const PID& from);
    // Whether this peer tells the others that `victim` died: it owns the unit,
    // or owns a unit there that would decide a hit on it. Every peer runs the
    // same deaths, so the others need the word of one that could have caused it.
    static bool AnnouncesEndOf(Unit& victim);
    // Inside a received death of a unit that is no hero: whether to take it. Its
    // owner's word, or a peer's that could have decided a hit on it there.
    static bool TakeEnd(Unit& victim);
    // Whether a call from another peer saying that the object `n` at (x, y) died
    // may be taken: from its owner, or from a peer owning a unit within a shot's
    // reach of it (whose shot could have killed it there); refused and logged
    // otherwise.
    static bool TakeObjectEnd(const NetworkObject& n, float x, float y, const std::string& name);

  private:
    static bool FromOwnerOrDecider(Unit& victim, const char* kind, const char* what);
};
