#pragma once
// A level's zero: the host's clock at its level's first frame. On the host the
// level's first frame tells every other peer its zero. Any other peer in
// network play that the host sends to a level it goes to itself holds its
// level's scene once it is built (its objects wait as
// they were loaded, nothing of the level steps, the level's first frame shows)
// until the host's zero has been told and this peer's estimate of the host's
// clock has reached it, so that its level's first frame runs with the host's
// frames. A peer whose load ended after the host's zero, or that hears none
// within kWait seconds (an old host, a lost word), starts at once and takes
// the host's level time from the join sync. One that heard none and began on
// its own takes the host's zero still when it comes (the host's load ended
// later than the wait): its level timer then reads the host's frames from
// it, as though it had begun there.
//
// The wait lives on the session hub, which outlives the scenes and runs while
// the level is held.

#include <optional>

#include "engine/engine.hpp"
#include "net/ids.hpp"

class HostsLevelZero : public engine::Behaviour {
    KAVOX_COMPONENT(HostsLevelZero, engine::Behaviour)

  public:
    static constexpr float kWait = 3.0f;

    // A scene's registry has woken: whatever the last scene waited for is over.
    static void SceneRegistrationBegins();
    // The host sends this peer to a level it goes to itself (a new session of
    // its own): the next level's scene waits for the host's zero. A peer that
    // joins a running level is not held.
    static void ExpectHostsZero();
    // A level's scene has been built (every object of it has woken).
    static void LevelSceneBuilt();
    // The scene's first frame (or, while it is held, this peer's first held
    // frame): the join syncs start over; the host tells its level zero.
    static void SceneFirstFrame();
    // Remote call, from the host only: its clock at its level's first frame.
    // Taken once a level, only while a level waits for it or runs on its own
    // after the wait; a clock that is not finite, below zero or further ahead
    // of this peer's estimate of the host's than a level's load could be is
    // refused.
    static void TellLevelZero(float hostClock);
    // Remote call, from the peer it names, to the host: a level held there
    // asks for the host's zero, which a host whose level runs tells it.
    static void AskLevelZero(PID asker);
    // A level's first frame has started its objects: the calls received since
    // its hold ended run from the next frame on.
    static void SceneStarts();
    // The host's level runs (its join sync said so): a held level that heard
    // no zero starts at once.
    static void HostsLevelRuns();
    // Whether this peer's level is held for the host's zero.
    static bool Waiting();
    // The host's zero, when this peer's level began at it or took it after
    // beginning on its own; none on the host, offline and on a peer that
    // started on its own and has heard none since.
    static std::optional<float> BeganAt();
    // This peer's level began on its own, the wait over, and has taken
    // neither the host's zero nor the host's level time since: what it
    // counts is its own.
    static bool RunsOnItsOwn();
    // The level timer took the host's level time (the join sync's): the
    // level no longer runs on its own.
    static void HostsLevelTimeTaken();
    // The host's zero, told to a level that began on its own, once: the level
    // timer moves onto the host's frames from it.
    static std::optional<float> TakeLateZero();
    // The time the headless pace is still to wait after this frame (see
    // TakeStepToHostsFrames), which its clock and the level timer will keep.
    static float StepToHostsFramesToCome();
    // The time the headless pace waits, once, so that this peer's frames fall
    // on the host's from its zero on (its clock keeps it as lost time).
    static float TakeStepToHostsFrames();

    void Update() override;
};
