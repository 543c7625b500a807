#pragma once
// A check that every peer sees the same world, for scripted network play: for
// each hero and each whole second of its owner's level, every peer hashes the
// state the owner sent for that moment (the first sync at or after it) and
// prints
//
//   world second N peer P at S hash H
//
// once it has that state, S being the state's time stamp in hexadecimal
// floating point. Sync states travel unreliably, so a peer can miss the first
// one of a moment and take the next; peers that print the same second, owner
// and stamp must print the same hash. After the given seconds of the level the
// game prints what it sent and received ("traffic seconds S calls-sent ...")
// and ends.

#include <cstdint>

class TestMarvadiAnim;
struct State;

namespace app {

class WorldCheck {
  public:
    static void Begin(float levelStart, float seconds);
    static void Track(TestMarvadiAnim& hero, float ownerLevelStart);
    // The hash of one state, the same for the state as its owner sent it and as
    // another peer read it off the wire.
    static std::uint64_t HashState(const State& state);
};

}  // namespace app
