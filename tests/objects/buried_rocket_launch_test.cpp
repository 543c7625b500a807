// The oil works' buried rocket launched by a hero: standing on it, his
// high-five press sets it off, the rocket climbs out at 90 u/s and is his to
// steer at 120 u/s. On three peers the press of a client's hero sends one
// rocket, the client's, that every peer gives to that hero; a peer that names
// another's hero in a launch is refused.

#include <gtest/gtest.h>

#include <filesystem>

#include "../map/level_fixture.hpp"
#include "core/random/run_seeds.hpp"
#include "engine/console/console.hpp"
#include "map/level_file.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "projectiles/rockets/rocket_massive.hpp"
#include "terrain/buried_rocket.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

const std::filesystem::path kOilWorks =
    std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/09_oil_works.bytes";

// The rocket lies in the surface past the skulls; the way runs over it.
constexpr int kCollumn = 44, kRow = 4;

BlockBuriedRemoteRocket* Buried() {
    return dynamic_cast<BlockBuriedRemoteRocket*>(Map::GetBlock(kCollumn, kRow));
}

std::vector<RemoteRocket*> Rockets() {
    std::vector<RemoteRocket*> out;
    for (RemoteRocket* r : engine::Engine::Current().FindObjectsOfType<RemoteRocket>())
        if (r->gameObject().activeInHierarchy()) out.push_back(r);
    return out;
}

class BuriedRocketLaunch : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        RunSeeds::Fix(4458);
        Load(LevelFile::Read(kOilWorks));
        Steps(150);  // past the start's countdown
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    TestMarvadiAnim& Hero(int c) {
        auto& go = engine_.CreateObject("hero");
        go.transform().SetPosition({Map::GetCenterPosition(c, kRow + 1).x, 80.0f, 0.0f});
        auto& hero = go.AddComponent<TestMarvadiAnim>();
        hero.SetUpHero(0, false);
        hero.player = input_;
        Registry::RegisterDeterminsiticGameObject(go);
        Steps(10);
        return hero;
    }
    void Hold(UnitButtons b, int frames) {
        input_->Set(b);
        Steps(frames);
        input_->Set({});
    }
    void PressHighFive() {
        UnitButtons b;
        b.highFive = true;
        Hold(b, 1);
        Steps(1);
    }
    std::shared_ptr<ScriptedUnitInput> input_ = std::make_shared<ScriptedUnitInput>();
};

TEST_F(BuriedRocketLaunch, AHeroStandingOnItLaunchesItWithAPressAndSteersTheRocket) {
    BlockBuriedRemoteRocket* block = Buried();
    ASSERT_NE(block, nullptr) << "the buried rocket lies in the surface";
    // A press away from it launches nothing.
    TestMarvadiAnim& hero = Hero(kCollumn - 3);
    PressHighFive();
    EXPECT_FALSE(block->destroyed);
    EXPECT_TRUE(Rockets().empty());

    hero.SetXY(Map::GetCenterPosition(kCollumn, kRow + 1).x, 80.0f);
    hero.SetPosition();
    Steps(10);
    PressHighFive();
    EXPECT_TRUE(block->destroyed);
    EXPECT_EQ(block->heroPilot, engine::Ref<Unit>(&hero));
    auto rockets = Rockets();
    ASSERT_EQ(rockets.size(), 1u);
    RemoteRocket& rocket = *rockets[0];
    EXPECT_EQ(hero.remoteProjectile, engine::Ref<Projectile>(&rocket)) << "his to steer";
    EXPECT_EQ(rocket.playerNum, 0);
    EXPECT_FLOAT_EQ(rocket.xI, 0.0f);
    EXPECT_FLOAT_EQ(rocket.yI, 90.0f) << "straight up out of the ground";
    EXPECT_GT(rocket.y, block->y + 8.0f) << "out of its cell";

    // He holds right: the rocket turns right at 120 u/s, and he stays put.
    const float heroX = hero.x;
    UnitButtons right;
    right.right = true;
    input_->Set(right);
    Steps(6);
    EXPECT_FLOAT_EQ(rocket.xI, 120.0f);
    EXPECT_FLOAT_EQ(rocket.yI, 0.0f);
    EXPECT_NEAR(hero.x, heroX, 0.5f);
    input_->Set({});
    // A second press over the spent hole launches nothing more.
    PressHighFive();
    EXPECT_EQ(block->rocketsSpawned, 1);
}

TEST(BuriedRocketLaunchPeers, AClientsHeroLaunchesOneRocketForAllAndAnotherPeersWordIsRefused) {
    PeerGroup peers;
    for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
    peers.Connect();
    for (std::size_t i = 0; i < 3; ++i) {
        level_test::SetUpLevelEngine(*peers.engines[i]);
        peers.On(i, [&] {
            Networking::SetSeed(44);
            LevelSelectionController::LoadFromMapData(LevelFile::Read(kOilWorks));
            peers.engines[i]->LoadScene(LevelSceneLayout::kName);
            return 0;
        });
    }
    peers.Step(10);
    // The hero of peer 7 stands on the rocket.
    const PID kPlayer(std::uint8_t{7});
    constexpr std::size_t kPlayerPeer = 1, kLiarPeer = 2;
    auto hero = peers.CharacterOnEach<TestMarvadiAnim>(
        "hero", Map::GetCenterPosition(kCollumn, kRow + 1).x, 80.0f, kPlayer, 1, true);
    peers.Step(10);

    // Peer 8 launches it in his name: refused everywhere.
    engine::ConsoleCapture host(peers.engines[0]->console());
    peers.On(kLiarPeer, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*Buried(), "LaunchRPC"), false,
                        static_cast<Unit*>(hero[kLiarPeer]),
                        static_cast<double>(PingController::HostTime()) + 0.1);
        return 0;
    });
    peers.Step(20);
    EXPECT_TRUE(host.Contains("Refused a buried rocket's launch from peer 8"));
    EXPECT_EQ(peers.Collect([] { return Buried() && !Buried()->destroyed; }),
              (std::vector<bool>{true, true, true}));
    EXPECT_EQ(peers.Collect([] { return Rockets().size(); }), (std::vector<std::size_t>{0, 0, 0}));

    // His own press on his own peer, while the others see him standing there;
    // it launches on every peer after the decision delay (half a second for
    // a hero's first second of words).
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] { return hero[i]->PressHighFiveMelee(false), 0; });
    peers.Step(45);
    EXPECT_EQ(peers.Collect([] { return Buried() && Buried()->destroyed; }),
              (std::vector<bool>{true, true, true}));
    EXPECT_EQ(peers.Collect([] { return Buried()->rocketsSpawned; }), (std::vector<int>{0, 1, 0}))
        << "his peer spawned it for all";
    const auto rocketIds = peers.Collect([] {
        auto r = Rockets();
        return r.size() == 1 ? Registry::GetNID(*r[0]).ToString() : std::string("none");
    });
    EXPECT_NE(rocketIds[0], "none");
    EXPECT_EQ(rocketIds, (std::vector<std::string>(3, rocketIds[0])));
    const std::string heroId = peers.On(0, [&] { return Registry::GetNID(*hero[0]).ToString(); });
    EXPECT_EQ(peers.Collect([] {
        Unit* pilot = Buried()->heroPilot.get();
        return pilot ? Registry::GetNID(*pilot).ToString() : std::string("none");
    }),
              (std::vector<std::string>(3, heroId)))
        << "every peer knows who pilots it";
    EXPECT_TRUE(peers.On(kPlayerPeer, [&] {
        auto r = Rockets();
        return r.size() == 1 &&
               hero[kPlayerPeer]->remoteProjectile == engine::Ref<Projectile>(r[0]);
    }));
}

}  // namespace
