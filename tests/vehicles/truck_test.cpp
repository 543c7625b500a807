// The truck heroes ride into a level with: its drive from beyond the left
// edge to its destination, the heroes thrown out 8 apart, the blood it gathers
// once a mission, the fall off a ledge that ends its entry in the air, a
// joiner's copy from the packed state, and two peers letting the same heroes
// out at the same places.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"
#include "peer_group.hpp"
#include "persistence/file_io.hpp"
#include "persistence/player_progress.hpp"
#include "players/hero_controller.hpp"
#include "players/player_slots.hpp"
#include "rules/game_state.hpp"
#include "test_support.hpp"
#include "units/character_controller.hpp"
#include "vehicles/hero_transports.hpp"

namespace {

using level_test::Draw;
using level_test::LevelFixture;

std::shared_ptr<MapData> TruckLevel(const std::vector<std::string>& rows) {
    auto record = Draw(rows);
    record->heroSpawnMode = HeroSpawnMode::Truck;
    return record;
}

const std::vector<std::string> kRoad = {
    "................",
    "................",
    "................",
    "################",
};

TestMarvadiAnim& Hero(const char* name = "Hero") {
    return engine::GameObject::Create(name).AddComponent<TestMarvadiAnim>();
}

// A fresh progress record, saved into a folder of the test's own.
class FreshProgress {
  public:
    // The progress is each engine's own: the running engine's starts cleared,
    // and engines made later read theirs from the empty folder.
    FreshProgress() {
        FileIO::SetDataRoot(tmp_.path());
        if (engine::Engine::CurrentOrNull()) PlayerProgress::ClearProgress();
    }
    ~FreshProgress() {
        if (engine::Engine::CurrentOrNull()) PlayerProgress::Forget();
        FileIO::SetDataRoot(std::nullopt);
    }

  private:
    testing_support::TempFolder tmp_;
};

class Truck : public LevelFixture {
  protected:
    FreshProgress progress_;

    // Steps until the truck has let its heroes out (or 10 s went by).
    void DriveIn(HeroTransport& truck) {
        for (int i = 0; i < 600 && !truck.hasReleasedHeros; ++i) engine_.Step();
        ASSERT_TRUE(truck.hasReleasedHeros);
    }
};

TEST_F(Truck, ItDrivesInStopsAtTheStartAndThrowsTheHeroesOutEightApart) {
    Load(TruckLevel(kRoad));
    HeroTransport* truck = HeroTransport::instance();
    ASSERT_NE(truck, nullptr);
    auto& first = Hero("First");
    auto& second = Hero("Second");
    Map::AddVekToHeroTransport(&first);
    Map::AddVekToHeroTransport(&second);
    engine_.Step();
    // From x = -24 on the ground found under the start (the earth's top at 8).
    EXPECT_LT(truck->x, 0.0f);
    EXPECT_EQ(truck->y, 8.0f);
    EXPECT_EQ(truck->destinationX, Map::FindStartLocation().x);
    bool arrived = false;
    for (int i = 0; i < 600 && !arrived; ++i) {
        engine_.Step();
        arrived = truck->hasEnteredLevel;
    }
    ASSERT_TRUE(arrived);
    EXPECT_EQ(truck->x, truck->destinationX);
    EXPECT_FALSE(truck->enteringLevel);
    // Its arrival is the first checkpoint: 32 on and 16 up.
    EXPECT_NEAR(Slots().checkPointStart.x, truck->x + 32.0f, 0.01f);
    EXPECT_NEAR(Slots().checkPointStart.y, truck->y + 16.0f, 0.01f);
    EXPECT_EQ(HeroController::GetCurrentCheckPointID(), -1);
    // The next frame they jump out: the first of the list leftmost, 16 and 24
    // right of the truck, 24 up, with a hop of 360 to 430.
    EXPECT_TRUE(first.HidingPlayer);
    const float x = truck->x, y = truck->y;
    engine_.Step();
    EXPECT_TRUE(truck->containedVeks.empty());
    for (auto [hero, dx] : {std::pair{&first, 16.0f}, std::pair{&second, 24.0f}}) {
        EXPECT_FALSE(hero->HidingPlayer);
        EXPECT_TRUE(hero->enabled());
        EXPECT_NEAR(hero->x, x + dx, 2.0f) << hero->gameObject().name();
        EXPECT_NEAR(hero->y, y + 24.0f, 8.0f) << hero->gameObject().name();
    }
    EXPECT_LT(first.x, second.x);
    EXPECT_TRUE(Map::HeroTransportHasEntered());
}

TEST_F(Truck, ItsBloodShowsByTheCountOfBloodiedMissions) {
    Load(TruckLevel(kRoad));
    HeroTransport* truck = HeroTransport::instance();
    ASSERT_NE(truck, nullptr);
    auto& sprite = truck->gameObject().GetComponent<engine::SpriteSM>() != nullptr
                       ? *truck->gameObject().GetComponent<engine::SpriteSM>()
                       : truck->gameObject().AddComponent<engine::SpriteSM>();
    truck->sprite = &sprite;
    // Count, sheet column, drips shown.
    const struct {
        int count, column;
        bool drips;
    } cases[] = {{0, 10, false}, {3, 7, false}, {9, 1, false}, {10, 0, true}, {14, 0, true}};
    for (const auto& c : cases) {
        PlayerProgress::Instance().truckBloodSplatter = c.count;
        truck->PlayFrame(1);
        EXPECT_EQ(sprite.lowerLeftPixel().x, 64.0f * c.column) << c.count;
        EXPECT_EQ(sprite.lowerLeftPixel().y, 64.0f) << "odd frames on the first row";
        truck->PlayFrame(2);
        EXPECT_EQ(sprite.lowerLeftPixel().y, 128.0f) << "even frames on the second";
        ASSERT_NE(truck->bloodDrip1.get(), nullptr);
        EXPECT_EQ(truck->bloodDrip1->activeSelf(), c.drips) << c.count;
        EXPECT_EQ(truck->bloodDrip2->activeSelf(), c.drips) << c.count;
    }
}

TEST_F(Truck, RunningSoldiersOverBloodiesItOnceAMission) {
    GameState::Current().campaignName = "Jungle";
    const std::vector<std::string> road = {
        "................",
        "................",
        ".MM.............",
        "################",
    };
    auto play = [&](int level) {
        GameState::Current().levelNumber = level;
        Load(TruckLevel(road));
        HeroTransport* truck = HeroTransport::instance();
        ASSERT_NE(truck, nullptr);
        Map::AddVekToHeroTransport(&Hero());
        DriveIn(*truck);
    };
    play(3);
    EXPECT_EQ(PlayerProgress::Instance().truckBloodSplatter, 1) << "two soldiers, one mission";
    EXPECT_EQ(PlayerProgress::Instance().lastMissionThatBloodiedTheTruck, "Jungle 3");
    play(3);
    EXPECT_EQ(PlayerProgress::Instance().truckBloodSplatter, 1) << "the same mission again";
    play(4);
    EXPECT_EQ(PlayerProgress::Instance().truckBloodSplatter, 2);
    EXPECT_EQ(PlayerProgress::Instance().lastMissionThatBloodiedTheTruck, "Jungle 4");
}

TEST_F(Truck, OffALedgeOverNothingItsEntryEndsInTheAir) {
    // The road ends after three columns; nothing lies below.
    Load(TruckLevel({
        "................",
        "................",
        "###.............",
    }));
    HeroTransport* truck = HeroTransport::instance();
    ASSERT_NE(truck, nullptr);
    auto& hero = Hero();
    Map::AddVekToHeroTransport(&hero);
    bool ended = false;
    for (int i = 0; i < 600 && !ended; ++i) {
        engine_.Step();
        ended = truck->hasEnteredLevel;
    }
    ASSERT_TRUE(ended);
    EXPECT_LT(truck->x, truck->destinationX);
    EXPECT_LT(truck->groundHeight, 0.0f);
    EXPECT_FALSE(truck->settled);
    // Let out where it is; below the level's bottom the hero comes out at 64.
    const float x = truck->x, y = truck->y;
    engine_.Step();
    EXPECT_FALSE(hero.HidingPlayer);
    EXPECT_NEAR(hero.x, x + 16.0f, 2.0f);
    EXPECT_NEAR(hero.y, y < 0.0f ? 64.0f : y + 24.0f, 8.0f);
}

TEST_F(Truck, WithNoGroundUnderTheStartItsGroundIs128) {
    Load(TruckLevel({
        "................",
        "................",
        "..........######",
    }));
    HeroTransport::EnterLevel({80.0f, 40.0f, 0.0f});
    HeroTransport* truck = HeroTransport::instance();
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->groundHeight, 128.0f);
    EXPECT_EQ(truck->y, 128.0f);
    // A second call changes nothing.
    engine_.Step();
    const float x = truck->x;
    HeroTransport::EnterLevel({300.0f, 40.0f, 0.0f});
    EXPECT_EQ(truck->destinationX, 80.0f);
    EXPECT_EQ(truck->x, x);
}

TEST_F(Truck, AJoinersTruckTakesTheDriveFromThePackedState) {
    Load(TruckLevel(kRoad));
    HeroTransport* truck = HeroTransport::instance();
    ASSERT_NE(truck, nullptr);
    Map::AddVekToHeroTransport(&Hero());
    DriveIn(*truck);
    VantorStream packed;
    truck->PackState(packed);
    // A joiner's truck, hidden and never called.
    auto& joiner = engine::GameObject::Create("Joiner's Truck").AddComponent<HeroTransport>();
    EXPECT_FALSE(joiner.gameObject().activeSelf());
    VantorStream read(packed.ByteArray());
    joiner.UnpackState(read);
    EXPECT_TRUE(joiner.gameObject().activeSelf());
    EXPECT_TRUE(joiner.hasEnteredLevel);
    EXPECT_TRUE(joiner.hasReleasedHeros);
    EXPECT_FALSE(joiner.enteringLevel);
    EXPECT_EQ(joiner.x, truck->x);
    EXPECT_EQ(joiner.y, truck->y);
    EXPECT_EQ(joiner.transform().position().x, truck->x);
}

// Two peers drive their own trucks; the hero of peer 1 comes out at the same
// place with the same hop on both.
TEST(TruckPeers, BothPeersLetTheSameHeroOutAlike) {
    FreshProgress progress;
    PeerGroup peers;
    peers.Add(1);
    peers.Add(2);
    std::vector<HeroTransport*> trucks;
    std::vector<TestMarvadiAnim*> heroes;
    for (std::size_t i = 0; i < 2; ++i) {
        level_test::SetUpLevelEngine(*peers.engines[i]);
        peers.On(i, [&] {
            LevelSelectionController::LoadFromMapData(TruckLevel(kRoad));
            peers.engines[i]->LoadScene(LevelSceneLayout::kName);
            trucks.push_back(HeroTransport::instance());
            auto& hero = Hero();
            Registry::RegisterDeterminsiticGameObject(hero.gameObject());
            hero.SetOwner(PID(std::uint8_t{1}));
            heroes.push_back(&hero);
            return 0;
        });
    }
    ASSERT_NE(trucks[0], nullptr);
    ASSERT_NE(trucks[1], nullptr);
    peers.Connect();
    peers.On(0, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature::Static<Map>("AddVekToHeroTransport"), false,
                        static_cast<engine::Object*>(heroes[0]));
        return 0;
    });
    // Where each peer's hero stands the frame its own truck lets it out.
    struct Out {
        bool seen = false;
        float truckX = 0, x = 0, y = 0, yI = 0;
    } out[2];
    for (int i = 0; i < 600 && !(out[0].seen && out[1].seen); ++i) {
        peers.Step();
        for (std::size_t p = 0; p < 2; ++p)
            if (!out[p].seen && trucks[p]->hasReleasedHeros)
                out[p] = {true, trucks[p]->x, heroes[p]->x, heroes[p]->y, heroes[p]->yI};
    }
    ASSERT_TRUE(out[0].seen && out[1].seen);
    EXPECT_EQ(out[0].truckX, out[1].truckX);
    EXPECT_NEAR(out[0].x, out[0].truckX + 16.0f, 2.0f);
    EXPECT_EQ(out[0].x, out[1].x);
    EXPECT_EQ(out[0].y, out[1].y);
    EXPECT_EQ(out[0].yI, out[1].yI) << "the same hop, from the hero's own numbers";
    for (TestMarvadiAnim* hero : heroes) EXPECT_FALSE(hero->HidingPlayer);
}

}  // namespace
