#pragma once
// A check that every peer sees the same world, for scripted network play: for
// each player's hero and each whole second of its owner's level, every peer
// hashes the state the owner sent for that moment (the first sync at or after
// it) and prints
//
//   world second N peer P at S hash H
//
// once it has that state, S being the state's time stamp in hexadecimal
// floating point. Sync states travel unreliably, so a peer can miss the first
// one of a moment and take the next; peers that print the same second, owner
// and stamp must print the same hash. After the given seconds of the level the
// game prints what it sent and received ("traffic seconds S calls-sent ...")
// and ends.
//
// Each peer tells the others when its level began with a small networked
// "World clock" object; a hero is checked from its first whole second on (a
// hero that came back after a death goes on from the second it came back in).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

class TestMarvadiAnim;
struct State;
namespace engine {
class Engine;
}

namespace app {

class WorldCheck {
  public:
    // The world clock's template, made for each other by every peer (the same
    // on every peer: after the heroes' templates).
    static void Register(engine::Engine& engine);
    // This peer's level began at `levelStart`; the check runs `seconds` of it.
    static void Begin(float levelStart, float seconds);
    static void Track(TestMarvadiAnim& hero, float ownerLevelStart);
    // The hash of one state, the same for the state as its owner sent it and as
    // another peer read it off the wire.
    static std::uint64_t HashState(const State& state);

    // This peer's clock when its level timer stood at zero, told to every peer
    // (and to a later joiner) by a small networked object of this level; and
    // what a peer told, here or elsewhere (none until it has). The world hash
    // of network play reads each owner's states at the owner's own seconds.
    static void AnnounceLevelZero(float clockAtZero);
    static std::optional<float> LevelZeroOf(std::uint8_t peer);
    // Every peer's zero told so far, by peer.
    static std::map<std::uint8_t, float> LevelZeros();

    // Every state this peer sends or takes from an owner, to each watcher (the
    // world check and the hash log watch them side by side).
    using StateWatcher = std::function<void(const State& state, bool sent)>;
    static void WatchStates(const void* who, StateWatcher watcher);
    static void StopWatchingStates(const void* who);
};

}  // namespace app
