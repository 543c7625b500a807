// How heroes arrive: the map loads each hero into the level's transport (the
// truck, the entry portal or the drop-off helicopter) and calls it in (the
// truck's drive itself is tested in tests/vehicles); the
// zipline ends pair up, the exit portal stands once under its id. Over two
// peers only the hero's owner loads it.

#include <gtest/gtest.h>

#include "level_fixture.hpp"
#include "objects/zip_line.hpp"
#include "peer_group.hpp"
#include "players/hero_level_enter_portal.hpp"
#include "units/character_controller.hpp"
#include "vehicles/helicopter_kinds.hpp"
#include "vehicles/hero_transports.hpp"

namespace {

using level_test::Draw;
using level_test::LevelFixture;

std::shared_ptr<MapData> Corridor(HeroSpawnMode mode) {
    auto record = Draw({
        "........",
        "........",
        "########",
    });
    record->heroSpawnMode = mode;
    return record;
}

TestMarvadiAnim& Hero(const char* name = "Hero") {
    return engine::GameObject::Create(name).AddComponent<TestMarvadiAnim>();
}

TEST_F(LevelFixture, AHeroInATruckLevelRidesTheLevelsTruckOnce) {
    Load(Corridor(HeroSpawnMode::Truck));
    // The level made its truck, hidden until it is called.
    HeroTransport* truck = HeroTransport::instance();
    ASSERT_NE(truck, nullptr);
    EXPECT_FALSE(truck->gameObject().activeSelf());
    auto& hero = Hero();
    hero.SetXY(90.0f, 90.0f);
    Map::AddVekToHeroTransport(&hero);
    Map::AddVekToHeroTransport(&hero);  // loaded again: still one
    engine_.Step();
    // Inside: hidden, disabled, invulnerable, carried where the truck is.
    EXPECT_TRUE(truck->gameObject().activeSelf());
    ASSERT_EQ(truck->containedVeks.size(), 1u);
    EXPECT_EQ(truck->containedVeks[0].get(), &hero);
    EXPECT_TRUE(hero.HidingPlayer);
    EXPECT_FALSE(hero.enabled());
    EXPECT_TRUE(hero.Invulnerable);
    EXPECT_EQ(hero.x, truck->x);
    EXPECT_LT(hero.x, 0.0f) << "it drives in from beyond the left edge";
    EXPECT_EQ(Helicopter::DropOffHeliInstance(), nullptr);
    EXPECT_FALSE(Map::HeroTransportHasEntered());
    for (int i = 0; i < 300 && !Map::HeroTransportHasEntered(); ++i) engine_.Step();
    EXPECT_TRUE(Map::HeroTransportHasEntered());
    EXPECT_FALSE(hero.HidingPlayer);
    EXPECT_TRUE(hero.enabled());
}

TEST_F(LevelFixture, WithoutACorridorOrInHelicopterModeTheDropOffHelicopterFliesIn) {
    for (HeroSpawnMode mode : {HeroSpawnMode::Helicopter, HeroSpawnMode::Portal}) {
        Load(Corridor(mode));
        // In portal mode the level makes its portal at the start.
        HeroLevelEnterPortal* portal = HeroLevelEnterPortal::instance();
        EXPECT_EQ(portal != nullptr, mode == HeroSpawnMode::Portal);
        auto& hero = Hero();
        Map::AddVekToHeroTransport(&hero);
        engine_.Step();
        Helicopter* heli = Helicopter::DropOffHeliInstance();
        if (mode == HeroSpawnMode::Helicopter) {
            ASSERT_NE(heli, nullptr);
            EXPECT_TRUE(heli->hasBeenCalledDown);
            ASSERT_EQ(heli->containedVeks.size(), 1u);
            EXPECT_EQ(heli->containedVeks[0].get(), &hero);
            EXPECT_TRUE(hero.isOnHelicopter);
            EXPECT_FALSE(hero.enabled());
            // It flies in and lets the hero jump out over the start, 70 above it
            // where it hovers, the hero hanging 26 to 60 below.
            for (int i = 0; i < 600 && !heli->containedVeks.empty(); ++i) engine_.Step();
            EXPECT_TRUE(heli->containedVeks.empty());
            EXPECT_FALSE(hero.isOnHelicopter);
            EXPECT_TRUE(hero.enabled());
            const engine::Vector3 start = Map::FindStartLocation();
            EXPECT_NEAR(hero.x, start.x + 2.0f, 8.0f);
            EXPECT_GT(hero.y, start.y + 5.0f);
            EXPECT_LT(hero.y, start.y + 50.0f);
            EXPECT_EQ(heli->state, Helicopter::State::TakingOff);
        } else {
            // The portal opens at the start, holds the hero 2.2 s, then throws
            // it out there.
            EXPECT_EQ(heli, nullptr);
            EXPECT_TRUE(portal->enteringLevel);
            EXPECT_EQ(portal->containedVeks.size(), 1u);
            EXPECT_TRUE(hero.HidingPlayer);
            engine_.StepFrames(60 * 2 + 20);
            EXPECT_TRUE(portal->hasEnteredLevel);
            EXPECT_TRUE(portal->containedVeks.empty());
            EXPECT_TRUE(Map::HeroTransportHasEntered());
            EXPECT_FALSE(hero.HidingPlayer);
            EXPECT_TRUE(hero.enabled());
            EXPECT_NEAR(hero.x, Map::FindStartLocation().x, 24.0f);
        }
    }
}

TEST_F(LevelFixture, CallingTheTransportInWithoutAHeroNeedsAModeThatNamesOne) {
    Load(Corridor(HeroSpawnMode::Auto));
    HeroTransport* truck = HeroTransport::instance();
    ASSERT_NE(truck, nullptr);
    Map::CallInHeroTransportAnyway();
    engine_.Step();
    EXPECT_FALSE(truck->enteringLevel || truck->hasEnteredLevel);
    EXPECT_EQ(Helicopter::DropOffHeliInstance(), nullptr);
    Map::GetMapData()->heroSpawnMode = HeroSpawnMode::Truck;
    Map::CallInHeroTransportAnyway();
    engine_.Step();
    EXPECT_TRUE(truck->enteringLevel);
    EXPECT_TRUE(truck->containedVeks.empty());
}

TEST_F(LevelFixture, ZiplineEndsPairByTagElseWithTheNearestEarlierEnd) {
    Load(Corridor(HeroSpawnMode::Auto));
    auto& list = Map::GetMapData()->DoodadList();
    std::vector<ZiplinePoint*> points;
    auto add = [&](int c, int r, DoodadType type) {
        auto d = std::make_shared<DoodadInfo>(GridPoint::New(c, r), type);
        auto& go = engine::GameObject::Create("End");
        points.push_back(&go.AddComponent<ZiplinePoint>());
        d->entity = &go;
        list.push_back(d);
        return d;
    };
    add(1, 1, DoodadType::Zipline);
    add(3, 1, DoodadType::Zipline);
    add(5, 1, DoodadType::Zipline)->SetTagAsGridPoint(*GridPoint::New(1, 1));
    add(6, 1, DoodadType::Empty);
    EXPECT_EQ(Map::GetOtherZiplinePoint(points[2]), points[0]);  // its tag
    EXPECT_EQ(Map::GetOtherZiplinePoint(points[1]), points[0]);  // the one before it
    EXPECT_EQ(Map::GetOtherZiplinePoint(points[0]), nullptr);    // none before the first
    points[0]->otherPoint = points[2];
    EXPECT_EQ(Map::GetOtherZiplinePoint(points[2]), nullptr);  // its tagged end is taken
    EXPECT_EQ(Map::GetOtherZiplinePoint(points[1]), nullptr);  // the search stops there
}

TEST_F(LevelFixture, TheExitPortalStandsOnceAboveItsPoint) {
    engine_.RegisterTemplate("Hero Level Exit Portal", [](engine::GameObject&) {});
    Load(Corridor(HeroSpawnMode::Auto));
    Map::CreateExitPortal({32.0f, 16.0f});
    Map::CreateExitPortal({64.0f, 16.0f});
    int portals = 0;
    for (engine::GameObject* go : engine_.AllObjects())
        if (go->name().find("Hero Level Exit Portal") != std::string::npos) {
            ++portals;
            EXPECT_EQ(go->transform().position().x, 48.0f);
            EXPECT_EQ(go->transform().position().y, 128.0f);
        }
    EXPECT_EQ(portals, 1);
}

// Two peers: a hero owned by peer 1 is loaded on both when peer 1 says so; a
// load sent by peer 2 for it changes nothing.
TEST(HeroTransportPeers, OnlyTheHerosOwnerLoadsIt) {
    PeerGroup peers;
    peers.Add(1);
    peers.Add(2);
    std::vector<HeroTransport*> trucks;
    std::vector<TestMarvadiAnim*> heroes;
    for (std::size_t i = 0; i < 2; ++i) {
        level_test::SetUpLevelEngine(*peers.engines[i]);
        peers.On(i, [&] {
            LevelSelectionController::LoadFromMapData(Corridor(HeroSpawnMode::Truck));
            peers.engines[i]->LoadScene(LevelSceneLayout::kName);
            trucks.push_back(HeroTransport::instance());
            auto& hero = Hero();
            Registry::RegisterDeterminsiticGameObject(hero.gameObject());
            hero.SetOwner(PID(std::uint8_t{1}));
            heroes.push_back(&hero);
            return 0;
        });
    }
    peers.Connect();
    auto load = [&](std::size_t from, PID to) {
        peers.On(from, [&] {
            Networking::RPC(to, RpcSignature::Static<Map>("AddVekToHeroTransport"), false,
                            static_cast<engine::Object*>(heroes[from]));
            return 0;
        });
        peers.Step(10);
    };
    load(1, PID::TargetOthers());
    EXPECT_TRUE(trucks[0]->containedVeks.empty());
    EXPECT_FALSE(trucks[0]->enteringLevel);
    load(0, PID::TargetAll());
    // The host's call-in, and then its word that the truck sets off, each land
    // the decision delay after it gave them.
    peers.Step(10);
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(trucks[i]->containedVeks.size(), 1u);
        EXPECT_EQ(trucks[i]->containedVeks[0].get(), heroes[i]);
        EXPECT_TRUE(trucks[i]->enteringLevel);
    }
}

}  // namespace
