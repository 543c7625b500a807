#pragma once
// Three peers of one process (6 the host, 7 and 8) with a propane tank under
// an earth roof, for the tests of the tank's take-off and burst.

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "terrain/propane_block.hpp"

namespace propane_peers {

// A propane tank (column 3, rows 2 and 3) under an earth roof (row 5) on an
// earth floor over steel; top row first.
inline const std::vector<std::string> kLevel = {
    "............", "...#........", "............", "............",
    "...B........", "############", "TTTTTTTTTTTT",
};

struct TankPeers : PeerGroup {
    void Start() {
        for (std::uint8_t id : {6, 7, 8})
            Add(id, [](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                Networking::SetSeed(777);
                auto data = level_test::Draw(kLevel);
                data->propaneTankSpawnProbability = 1;  // the barrel is a propane tank
                LevelSelectionController::LoadFromMapData(data);
                e.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < 3; ++i) Handshake(i);
        Step(10);
    }
    static PropaneBlock* Tank() {
        for (auto* t : engine::Engine::Current().FindObjectsOfType<PropaneBlock>(true)) return t;
        return nullptr;
    }
    void SetOff(std::size_t i) {
        On(i, [] {
            Tank()->Launch();
            return 0;
        });
    }
    // Peer i's tank (flying, its place in sixteenths) and its grid's broken cells.
    std::string Seen(std::size_t i) {
        return On(i, [] {
            const PropaneBlock* t = Tank();
            std::string s = t->flying ? "flying " : "still ";
            s += std::to_string(std::lround(t->x * 16.0f)) + "," +
                 std::to_string(std::lround(t->y * 16.0f)) + (t->Exploded() ? " exploded " : " ");
            const MapState& m = Map::State();
            for (int r = 0; r < m.Height; ++r)
                for (int c = 0; c < m.Width; ++c) {
                    const Block* b = Map::GetBlock(c, r);
                    s += !b ? '.' : b->destroyed ? 'x' : '#';
                }
            return s;
        });
    }
    std::vector<bool> Flying() {
        return Collect([] { return Tank()->flying; });
    }
};

}  // namespace propane_peers
