#pragma once
// Peers in one process, each an engine of its own. A peer added by its id joins
// the group's loopback network (the first one added hosts, the others join as
// clients); a peer whose session brings its own transport (real sockets) is added
// bare. Step runs one frame on every peer in turn, then delivers what was sent,
// so a call made now has run on the others once enough frames have passed for
// its batch to leave and arrive.

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/engine.hpp"
#include "net/connect.hpp"
#include "net/loopback_transport.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"

// Gives the object the next fixed-order network id (the same on every peer).
void RegisterDeterministic(engine::GameObject& go);
// This peer asks the others for its join sync (and answers theirs).
void StartHandshake();

// Every peer's own seeds (those it draws for the shots and looks it decides and
// tells the others) come from a stream fixed by its place in the group, so a
// test plays the same run every time; a setup may fix them otherwise.
//
// (A fixture built on this one names the connection class `::Connect` in its own
// member functions: the member Connect() hides it there.)
struct PeerGroup {
    // What a peer is set up with, run in its engine once it is on the network.
    using Setup = std::function<void(engine::Engine&)>;

    // Peer `id` on the loopback network, then set up by `setup`.
    engine::Engine& Add(std::uint8_t id, const Setup& setup = {});
    // A peer on the loopback network under the id the host gives it (the first
    // one takes a fresh id of its own and hosts); returns that id.
    std::uint8_t AddWithHostsId();
    // A peer on no loopback network, named `name`, set up by `setup` (which
    // installs the session and the transport it plays over).
    engine::Engine& AddBare(const std::string& name, const Setup& setup = {});

    // One frame on every peer still playing (a peer that has left the loopback
    // network is not stepped), then what was sent is delivered; `frames` times.
    void Step(int frames = 1);
    // The same with frames of `frameTime` seconds.
    void StepAt(float frameTime, int frames = 1);
    // One frame on these peers only (the others hear nothing meanwhile).
    void StepOnly(std::initializer_list<std::size_t> which);
    // Steps until `done` holds, for at most `frames` frames; true when it did.
    bool StepUntil(const std::function<bool()>& done, int frames = 900);
    // Steps until `done` holds on every peer (asked in each peer's engine), for
    // at most `frames` frames; true when it did.
    template <class F>
    bool StepUntilOnEvery(int frames, F&& done) {
        return StepUntil(
            [&] {
                for (std::size_t i = 0; i < engines.size(); ++i)
                    if (!On(i, done)) return false;
                return true;
            },
            frames);
    }

    // Runs `f` in peer i's engine and returns what it returns.
    template <class F>
    auto On(std::size_t i, F&& f) {
        engine::Engine::Scope scope(*engines[i]);
        return f();
    }
    // What `f` gives on each peer, in the peers' order: the world as each sees it,
    // for comparing the peers.
    template <class F>
    auto Collect(F&& f) {
        std::vector<std::decay_t<decltype(f())>> out;
        for (std::size_t i = 0; i < engines.size(); ++i) out.push_back(On(i, f));
        return out;
    }

    // Peer i asks every other for its join sync (and answers theirs).
    void Handshake(std::size_t i);
    // Every peer asks the others for its join sync, then a few frames pass.
    void Connect();
    // One object per peer under the same fixed-order id, with component T, then
    // `init` run on each peer's component.
    template <class T>
    std::vector<T*> OnEach(const std::string& name, const std::function<void(T&)>& init = {}) {
        std::vector<T*> out;
        for (std::size_t i = 0; i < engines.size(); ++i)
            out.push_back(On(i, [&] {
                auto& go = engine::GameObject::Create(name);
                auto& c = go.AddComponent<T>();
                RegisterDeterministic(go);
                if (init) init(c);
                return &c;
            }));
        return out;
    }
    // One character per peer under one id (T is a character component), owned by
    // `owner` and standing at (x, y): the hero of player `playerNum` when `hero`,
    // else a unit of that player number. The spawn protection is taken off on
    // every peer two frames later, when `vulnerable`.
    template <class T>
    std::vector<T*> CharacterOnEach(const std::string& name, float x, float y, const PID& owner,
                                    int playerNum, bool hero, bool vulnerable = true) {
        auto units = OnEach<T>(name, [&](T& u) {
            u.SetOwner(owner);
            if (hero)
                u.SetUpHero(playerNum, false);
            else
                u.SetPlayerNum(playerNum);
            u.SetXY(x, y);
            u.SetPosition();
        });
        if (!vulnerable) return units;
        Step(2);
        for (std::size_t i = 0; i < units.size(); ++i)
            On(i, [&] {
                units[i]->SetInvulnerable(false);
                units[i]->SetInvulnerableTime(0.0f);
                return 0;
            });
        return units;
    }

    // The loopback id of a peer's engine (0 for one not on the loopback network).
    std::uint8_t IdOf(engine::Engine& e) const;
    // Whether peer i is still playing: on no loopback network, or still on it.
    bool Playing(std::size_t i);

    std::vector<std::unique_ptr<engine::Engine>> engines;
    std::vector<std::uint8_t> ids;  // each peer's loopback id, 0 for a bare peer
    LoopbackNetwork net;            // ends before the engines it joined
    // Real time that passes after every frame (for peers on real sockets).
    std::chrono::milliseconds pause{0};

  private:
    // The newest peer's own seeds from the stream of its place in the group.
    void FixRunSeeds();
};
