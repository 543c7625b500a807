#include "net/connect.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/math/random.hpp"
#include "net/ack.hpp"
#include "net/connection_layer.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "net/sync_controller.hpp"

namespace {
struct PeerClock {
    double clockDelta = 0.0;
    double interpOffset = 0.0;
};
struct ConnectState {
    ConnectionLayer* layer = nullptr;
    SID session;
    std::map<std::uint8_t, PeerClock> clocks;
    engine::Ref<engine::GameObject> hub;
    bool allDeterministicObjectsRegistered = false;
};
engine::EngineLocal<ConnectState> state;
}  // namespace

KAVOX_REGISTER(Connect) {}

engine::GameObject& Connect::HubObject() {
    if (engine::GameObject* go = state->hub.get()) return *go;
    engine::GameObject* go = nullptr;
    if (Connect* c = engine::Engine::Current().FindObjectOfType<Connect>(true)) {
        go = &c->gameObject();
    } else {
        go = &engine::Engine::Current().CreateObject("Connect");
        go->AddComponent<Connect>();
    }
    if (!go->transform().parent()) engine::DontDestroyOnLoad(*go);
    state->hub = engine::Ref<engine::GameObject>(*go);
    return *go;
}

float Connect::Timef() {
    return static_cast<float>(engine::Engine::Current().time().unscaledTime);
}

double Connect::GetInterpTime(const PID& peer) {
    PID p = peer == PID::TargetServer() ? PID::ServerID() : peer;
    if (!p.present() || p == PID::MyID()) return 0.0;
    auto it = state->clocks.find(p.AsByte());
    if (it == state->clocks.end()) return 0.0;
    double offset = std::clamp(it->second.interpOffset + SyncController::SendInterval, 0.0, 0.75);
    return static_cast<double>(Timef()) + it->second.clockDelta - offset;
}

void Connect::SetPeerClock(const PID& peer, double clockDelta, double interpOffset) {
    state->clocks[peer.AsByte()] = PeerClock{clockDelta, interpOffset};
}
void Connect::ForgetPeerClock(const PID& peer) {
    state->clocks.erase(peer.AsByte());
}

SID& Connect::SessionID() {
    return state->session;
}
void Connect::SetSessionID(std::uint8_t id) {
    state->session.Set(id);
}
void Connect::SetRandomSessionID() {
    SetSessionID(static_cast<std::uint8_t>(engine::Random::Range(1, 200)));
}

ConnectionLayer* Connect::Layer() {
    return state->layer;
}
void Connect::SetLayer(ConnectionLayer* layer) {
    state->layer = layer;
}
bool Connect::IsOffline() {
    return !state->layer || state->layer->IsOffline();
}
bool Connect::IsHost() {
    return state->layer ? state->layer->IsHost() : true;
}
PID Connect::HostID() {
    return state->layer ? state->layer->HostID() : PID::ServerID();
}

void Connect::OnHostMigration(const PID& newHost) {
    PID::SetServerID(newHost);
    Ack::ResendServerRequests();
}

void Connect::DeregisterPlayer(const PID& peer) {
    InstantiationController::DeregisterPlayer(peer);
    ForgetPeerClock(peer);
    if (state->layer) state->layer->RemovePeer(peer);
}

void Connect::AllDeterminsiticObjectsHaveBeenRegistered() {
    state->allDeterministicObjectsRegistered = true;
    Networking::SetPauseStream(false);
}
bool Connect::AllDeterministicObjectsRegistered() {
    return state->allDeterministicObjectsRegistered;
}
void Connect::SceneRegistrationBegins() {
    state->allDeterministicObjectsRegistered = false;
}
