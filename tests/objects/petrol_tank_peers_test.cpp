// A petrol tanker on three peers in one process: each peer takes the same hit on
// its left end (as each simulates the shot), and they end with the same grid,
// the same soldier crushed and the same world hash, though nothing is sent.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "map/doodad_info.hpp"
#include "net/networking.hpp"
#include "objects/petrol_tank.hpp"
#include "peer_group.hpp"
#include "rules/world_hash.hpp"
#include "units/character_controller.hpp"

namespace {

// A long earth floor; the tanker at column 3, a soldier in its way at 9.
const std::vector<std::string> kLevel = {
    std::string(40, '.'), std::string(40, '.'), std::string(40, '.'),
    std::string(40, '.'), std::string(40, '#'), std::string(40, 'T'),
};

struct TankerPeers : PeerGroup {
    engine::Engine& Add(std::uint8_t id) {
        return PeerGroup::Add(id, [](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            Networking::SetSeed(5858);
            auto data = level_test::Draw(kLevel);
            data->DoodadList().push_back(
                std::make_shared<DoodadInfo>(GridPoint::New(3, 2), DoodadType::PetrolTanker, 0));
            data->DoodadList().push_back(
                std::make_shared<DoodadInfo>(GridPoint::New(9, 2), DoodadType::Mook, 0));
            LevelSelectionController::LoadFromMapData(data);
            e.LoadScene(LevelSceneLayout::kName);
        });
    }
};

TEST(PetrolTankPeers, ThreePeersHitAlikeEndWithTheSameGridTheSameDeadSoldierAndTheSameHash) {
    TankerPeers peers;
    for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
    for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
    peers.Step(10);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [] {
            auto tankers = engine::Engine::Current().FindObjectsOfType<DoodadPetrolTank>();
            if (tankers.size() != 1) return 0;
            DoodadPetrolTank* t = tankers[0];
            t->tanks[0]->Damage(DamageObject(1, DamageType::Bullet, 200, 0, t->x, t->y, nullptr));
            return 0;
        });
    peers.Step(60 * 4);
    const auto gone = peers.Collect([] {
        int dead = 0;
        for (auto* t : engine::Engine::Current().FindObjectsOfType<PetrolTankCompartment>(true))
            dead += t->isDead;
        return dead;
    });
    EXPECT_EQ(gone, (std::vector<int>{3, 3, 3}));
    const auto soldiers = peers.Collect([] {
        int alive = 0;
        for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
            alive += u->playerNum() < 0 && u->health > 0;
        return alive;
    });
    EXPECT_EQ(soldiers, (std::vector<int>{0, 0, 0})) << "crushed or blown up everywhere";
    const auto hashes = peers.Collect([] { return WorldHash::Of(engine::Engine::Current()); });
    EXPECT_EQ(hashes[0], hashes[1]);
    EXPECT_EQ(hashes[0], hashes[2]);
}

}  // namespace
