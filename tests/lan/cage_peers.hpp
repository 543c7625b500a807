#pragma once
// Three loopback peers on a floor with spawn points at x 32 and 64 and three
// caged prisoners further right, both heroes out past the countdown. A test
// frees the first prisoner left on every peer and reads it by its id.

#include <cstddef>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "heroes/rescue_vek.hpp"
#include "net/registry.hpp"
#include "terrain/cage.hpp"

namespace lan_test {

inline const std::vector<std::string> kCageLevel = {
    "........................................", "........................................",
    "................C.......C.......C.......", "..X.X...................................",
    "########################################",
};

// Frames as "a b c", for the tests' logs.
inline std::string FramesText(const std::vector<int>& f) {
    std::string out;
    for (int v : f) out += (out.empty() ? "" : " ") + std::to_string(v);
    return out;
}

class CagePeers : public players_test::PlayerPeers {
  protected:
    static constexpr std::size_t kCagePeers = 3;
    static constexpr std::size_t kCageHost = 0;

    void SetUp() override {
        StartLevel(kCageLevel, kCagePeers);
        HostAndJoinerPlay(300);  // past the countdown: heroes may move
        for (std::size_t i = 0; i < kCagePeers; ++i)
            for (int p : {0, 1}) ASSERT_NE(HeroOn(i, p), nullptr);
    }
    // Every peer breaks the first cage left (as its collapse reaches them
    // all): its prisoner is freed. Gives the prisoner's id.
    NID Free() {
        for (std::size_t i = 0; i < kCagePeers; ++i)
            On(i, [&] {
                Map::State().cages.Entries().front()->Collapse(0.0f, 0.0f, 1.0f);
                return 0;
            });
        peers.Step(30);
        NID id = NID::NoID();
        On(kCageHost, [&] {
            for (RescueVek* v : engine::Engine::Current().FindObjectsOfType<RescueVek>())
                if (v->freed && v->rescueState == RescueVek::RescueState::Idle)
                    id = Registry::GetNID(*v);
            return 0;
        });
        return id;
    }
    RescueVek* PrisonerOn(std::size_t i, const NID& id) {
        return On(i, [&] { return dynamic_cast<RescueVek*>(Registry::GetObject(id)); });
    }
};

}  // namespace lan_test
