// Teleport doors on a level three peers play: a joiner's hero goes through a
// paid entrance once (every purse pays once, every peer's door is used up) and
// comes back out through the exit, bursting the entrance open; a peer cannot
// send another player's hero through.

#include "../players/players_fixture.hpp"

#include "engine/console/console.hpp"
#include "map/doodad_info.hpp"
#include "objects/teleport_door.hpp"
#include "players/player_inventory.hpp"

namespace {

using players_test::PlayerPeers;

// The entrance (column 6) by the start, the exit (column 26) far right, and
// a second exit door beside it where the heroes arrive.
const std::vector<std::string> kStreet = {
    "................................",
    "................................",
    "..X.X...........................",
    "################################",
};
constexpr int kEntrance = 6, kExit = 26, kArrival = 29;

class TeleportPeers : public PlayerPeers {
  protected:
    std::vector<TeleportDoor*> entrances, exits;

    void SetUp() override {
        for (int i = 0; i < 3; ++i)
            peers.Add(static_cast<std::uint8_t>(6 + i), [&](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                players::RegisterTemplates(e);
                auto record = level_test::Draw(kStreet);
                for (const auto& d : record->DoodadList())
                    if (d->type == DoodadType::SpawnPoint) d->variation = 1;
                for (auto [c, v] : {std::pair{kEntrance, 2}, {kExit, 3}, {kArrival, 3}})
                    record->DoodadList().push_back(std::make_shared<DoodadInfo>(
                        GridPoint::New(c, 1), DoodadType::MookDoor, v));
                Networking::SetSeed(77);
                LevelSelectionController::LoadFromMapData(record);
                e.LoadScene(LevelSceneLayout::kName);
                PlayerInventory::Reset();
                PlayerInventory::AddDollars(12);
            });
        for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
        peers.Step(4);
        HostAndJoinerPlay(60);
        ASSERT_TRUE(HeroOn(0, 1) && HeroOn(1, 1) && HeroOn(2, 1));
        entrances = peers.Collect([] { return DoorAt(kEntrance); });
        exits = peers.Collect([] { return DoorAt(kExit); });
        for (std::size_t i = 0; i < 3; ++i) ASSERT_TRUE(entrances[i] && exits[i]);
    }
    static TeleportDoor* DoorAt(int c) {
        for (const auto& d : Map::GetMapData()->DoodadList())
            if (d->type == DoodadType::MookDoor && d->position->collumn == c && d->entity.get())
                return d->entity.get()->GetComponent<TeleportDoor>();
        return nullptr;
    }
    std::vector<int> Purses() {
        return peers.Collect([] { return PlayerInventory::Dollars(); });
    }
    std::vector<bool> Used(std::vector<TeleportDoor*>& doors) {
        std::vector<bool> out;
        for (std::size_t i = 0; i < doors.size(); ++i)
            out.push_back(On(i, [&] { return doors[i]->used; }));
        return out;
    }
    // The joiner's hero as each peer sees it.
    std::vector<float> JoinersHeroX() {
        std::vector<float> out;
        for (std::size_t i = 0; i < 3; ++i) out.push_back(On(i, [&] { return HeroOn(i, 1)->x; }));
        return out;
    }
    // The joiner's own peer steps its hero to the door and presses use there.
    bool UseOnJoiner(std::vector<TeleportDoor*>& doors) {
        On(1, [&] {
            TestMarvadiAnim* hero = HeroOn(1, 1);
            hero->SetXY(doors[1]->x - 8.0f, hero->y);
            hero->SetPosition();
            return 0;
        });
        peers.Step(20);  // every peer sees the hero there
        return On(1, [&] { return doors[1]->Activate(HeroOn(1, 1)); });
    }
};

TEST_F(TeleportPeers, AJoinersHeroPaysOnceGoesThroughAndComesBack) {
    ASSERT_EQ(Purses(), (std::vector<int>{12, 12, 12}));
    ASSERT_TRUE(UseOnJoiner(entrances));
    // A second press while the first is granted changes nothing.
    On(1, [&] { return entrances[1]->Activate(HeroOn(1, 1)); });
    peers.Step(20);
    EXPECT_EQ(Purses(), (std::vector<int>{7, 7, 7}));
    // A second later the heroes stand by the arrival door on every peer.
    peers.Step(80);
    EXPECT_EQ(Used(entrances), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Purses(), (std::vector<int>{7, 7, 7}));
    const float arrival = On(0, [] { return DoorAt(kArrival)->x; });
    for (float x : JoinersHeroX()) EXPECT_NEAR(x, arrival + 16.0f, 24.0f);
    // A used entrance takes nobody else.
    EXPECT_FALSE(On(1, [&] { return entrances[1]->Activate(HeroOn(1, 1)); }));

    // Back out through the exit: a second to go in, two more to come out by
    // the entrance, which bursts open.
    ASSERT_TRUE(UseOnJoiner(exits));
    peers.Step(200);
    EXPECT_EQ(Used(exits), (std::vector<bool>{true, true, true}));
    const float entrance = On(0, [&] { return entrances[0]->x; });
    for (float x : JoinersHeroX()) EXPECT_NEAR(x, entrance + 16.0f, 24.0f);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(On(i, [&] { return entrances[i]->isDestroyed; })) << "peer " << i;
    EXPECT_EQ(Purses(), (std::vector<int>{7, 7, 7}));
}

TEST_F(TeleportPeers, APeerCannotSendAnotherPlayersHeroThrough) {
    engine::ConsoleCapture console(peers.engines[0]->console());
    // Peer 8 asks the host to send the host's own hero through the entrance.
    On(2, [&] {
        TestMarvadiAnim* hostsHero = HeroOn(2, 0);
        EXPECT_FALSE(entrances[2]->Activate(hostsHero));
        Networking::RPC(PID::TargetServer(), RpcSignature(*entrances[2], "UseRequestRPC"), true,
                        hostsHero);
        // And speaks as the host.
        Networking::RPC(PID::TargetAll(), RpcSignature(*entrances[2], "UsedRPC"), true, hostsHero);
        return 0;
    });
    peers.Step(120);
    EXPECT_EQ(Used(entrances), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Purses(), (std::vector<int>{12, 12, 12}));
    EXPECT_TRUE(console.Contains("a teleport request from peer 8 for a unit it does not own"));
}

}  // namespace
