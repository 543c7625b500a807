/*
 * Wraps the two net calls that unit_peers.hpp needs, so that header includes neither registry nor
 * connection layer itself.
 */
#include "unit_peers.hpp"

#include "net/connect.hpp"
#include "net/connection_layer.hpp"
#include "net/registry.hpp"

void RegisterDeterministic(engine::GameObject& go) {
    Registry::RegisterDeterminsiticGameObject(go);
}

void StartHandshake() {
    Connect::Layer()->InitiateHandshakeForConnection(PID::TargetOthers());
}
