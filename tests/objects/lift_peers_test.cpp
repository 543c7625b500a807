// A lift on a level played by several peers: the host's move reaches every
// peer, a move asked from a joiner (or a switch's call there) is made by the
// host from its own place of the lift, a joiner's lift place is never taken,
// and a peer that joins late gets the place of a lift that has moved.

#include "../players/players_fixture.hpp"

#include "map/doodad_info.hpp"
#include "net/rpc_controller.hpp"
#include "objects/elevator.hpp"

namespace {

using players_test::PlayerPeers;

// A shaft under a ceiling: a lift stands at column 12 on the floor, a ledge two
// columns to its right three rows up and one two columns to its left six rows up.
const std::vector<std::string> kShaft = {
    "################################", "................................",
    "................................", "................................",
    "................................", "................................",
    "..........#.....................", "................................",
    "................................", "..............#.................",
    "..............#.................", "..X.X.........#.................",
    "################################",
};
constexpr int kLiftCollumn = 12, kLiftRow = 1;

class LiftPeers : public PlayerPeers {
  protected:
    std::vector<Elevator*> lifts;

    void AddPeer(std::uint8_t id) {
        peers.Add(id, [&](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            players::RegisterTemplates(e);
            auto record = level_test::Draw(kShaft);
            for (const auto& d : record->DoodadList())
                if (d->type == DoodadType::SpawnPoint) d->variation = 1;
            record->DoodadList().push_back(std::make_shared<DoodadInfo>(
                GridPoint::New(kLiftCollumn, kLiftRow), DoodadType::Elevator, 0));
            Networking::SetSeed(77);
            LevelSelectionController::LoadFromMapData(record);
            e.LoadScene(LevelSceneLayout::kName);
        });
    }
    void SetUp() override {
        AddPeer(6);
        AddPeer(7);
        for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
        peers.Step(10);
        lifts = peers.Collect([] { return Lift(); });
        ASSERT_TRUE(lifts[0] && lifts[1]);
    }
    static Elevator* Lift() {
        for (const auto& d : Map::GetMapData()->DoodadList())
            if (d->type == DoodadType::Elevator && d->entity.get())
                return d->entity.get()->GetComponent<Elevator>();
        return nullptr;
    }
    std::vector<float> Heights() {
        std::vector<float> out;
        for (std::size_t i = 0; i < lifts.size(); ++i)
            out.push_back(On(i, [&] { return lifts[i]->y; }));
        return out;
    }
    bool AllStill() {
        for (std::size_t i = 0; i < lifts.size(); ++i)
            if (On(i, [&] { return lifts[i]->moving; })) return false;
        return true;
    }
    // Long enough for an ask to reach the host and its move to come back.
    void RunToStop() {
        peers.Step(20);
        peers.StepUntil([&] { return AllStill(); }, 300);
    }
    static float Floor() { return Map::GetCenterPosition(kLiftCollumn, kLiftRow).y; }
};

TEST_F(LiftPeers, TheHostsMoveStopsAtTheFirstLedgeOnEveryPeer) {
    const float start = On(0, [] { return Floor(); });
    ASSERT_EQ(Heights(), (std::vector<float>{start, start}));
    On(0, [&] {
        lifts[0]->GoUp();
        return 0;
    });
    RunToStop();
    // Level with the right ledge's top, then with the left one's.
    EXPECT_EQ(Heights(), (std::vector<float>{start + 48.0f, start + 48.0f}));
    On(0, [&] {
        lifts[0]->GoUp();
        return 0;
    });
    RunToStop();
    EXPECT_EQ(Heights(), (std::vector<float>{start + 96.0f, start + 96.0f}));
}

TEST_F(LiftPeers, AJoinersAskAndAJoinersActivateMoveTheLiftOnEveryPeer) {
    const float start = On(0, [] { return Floor(); });
    On(1, [&] {
        lifts[1]->GoUp();
        return 0;
    });
    RunToStop();
    EXPECT_EQ(Heights(), (std::vector<float>{start + 48.0f, start + 48.0f}));
    // A switch's call on the joiner alone brings it down on both peers.
    On(1, [&] {
        lifts[1]->Activate();
        return 0;
    });
    RunToStop();
    const std::vector<float> down = Heights();
    EXPECT_LT(down[0], start + 48.0f);
    EXPECT_EQ(down[1], down[0]);
}

TEST_F(LiftPeers, AJoinersMoveToAFarPlaceIsNeverTaken) {
    const float start = On(0, [] { return Floor(); });
    const float x = On(0, [&] { return lifts[0]->x; });
    // A hostile joiner tells every peer the lift is far away and should go up
    // from there.
    On(1, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*lifts[1], "GoUpRPC"), true, x + 400.0f,
                        start + 300.0f);
        return 0;
    });
    RunToStop();
    // The host moved it from its own place: level with the first ledge.
    for (std::size_t i : {0u, 1u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(On(i, [&] { return lifts[i]->x; }), x);
        EXPECT_EQ(On(i, [&] { return lifts[i]->y; }), start + 48.0f);
    }
}

TEST_F(LiftPeers, APeerThatJoinsLateGetsTheLiftsPlace) {
    const float start = On(0, [] { return Floor(); });
    On(0, [&] {
        lifts[0]->GoUp();
        return 0;
    });
    RunToStop();
    AddPeer(8);
    peers.Handshake(2);
    peers.Step(20);
    Elevator* late = On(2, [] { return Lift(); });
    ASSERT_TRUE(late);
    EXPECT_EQ(On(2, [&] { return late->y; }), start + 48.0f);
    EXPECT_FALSE(On(2, [&] { return late->moving; }));
}

}  // namespace
