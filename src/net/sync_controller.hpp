#pragma once
// Property sync: twelve times a second at most (and at most once a frame) each
// peer snapshots every object it owns whose sync is on and sends all snapshots
// in one unreliable call to the other peers.
//
// A property takes part when its registration carries the marker "Syncronize"
// (blended between snapshots) or "Syncronize:step" (switched at the midpoint).

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/reflect/type_info.hpp"
#include "net/state.hpp"

class SyncController {
    KAVOX_TYPE(SyncController, void)

  public:
    static constexpr int SendRate = 12;
    static constexpr float SendInterval = 1.0f / SendRate;

    // Once a frame.
    static void Update();
    static std::vector<std::uint8_t> SerializeAllOwnedObjects();
    static void RecieveStatesRPC(std::vector<std::uint8_t> bytes);
    static std::vector<State> DeserializeAllProperties(const std::vector<std::uint8_t>& bytes);
    static void DispatchStates(std::vector<State>& states);
    static void GetSyncedPropertyInfos(const engine::TypeInfo& type,
                                       std::vector<const engine::PropertyInfo*>& propsOut,
                                       std::vector<bool>& propsToInterpolate);
    static void Reset();
    // Sees every state this peer sends and every state it takes from an owner
    // (the world-state check and traffic counts); one per engine.
    using StateObserver = std::function<void(const State& state, bool sent)>;
    static void SetStateObserver(StateObserver observer);

    // The batch this peer sent last goes to the others once more, reliably:
    // a peer that compares the owners' states of one moment (the hash log,
    // at every whole second) asks for the batch that stands for it, which a
    // lost datagram would otherwise keep from some peers for good. Asked while
    // the next batch is made (from the observer), it is the one before that.
    // Nothing goes when the batch was sent again already or none was sent.
    static void SendLastBatchAgain();
    static void RecieveStatesAgainRPC(std::vector<std::uint8_t> bytes);
    // Whether the states being taken now came as a batch sent again.
    static bool TakingStatesAgain();
};
