/*
 * Steps several engines in one process as peers of a game. Each Add function appends an engine and
 * its id at the same index, fixes its seeds and, where one is given, runs the setup inside that
 * engine. A frame steps the engines in order and then delivers once for the whole group, so peers
 * later in the order do not get a sender's loopback traffic within the same frame.
 */
#include "peer_group.hpp"

#include <thread>

#include "core/random/run_seeds.hpp"
#include "net/connect.hpp"
#include "net/connection_layer.hpp"
#include "net/registry.hpp"

void RegisterDeterministic(engine::GameObject& go) {
    Registry::RegisterDeterminsiticGameObject(go);
}

void StartHandshake() {
    ::Connect::Layer()->InitiateHandshakeForConnection(PID::TargetOthers());
}

engine::Engine& PeerGroup::Add(std::uint8_t id, const Setup& setup) {
    engines.push_back(std::make_unique<engine::Engine>(
        engine::EngineConfig{"peer" + std::to_string(id), 1.0f / 60.0f}));
    ids.push_back(id);
    engine::Engine& e = *engines.back();
    net.Join(e, id);
    FixRunSeeds();
    // Runs after joining and seeding, so the setup can use the network and replace the seeds.
    if (setup) On(engines.size() - 1, [&] { setup(e); });
    return e;
}

std::uint8_t PeerGroup::AddWithHostsId() {
    engines.push_back(std::make_unique<engine::Engine>());
    const std::uint8_t id = net.Join(*engines.back()).Id();
    ids.push_back(id);
    FixRunSeeds();
    return id;
}

engine::Engine& PeerGroup::AddBare(const std::string& name, const Setup& setup) {
    engines.push_back(std::make_unique<engine::Engine>(engine::EngineConfig{name, 1.0f / 60.0f}));
    ids.push_back(0);
    engine::Engine& e = *engines.back();
    FixRunSeeds();
    if (setup) On(engines.size() - 1, [&] { setup(e); });
    return e;
}

void PeerGroup::FixRunSeeds() {
    const std::size_t i = engines.size() - 1;
    // The seed follows the place in the group, not the network id: the first peer gets 1000, the
    // third 1002.
    On(i, [&] { return RunSeeds::Fix(static_cast<std::int32_t>(1000 + i)), 0; });
}

bool PeerGroup::Playing(std::size_t i) {
    if (!engines[i]) return false;
    // The engine is compared as well as the id, so an id that no longer leads to this engine
    // counts as having left.
    return ids[i] == 0 || net.EngineOf(ids[i]) == engines[i].get();
}

void PeerGroup::Step(int frames) {
    for (int f = 0; f < frames; ++f) {
        for (std::size_t i = 0; i < engines.size(); ++i)
            if (Playing(i)) engines[i]->Step();
        net.Deliver();
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
    }
}

void PeerGroup::StepAt(float frameTime, int frames) {
    for (int f = 0; f < frames; ++f) {
        for (std::size_t i = 0; i < engines.size(); ++i)
            if (Playing(i)) engines[i]->Step(frameTime);
        net.Deliver();
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
    }
}

void PeerGroup::StepOnly(std::initializer_list<std::size_t> which) {
    for (std::size_t i : which) engines[i]->Step();
    net.Deliver();
    if (pause.count() > 0) std::this_thread::sleep_for(pause);
}

// Asks before each frame and once more after the last, so a condition met by the final frame still
// counts; with 0 frames it asks once and steps nothing.
bool PeerGroup::StepUntil(const std::function<bool()>& done, int frames) {
    for (int f = 0; f < frames; ++f) {
        if (done()) return true;
        Step();
    }
    return done();
}

void PeerGroup::Handshake(std::size_t i) {
    On(i, [] { StartHandshake(); });
}

void PeerGroup::Connect() {
    // Every request is made before the first frame runs, so no peer steps ahead of another's
    // handshake.
    for (std::size_t i = 0; i < engines.size(); ++i) Handshake(i);
    Step(4);
}

std::uint8_t PeerGroup::IdOf(engine::Engine& e) const {
    for (std::size_t i = 0; i < engines.size(); ++i)
        if (engines[i].get() == &e) return ids[i];
    return 0;
}
