/*
 * Joins several engines of one process into a network held in memory. A layer's SendData puts a
 * batch on the network's shared queue, and Deliver later hands it to the receiving peer's layer
 * with that peer's engine in scope. Join must come first, since a batch to an id not in the peer
 * map is dropped. The engines are kept as plain pointers, so each must outlive its place in the
 * network.
 */
#include "net/loopback_transport.hpp"

#include <algorithm>

#include "net/connect.hpp"
#include "net/network_service.hpp"

void LoopbackLayer::SendData(const PID& peer, std::vector<std::uint8_t> bytes, bool reliable) {
    if (!peer.present() || !net_.peers_.count(peer.AsByte())) return;
    // Cuts are tested on sending only: a batch queued before the cut is still handed over.
    if (net_.Cut(id_, peer.AsByte())) return;
    net_.queue_.push_back(LoopbackNetwork::Packet{id_, peer.AsByte(), std::move(bytes), reliable});
}

void LoopbackLayer::RemovePlayer(const PID& pid) {
    RemovePeer(pid);
    if (!pid.present() || pid.AsByte() == id_) return;
    // The pair is stored lower id first, so peers 5 and 2 give (2, 5) whichever side cuts, and one
    // entry blocks both directions.
    net_.cut_.insert(std::minmax(id_, pid.AsByte()));
}

bool LoopbackNetwork::Cut(std::uint8_t a, std::uint8_t b) const {
    return cut_.count(std::minmax(a, b)) != 0;
}

PID LoopbackLayer::HostID() const {
    return PID(net_.host_);
}

LoopbackNetwork::~LoopbackNetwork() {
    for (auto& [id, p] : peers_) {
        engine::Engine::Scope scope(*p.engine);
        Connect::SetLayer(nullptr);
    }
}

LoopbackLayer& LoopbackNetwork::Join(engine::Engine& engine, std::uint8_t id) {
    // Must run before the peer is inserted below, while an empty map still marks the first one.
    if (peers_.empty()) host_ = id;
    // A peer that joins again is reached again.
    std::erase_if(cut_, [&](const auto& link) { return link.first == id || link.second == id; });
    auto layer = std::make_unique<LoopbackLayer>(*this, id);
    LoopbackLayer& ref = *layer;
    peers_[id] = Peer{&engine, std::move(layer)};
    {
        engine::Engine::Scope scope(engine);
        if (!engine.FindService<NetworkService>())
            engine.AddService(std::make_unique<NetworkService>());
        PID::SetMyID(id);
        PID::SetServerID(PID(host_));
        Connect::SetSessionID(session_);
        Connect::SetLayer(&ref);
        ref.AddPeer(PID::MyID());
    }
    // Each pair is introduced from both sides, each under its own engine's scope.
    for (auto& [other, p] : peers_) {
        if (other == id) continue;
        {
            engine::Engine::Scope scope(engine);
            ref.AddPeer(PID(other));
            Connect::SetPeerClock(PID(other), 0.0, 0.0);
        }
        engine::Engine::Scope scope(*p.engine);
        p.layer->AddPeer(PID(id));
        Connect::SetPeerClock(PID(id), 0.0, 0.0);
    }
    return ref;
}

LoopbackLayer& LoopbackNetwork::Join(engine::Engine& engine) {
    std::uint8_t id = 0;
    if (peers_.empty()) {
        engine::Engine::Scope scope(engine);
        id = PID::Allocate().AsByte();
    } else {
        Peer& host = peers_.at(host_);
        engine::Engine::Scope scope(*host.engine);
        id = host.layer->AllocatePID().AsByte();
    }
    return Join(engine, id);
}

void LoopbackNetwork::Leave(std::uint8_t id) {
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    {
        engine::Engine::Scope scope(*it->second.engine);
        // Detached before the erase, which destroys the layer this engine would otherwise still
        // point to.
        Connect::SetLayer(nullptr);
    }
    peers_.erase(it);
    std::erase_if(queue_, [&](const Packet& p) { return p.to == id || p.from == id; });
    bool hostLeft = id == host_;
    // The map is ordered by id, so its first entry is the lowest: if 1 leaves 1, 2 and 5, then 2
    // hosts.
    if (hostLeft) host_ = peers_.empty() ? 0 : peers_.begin()->first;
    for (auto& [other, p] : peers_) {
        engine::Engine::Scope scope(*p.engine);
        Connect::DeregisterPlayer(PID(id));
        if (hostLeft) Connect::OnHostMigration(PID(host_));
    }
}

void LoopbackNetwork::Deliver() {
    std::deque<Packet> now;
    now.swap(queue_);
    // The oldest have waited longest: those that have waited the road go now,
    // and the rest go back to the queue's front, ahead of what is sent while
    // delivering.
    std::size_t arrived = 0;
    while (arrived < now.size() && now[arrived].waited >= roadDeliveries) ++arrived;
    std::deque<Packet> onTheRoad;
    for (std::size_t k = arrived; k < now.size(); ++k) {
        // With roadDeliveries at 2, a batch is held by two calls and handed over by the third.
        ++now[k].waited;
        onTheRoad.push_back(std::move(now[k]));
    }
    now.resize(arrived);
    for (Packet& p : now) {
        if (inspect) inspect(p);
        // Looked up after inspect, which may change the receiver, and for each batch, as a peer
        // may have left during this delivery.
        auto it = peers_.find(p.to);
        if (it == peers_.end()) continue;
        engine::Engine::Scope scope(*it->second.engine);
        it->second.layer->RecieveBytes(PID(p.from), p.bytes);
    }
    queue_.insert(queue_.begin(), std::make_move_iterator(onTheRoad.begin()),
                  std::make_move_iterator(onTheRoad.end()));
}

LoopbackLayer* LoopbackNetwork::Layer(std::uint8_t id) {
    // An unknown id gives null rather than a new entry.
    auto it = peers_.find(id);
    return it == peers_.end() ? nullptr : it->second.layer.get();
}
engine::Engine* LoopbackNetwork::EngineOf(std::uint8_t id) {
    auto it = peers_.find(id);
    return it == peers_.end() ? nullptr : it->second.engine;
}
