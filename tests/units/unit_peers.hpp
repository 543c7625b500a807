#pragma once
// Two to four peers in one process over the loopback network, each with its own
// engine. Step runs one frame on every peer in turn, then delivers what was sent.

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "net/loopback_transport.hpp"

// Gives the object the next fixed-order network id (the same on every peer).
void RegisterDeterministic(engine::GameObject& go);
// This peer asks the others for its join sync.
void StartHandshake();

struct UnitPeers {
    std::vector<std::unique_ptr<engine::Engine>> engines;
    LoopbackNetwork net;

    engine::Engine& Add(std::uint8_t id) {
        engines.push_back(std::make_unique<engine::Engine>(
            engine::EngineConfig{"peer" + std::to_string(id), 1.0f / 60.0f}));
        net.Join(*engines.back(), id);
        return *engines.back();
    }
    void Step(int frames = 1) {
        for (int f = 0; f < frames; ++f) {
            for (auto& e : engines) e->Step();
            net.Deliver();
        }
    }
    // Every peer asks the others for its join sync, then a few frames pass.
    void Connect() {
        for (std::size_t i = 0; i < engines.size(); ++i) {
            engine::Engine::Scope scope(*engines[i]);
            StartHandshake();
        }
        Step(4);
    }
    template <class F>
    auto On(std::size_t i, F&& f) {
        engine::Engine::Scope scope(*engines[i]);
        return f();
    }
    // One object per peer under the same fixed-order id, with component T.
    template <class T>
    std::vector<T*> OnEach(const std::string& name) {
        std::vector<T*> out;
        for (std::size_t i = 0; i < engines.size(); ++i)
            out.push_back(On(i, [&] {
                auto& go = engine::GameObject::Create(name);
                auto& c = go.AddComponent<T>();
                RegisterDeterministic(go);
                return &c;
            }));
        return out;
    }
};
