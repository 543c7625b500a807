// Three peers run one level's chaingun tank, which the host owns. A burst of
// its chaingun is the host's word: the host makes each shot and tells the
// others the moment, the place and speed it left with; each other peer makes
// it where the host's stands on its reading of the host's clock, fires none
// from its own copy of the gun, and ends it where the host's ended. So a copy
// whose order to fire came late still shows the host's shots at the host's
// places; and a word on the tank's shots is taken only from its owner.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/shot_words.hpp"
#include "vehicle_yard.hpp"
#include "vehicles/tank.hpp"
#include "vehicles/tank_weapons.hpp"

namespace {

// The chaingun tank's cell among the level's vehicles.
constexpr int kChaingunTank = 20;

class VehicleGunPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<Tank*> tanks;

    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8})
            peers.Add(id, [](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                LevelSelectionController::LoadFromMapData(
                    vehicles_test::VehicleYard(kChaingunTank, 30));
                e.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
        for (std::size_t i = 0; i < 3; ++i)
            tanks.push_back(peers.On(i, [] {
                auto all = engine::Engine::Current().FindObjectsOfType<Tank>();
                return all.size() == 1 ? all.front() : nullptr;
            }));
        ASSERT_TRUE(tanks[0] && tanks[1] && tanks[2]);
        ASSERT_NE(dynamic_cast<TankChaingun*>(tanks[0]->weapon.get()), nullptr);
        peers.Step(12);
    }

    // The chaingun's shots in flight on peer i.
    std::vector<Projectile*> Shots(std::size_t i) {
        return peers.On(i, [&] {
            std::vector<Projectile*> out;
            for (Projectile* p : engine::Engine::Current().FindObjectsOfType<Projectile>(false))
                if (!p->gameObject().isTemplate() && !p->gameObject().IsDestroyRequested() &&
                    p->firedBy.get() == tanks[i]->weapon.get())
                    out.push_back(p);
            return out;
        });
    }
    int ShotCount(std::size_t i) { return static_cast<int>(Shots(i).size()); }

    // Peer `sender` tells the others of shot `serial` of its copy of the tank,
    // `dx` ahead of it at speed `xI`.
    void TellShot(std::size_t sender, int serial, float dx, float xI) {
        peers.On(sender, [&] {
            Tank* t = tanks[sender];
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature::Static<ProjectileController>("VehicleShotFromOwnerRPC"),
                            false, static_cast<Unit*>(t), serial, Connect::Timef(), t->x + dx,
                            t->y + 8.0f, xI, 0.0f, 0.0f, 5);
            return 0;
        });
    }
    void TellEnd(std::size_t sender, int serial, float dx) {
        peers.On(sender, [&] {
            Tank* t = tanks[sender];
            Networking::RPC(
                PID::TargetOthers(),
                RpcSignature::Static<ProjectileController>("VehicleShotEndFromOwnerRPC"), false,
                static_cast<Unit*>(t), serial, Connect::Timef(), t->x + dx, t->y + 8.0f);
            return 0;
        });
    }
};

TEST_F(VehicleGunPeers, EveryPeerHasTheHostsChaingunShotsAtTheHostsPlaces) {
    // The host's gun starts its burst now; the first joiner's order comes six
    // frames late, the second's on time: without the owner's word each copy
    // fired its own shots on its own frames.
    for (std::size_t i : {0u, 2u})
        peers.On(i, [&] {
            tanks[i]->weapon->Fire();
            return 0;
        });
    peers.Step(6);
    peers.On(1, [&] {
        tanks[1]->weapon->Fire();
        return 0;
    });
    // Frame by frame, each shot as the host has it at his moments and as each
    // joiner has it at his reading of the host's clock, by the host's count.
    using Place = std::pair<float, float>;
    using Places = std::map<std::pair<long, std::uint32_t>, Place>;
    std::vector<Places> places(3);
    for (int f = 0; f < 150; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i) {
            const std::vector<Projectile*> shots = Shots(i);
            peers.On(i, [&] {
                const double moment = i == 0 ? Connect::Timef() : Connect::GetInterpTime(PID(6));
                for (Projectile* p : shots)
                    places[i][{std::lround(moment * 1000.0), p->wordSerial}] = {p->x, p->y};
                return 0;
            });
        }
    }
    ASSERT_GE(places[0].size(), 20u) << "the host's burst had shots in flight";
    for (std::size_t i : {1u, 2u}) {
        int compared = 0;
        for (const auto& [key, place] : places[i]) {
            const auto host = places[0].find(key);
            if (host == places[0].end()) continue;
            EXPECT_NEAR(place.first, host->second.first, 0.01f)
                << "peer " << 6 + i << "'s shot " << key.second << " at " << key.first << " ms";
            EXPECT_NEAR(place.second, host->second.second, 0.01f)
                << "peer " << 6 + i << "'s shot " << key.second << " at " << key.first << " ms";
            ++compared;
            if (HasFailure()) break;  // the first place apart tells it
        }
        EXPECT_GE(compared, 20) << "peer " << 6 + i << " holds the host's shots";
    }
    // The burst is seven shots on the host, and as many on every peer.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(tanks[i]->weapon->shotsFired, 7) << "peer " << 6 + i;
}

TEST_F(VehicleGunPeers, AShotIsTakenOnlyFromTheTanksOwnerAndWithinItsBounds) {
    struct Case {
        const char* name;
        std::size_t sender;
        int kind;  // the gun among the tank's; -1, a count without an enemy's mark
        float dx, xI;
        bool taken;
    };
    const Case cases[] = {
        {"a joiner tells of the host's tank's shot", 1, 0, -12, -100, false},
        {"the host's shot of a gun the tank lacks", 0, 3, -12, -100, false},
        {"the host's shot counted as a hero's", 0, -1, -12, -100, false},
        {"the host's shot far from the tank", 0, 0, -400, -100, false},
        {"the host's shot too fast", 0, 0, -12, -5000, false},
        {"the host's honest shot", 0, 0, -12, -100, true},
    };
    std::uint32_t count = 1000;
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> before;
        for (std::size_t i = 0; i < 3; ++i) before.push_back(ShotCount(i));
        ++count;
        serial = c.kind < 0 ? static_cast<int>(count)
                            : static_cast<int>(shot_words::EnemySerial(count, c.kind));
        TellShot(c.sender, serial, c.dx, c.xI);
        peers.Step(20);  // past every peer's view of the sender's stamp
        for (std::size_t i = 0; i < 3; ++i)
            if (i != c.sender)
                EXPECT_EQ(ShotCount(i), before[i] + (c.taken ? 1 : 0)) << "on peer " << 6 + i;
    }
    // Its end, told by a joiner, is refused; the host's ends it.
    TellEnd(1, serial, -20.0f);
    peers.Step(20);
    EXPECT_EQ(ShotCount(2), 1) << "the other joiner kept the shot";
    TellEnd(0, serial, -20.0f);
    peers.Step(20);
    EXPECT_EQ(ShotCount(1), 0) << "the owner's end ends it on the joiner";
    EXPECT_EQ(ShotCount(2), 0) << "and on the other joiner";

    // At most 64 of the tank's shots are in flight on a peer: the 65th of
    // shots told at once, standing still by the tank, is refused.
    for (std::uint32_t n = 1; n <= 65; ++n)
        TellShot(0, static_cast<int>(shot_words::EnemySerial(2000 + n, 0)), -12.0f, 0.0f);
    peers.Step(20);
    EXPECT_EQ(ShotCount(1), 64);
    EXPECT_EQ(ShotCount(2), 64);
}

}  // namespace
