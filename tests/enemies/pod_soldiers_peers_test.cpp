// The soldiers a clone pod throws out, on three loopback peers: the host makes
// each one and its copies hear of it a frame or more later, yet every peer's
// soldier makes its first step on one frame, the host's own too, and is thrown
// as far across. A joiner's forged spawn state for a soldier it does not own is
// refused on the others and moves nothing.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "enemies/mook.hpp"
#include "engine/console/console.hpp"
#include "map/doodad_info.hpp"
#include "map/level_selection.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"
#include "objects/clone_pod.hpp"
#include "peer_group.hpp"
#include "players/player_slots.hpp"
#include "units/character_controller.hpp"

namespace {

// A ceiling at row 9, earth at rows 1 and 2 over the rock: the pod at row 5
// hangs two blocks over the floor.
const std::vector<std::string> kLevel = {
    "########################################", "........................................",
    "........................................", "........................................",
    "........................................", "........................................",
    "........................................", "########################################",
    "########################################", "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
};

constexpr std::size_t kPeers = 3;

struct PodPeers : PeerGroup {
    void Start() {
        for (std::uint8_t id : {6, 7, 8})
            PeerGroup::Add(id, [](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                Networking::SetSeed(91);
                auto data = level_test::Draw(kLevel);
                data->DoodadList().push_back(
                    std::make_shared<DoodadInfo>(GridPoint::New(10, 5), DoodadType::Vehicle, 6));
                LevelSelectionController::LoadFromMapData(data);
                e.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < kPeers; ++i) Handshake(i);
        // The host's hero under the pod.
        auto heroes =
            CharacterOnEach<TestMarvadiAnim>("hero", 170.0f, 48.0f, PID(std::uint8_t{6}), 0, true);
        for (std::size_t k = 0; k < heroes.size(); ++k)
            On(k, [&] {
                ai_test::SeatHero(*heroes[k], 0);
                Slots().PIDS[0] = PID(std::uint8_t{6});
                return 0;
            });
    }
    static ClonePod* Pod() { return engine::Engine::Current().FindObjectOfType<ClonePod>(); }
    // This peer's soldiers by network id.
    static std::map<std::string, Mook*> Soldiers() {
        std::map<std::string, Mook*> out;
        for (Mook* m : engine::Engine::Current().FindObjectsOfType<Mook>())
            out[Registry::GetNID(m->gameObject()).ToString()] = m;
        return out;
    }
};

TEST(PodSoldiersPeers, EverySoldierMakesItsFirstStepOnOneFrameOnEveryPeer) {
    PodPeers peers;
    peers.Start();
    peers.On(0, [] {
        PodPeers::Pod()->Disturb();
        return 0;
    });
    // Frame by frame: where each peer first saw each soldier, the frame it
    // first moved from there, and how far across it was five frames into its
    // flight.
    struct Seen {
        float x = 0.0f, y = 0.0f;
        int moved = -1;
        float flownX = 0.0f;
    };
    std::array<std::map<std::string, Seen>, kPeers> seen;
    for (int f = 0; f < 60 * 12; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                for (const auto& [id, m] : PodPeers::Soldiers()) {
                    auto [it, fresh] = seen[i].try_emplace(id, Seen{m->x, m->y, -1});
                    Seen& s = it->second;
                    if (!fresh && s.moved < 0 && (m->x != s.x || m->y != s.y)) s.moved = f;
                    if (s.moved >= 0 && f == s.moved + 5) s.flownX = m->x;
                }
                return 0;
            });
    }
    ASSERT_EQ(seen[0].size(), 8u) << "the host threw its eight";
    for (const auto& [id, host] : seen[0]) {
        SCOPED_TRACE(id);
        ASSERT_NE(host.moved, -1) << "thrown out, it moves";
        for (std::size_t i = 1; i < kPeers; ++i) {
            ASSERT_EQ(seen[i].count(id), 1u) << "peer " << i << " holds it";
            const Seen& copy = seen[i].at(id);
            EXPECT_FLOAT_EQ(copy.x, host.x) << "made where the host made it";
            EXPECT_EQ(copy.moved, host.moved) << "peer " << i << " starts it on the host's frame";
            EXPECT_FLOAT_EQ(copy.flownX, host.flownX) << "and throws it as far";
        }
    }
}

TEST(PodSoldiersPeers, AJoinersForgedSpawnStateForASoldierItDoesNotOwnIsRefused) {
    PodPeers peers;
    peers.Start();
    peers.On(0, [] {
        PodPeers::Pod()->Disturb();
        return 0;
    });
    ASSERT_TRUE(peers.StepUntilOnEvery(60 * 10, [] { return PodPeers::Soldiers().size() >= 8; }));
    peers.Step(120);
    const auto before = peers.Collect([] {
        std::map<std::string, float> out;
        for (const auto& [id, m] : PodPeers::Soldiers()) out[id] = m->y;
        return out;
    });
    engine::ConsoleCapture host(peers.engines[0]->console());
    // Joiner 8 tells the others that every soldier springs up at 400.
    peers.On(2, [] {
        for (const auto& [id, m] : PodPeers::Soldiers())
            for (const char* call : {"SetSpawnState", "SetSpawnStateAtOwnersMoment"})
                Networking::RPC(PID::TargetOthers(), RpcSignature(*m, call), true, 0.0f, 400.0f,
                                false, false, false, false, false);
        return 0;
    });
    peers.Step(20);
    EXPECT_TRUE(host.Contains("from peer 8"));
    const auto after = peers.Collect([] {
        std::map<std::string, float> out;
        for (const auto& [id, m] : PodPeers::Soldiers()) out[id] = m->y;
        return out;
    });
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(after[i].size(), 8u);
        for (const auto& [id, y] : after[i])
            EXPECT_LT(y, before[i].at(id) + 16.0f) << "peer " << i << ": " << id << " sprang up";
    }
}

}  // namespace
