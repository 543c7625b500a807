#pragma once
// Peers of one process talking through memory: every batch sent is queued and
// handed over, in the order it was sent, when Deliver runs. Tests step all peers
// one frame, then deliver, so runs are the same every time.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "net/connection_layer.hpp"

class LoopbackNetwork;

class LoopbackLayer : public ConnectionLayer {
  public:
    LoopbackLayer(LoopbackNetwork& net, std::uint8_t id) : net_(net), id_(id) { SetOffline(false); }
    void SendData(const PID& peer, std::vector<std::uint8_t> bytes, bool reliable) override;
    PID HostID() const override;
    std::uint8_t Id() const { return id_; }
    // The link to that peer is cut both ways (as a transport drops a connection).
    void RemovePlayer(const PID& pid) override;

  private:
    LoopbackNetwork& net_;
    std::uint8_t id_;
};

class LoopbackNetwork {
  public:
    struct Packet {
        std::uint8_t from;
        std::uint8_t to;
        std::vector<std::uint8_t> bytes;
        bool reliable;
        // Calls of Deliver it has waited on the road.
        int waited = 0;
    };

    explicit LoopbackNetwork(std::uint8_t sessionID = 1) : session_(sessionID) {}
    ~LoopbackNetwork();

    // Connects an engine as peer `id`. The first peer hosts. Every peer learns of
    // every other; the clocks between peers start at a delta of 0.
    LoopbackLayer& Join(engine::Engine& engine, std::uint8_t id);
    // Connects an engine under the id the host gives it (the first peer takes
    // its own fresh id and hosts).
    LoopbackLayer& Join(engine::Engine& engine);
    // A peer leaves; when it hosted, the lowest remaining id takes over.
    void Leave(std::uint8_t id);
    // Hands every queued batch over, in send order (batches sent while
    // delivering wait for the next call).
    void Deliver();

    std::uint8_t Host() const { return host_; }
    LoopbackLayer* Layer(std::uint8_t id);
    engine::Engine* EngineOf(std::uint8_t id);
    // Sees (and may change) every batch before it is delivered.
    std::function<void(Packet&)> inspect;
    // A longer road: every batch waits this many more calls of Deliver before
    // it is handed over (in send order still).
    int roadDeliveries = 0;

  private:
    friend class LoopbackLayer;
    struct Peer {
        engine::Engine* engine;
        std::unique_ptr<LoopbackLayer> layer;
    };
    std::uint8_t session_;
    std::uint8_t host_ = 0;
    std::map<std::uint8_t, Peer> peers_;
    std::deque<Packet> queue_;
    std::set<std::pair<std::uint8_t, std::uint8_t>> cut_;  // links dropped, lower id first
    bool Cut(std::uint8_t a, std::uint8_t b) const;
};
