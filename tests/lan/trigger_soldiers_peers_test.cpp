// The soldiers a level's trigger sends in, on three loopback peers: the host
// makes them and its copies hear of them a frame or more later (the joiners
// here run the host's calls as over a slower line), yet every peer's soldier
// comes to life on the host's frame, so each one made in the air starts
// falling and lands on one frame everywhere, the host's own too, and walks
// from there alike. The level's other spawns (an animal) are left as they are.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "enemies/mook.hpp"
#include "net/connect.hpp"
#include "net/registry.hpp"
#include "triggers/actions/spawn_action_infos.hpp"
#include "triggers/trigger_info.hpp"
#include "triggers/trigger_manager.hpp"

namespace {

// A floor with the heroes' spawn points at the left; the soldiers come in
// three cells over the floor, towards the right.
const std::vector<std::string> kFloor = {
    "........................................", "........................................",
    "........................................", "........................................",
    "..X.X...................................", "########################################",
};

constexpr std::size_t kPeers = 3;

class TriggerSoldierPeers : public players_test::PlayerPeers {
  protected:
    void SendInThree() {
        StartLevel(kFloor, static_cast<int>(kPeers));
        for (std::size_t i = 0; i < kPeers; ++i)
            On(i, [] {
                auto t = std::make_shared<TriggerInfo>();
                t->name = "squad";
                t->type = TriggerType::Variable;
                t->variableName = "squad";
                auto squad = std::make_shared<SpawnMooksActionInfo>();
                squad->targetPoint = GridPoint::New(28, 4);
                squad->mooksCount = 3;
                squad->xRange = 32;
                t->actions->push_back(squad);
                return TriggerManager::RegisterEntityTrigger(t) != nullptr;
            });
        // Every joiner's reading of the host's clock settles first; then the
        // host's calls may wait a fifth of a second behind it, longer than
        // the delay before a soldier comes to life.
        peers.Step(120);
        for (std::size_t i = 1; i < kPeers; ++i)
            On(i, [] {
                Connect::SetPeerClock(PID(std::uint8_t{6}), 0.0, 0.2);
                return 0;
            });
        On(0, [] {
            TriggerManager::SetVariable("squad", 1);
            return 0;
        });
    }
    // This peer's soldiers by network id.
    static std::map<std::string, Mook*> Soldiers() {
        std::map<std::string, Mook*> out;
        for (Mook* m : engine::Engine::Current().FindObjectsOfType<Mook>())
            if (!m->gameObject().isTemplate())
                out[Registry::GetNID(m->gameObject()).ToString()] = m;
        return out;
    }
};

TEST_F(TriggerSoldierPeers, EachSoldierFallsLandsAndWalksOnTheHostsFramesOnEveryPeer) {
    SendInThree();
    // Frame by frame, for each soldier on each peer: where he was first seen,
    // the frame he first moved down from there, the frame he first stood on
    // the floor again, and the frame he first moved across.
    struct Seen {
        float x = 0.0f, y = 0.0f;
        int down = -1, landed = -1, across = -1;
    };
    std::array<std::map<std::string, Seen>, kPeers> seen;
    for (int f = 0; f < 60 * 5; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < kPeers; ++i)
            On(i, [&] {
                for (const auto& [id, m] : Soldiers()) {
                    auto [it, fresh] = seen[i].try_emplace(id, Seen{m->x, m->y});
                    Seen& s = it->second;
                    if (fresh) continue;
                    if (s.down < 0 && m->y < s.y) s.down = f;
                    if (s.down >= 0 && s.landed < 0 && m->IsOnGround()) s.landed = f;
                    if (s.across < 0 && m->x != s.x) s.across = f;
                }
                return 0;
            });
    }
    ASSERT_EQ(seen[0].size(), 3u) << "the host's trigger sent in its three";
    for (const auto& [id, host] : seen[0]) {
        SCOPED_TRACE(id);
        EXPECT_GE(host.down, 0) << "made three cells over the floor, he falls";
        EXPECT_GT(host.landed, host.down) << "and lands";
        for (std::size_t i = 1; i < kPeers; ++i) {
            ASSERT_EQ(seen[i].count(id), 1u) << "peer " << i << " holds him";
            const Seen& copy = seen[i].at(id);
            EXPECT_FLOAT_EQ(copy.x, host.x) << "made where the host made him";
            EXPECT_FLOAT_EQ(copy.y, host.y) << "made where the host made him";
            EXPECT_EQ(copy.down, host.down) << "peer " << i << " lets him fall on the host's frame";
            EXPECT_EQ(copy.landed, host.landed) << "peer " << i << " lands him on the host's frame";
            EXPECT_EQ(copy.across, host.across)
                << "peer " << i << " walks him off on the host's frame";
        }
    }
}

}  // namespace
