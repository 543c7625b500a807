#include "unit_peers.hpp"

#include "net/registry.hpp"
#include "session/connect.hpp"
#include "session/connection_layer.hpp"

void RegisterDeterministic(engine::GameObject& go) {
    Registry::RegisterDeterminsiticGameObject(go);
}

void StartHandshake() {
    Connect::Layer()->InitiateHandshakeForConnection(PID::TargetOthers());
}
