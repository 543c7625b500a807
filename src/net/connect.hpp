#pragma once
// The session hub as the network object model sees it: the network clock, the
// interpolation time per peer, the session id, the active connection layer and
// what happens when the host changes or a peer leaves. Each engine (peer) has
// its own. Its state is the engine's; its scene object, which survives scene
// loads, is the first of every scene's fixed-order network objects.

#include <cstdint>
#include <map>

#include "engine/engine.hpp"
#include "net/ids.hpp"

class ConnectionLayer;

class Connect : public engine::Behaviour {
    KAVOX_COMPONENT(Connect, engine::Behaviour)

  public:
    // The hub's scene object, made (and kept across scenes) on first use.
    static engine::GameObject& HubObject();

    // This frame's network time: unscaled seconds since start-up.
    static float Timef();
    // The estimated current time of `peer` minus its interpolation delay; 0 for
    // this peer and for a peer whose clock has not been sampled yet.
    static double GetInterpTime(const PID& peer);
    // Set by the ping measurement (or the loopback): the peer's clock minus ours
    // and its interpolation offset, in seconds.
    static void SetPeerClock(const PID& peer, double clockDelta, double interpOffset);
    static void ForgetPeerClock(const PID& peer);
    static float SimulatedLatency() { return 0.0f; }

    static SID& SessionID();
    static void SetSessionID(std::uint8_t id);
    // A session id from 1 to 199, drawn from the engine's random generator.
    static void SetRandomSessionID();

    // The active layer, or null.
    static ConnectionLayer* Layer();
    static void SetLayer(ConnectionLayer* layer);
    static bool IsOffline();
    static bool IsHost();
    // The host as the layer knows it; PID::ServerID() when there is no layer.
    static PID HostID();

    // The host changed: the new server id, then the requests that waited for the
    // old host go to the new one.
    static void OnHostMigration(const PID& newHost);
    // A peer left: its instantiated objects go and the layer forgets it.
    static void DeregisterPlayer(const PID& peer);
    // The scene's fixed-order objects are registered: received calls run again.
    static void AllDeterminsiticObjectsHaveBeenRegistered();
    static bool AllDeterministicObjectsRegistered();
    // A scene's registry has woken: its fixed-order objects are not all there yet.
    static void SceneRegistrationBegins();
};
