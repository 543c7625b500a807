// A checkpoint is a level object, the host's: it is taken on the host's word
// alone. Every peer checks the heroes it shows against the checkpoints, and
// each sent its own word when it saw one reach a flag; the others refused a
// joiner's word ("only the owner may send it"), so every checkpoint a hero
// reached put a refusal in the logs of every peer but the host.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "engine/console/console.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "objects/check_point.hpp"
#include "players/hero_controller.hpp"

namespace {

using players_test::PlayerPeers;

// Two spawn points at the left and a checkpoint at the right.
const std::vector<std::string> kFloorWithCheckpoint = {
    "................................",
    "................................",
    "..X.X.........................P.",
    "################################",
};

class CheckpointPeers : public PlayerPeers {
  protected:
    void SetUp() override {
        StartLevel(kFloorWithCheckpoint, 3);
        HostAndJoinerPlay(60);
        ASSERT_NE(HeroOn(2, 1), nullptr) << "the joiner's hero is on the other joiner";
        for (std::size_t i = 0; i < 3; ++i) logs.push_back(Capture(i));
    }
    std::unique_ptr<engine::ConsoleCapture> Capture(std::size_t i) {
        return std::make_unique<engine::ConsoleCapture>(peers.engines[i]->console());
    }
    CheckPoint* CheckPointOn(std::size_t i) {
        return On(i, [] {
            for (CheckPoint* cp : engine::Engine::Current().FindObjectsOfType<CheckPoint>())
                if (!cp->gameObject().isTemplate()) return cp;
            return static_cast<CheckPoint*>(nullptr);
        });
    }
    std::vector<bool> Taken() {
        return Each<bool>([] { return TakenHere(); });
    }
    static bool TakenHere() {
        for (CheckPoint* cp : engine::Engine::Current().FindObjectsOfType<CheckPoint>())
            if (!cp->gameObject().isTemplate()) return cp->activated;
        return false;
    }
    std::vector<std::unique_ptr<engine::ConsoleCapture>> logs;
};

TEST_F(CheckpointPeers, AJoinersHeroTakesTheCheckpointOnTheHostsWordAlone) {
    ASSERT_NE(CheckPointOn(0), nullptr);
    EXPECT_EQ(Taken(), std::vector<bool>(3, false));
    // The joiner's hero steps up to the flag on its own peer; the others'
    // copies follow it there.
    On(1, [&] {
        TestMarvadiAnim* hero = HeroOn(1, 1);
        hero->SetXY(CheckPointOn(1)->x - 8.0f, hero->y);
        hero->SetPosition();
        return 0;
    });
    ASSERT_TRUE(peers.StepUntil([&] { return Taken() == std::vector<bool>(3, true); }, 120))
        << "taken on every peer";
    peers.Step(30);
    // Every peer took it as the host's checkpoint, and the players start there.
    const int id = On(0, [&] { return CheckPointOn(0)->checkPointID; });
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(On(i, [] { return Slots().currentCheckPointID; }), id) << "peer " << 6 + i;
        EXPECT_FALSE(logs[i]->Contains("Refused")) << "peer " << 6 + i << " refused a call";
    }
}

TEST_F(CheckpointPeers, AJoinersOwnWordThatTheCheckpointIsTakenIsRefused) {
    // The other joiner says the flag is taken while no hero is near it.
    On(2, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*CheckPointOn(2), "ActivateInternal"),
                        false);
        return 0;
    });
    peers.Step(30);
    EXPECT_EQ(Taken(), std::vector<bool>(3, false));
    for (std::size_t i : {0u, 1u})
        EXPECT_TRUE(logs[i]->Contains("Refused CheckPoint.ActivateInternal from peer 8"))
            << "peer " << 6 + i;
}

// A checkpoint the host's hero reaches, on three peers. The host decides it and
// tells the others; every peer, the host too, takes it the decision delay after
// the host's word on the host's clock: the flag goes up and the players'
// respawn point moves there on one frame everywhere. The host took it as it
// sent the word and each other peer as the word came, and the others moved the
// respawn point only on a second word of the host's, so for some frames the
// host alone had taken it.
//
// However long a call that waits for its sender's moment would take, the word
// comes in time: the joiners read the host's clock for such calls as the
// fixture does, as two copies on one machine do (the twelfth of a second
// between states and two frames, 0.1167 s, past the decision delay) and as a
// slower road does (0.25 s). Sent as such a call, the word came a frame or
// more after its moment and the joiners took the checkpoint that much later.
class CheckpointMomentPeers : public PlayerPeers, public ::testing::WithParamInterface<float> {
  protected:
    void SetUp() override {
        StartLevel(kFloorWithCheckpoint, 3);
        HostAndJoinerPlay(60);
        ASSERT_NE(HeroOn(2, 0), nullptr) << "the host's hero is on the other joiner";
        // The offset past the twelfth of a second between states.
        if (GetParam() > 0.0f)
            for (std::size_t j : {1u, 2u})
                On(j, [] { return Connect::SetPeerClock(PID(6), 0.0, GetParam()), 0; });
    }
    static CheckPoint* TheCheckPoint() {
        for (CheckPoint* cp : engine::Engine::Current().FindObjectsOfType<CheckPoint>())
            if (!cp->gameObject().isTemplate()) return cp;
        return nullptr;
    }
};

TEST_P(CheckpointMomentPeers, EveryPeerTakesTheHostsCheckpointOnOneFrame) {
    const int id = On(0, [] { return TheCheckPoint()->checkPointID; });
    ASSERT_NE(On(0, [] { return Slots().currentCheckPointID; }), id);
    // The host's hero steps up to the flag.
    On(0, [&] {
        TestMarvadiAnim* hero = HeroOn(0, 0);
        hero->SetXY(TheCheckPoint()->x - 8.0f, hero->y);
        hero->SetPosition();
        return 0;
    });
    // The frames on which each peer shows the flag taken and the players'
    // respawn point at it, and the first on which the host's word waited.
    std::vector<int> taken(3, -1), respawn(3, -1);
    int told = -1;
    for (int f = 0; f < 60; ++f) {
        peers.Step(1);
        if (told < 0 && On(0, [] { return TheCheckPoint()->TakingWaits(); })) told = f;
        for (std::size_t i = 0; i < 3; ++i) {
            if (taken[i] < 0 && On(i, [] { return TheCheckPoint()->activated; })) taken[i] = f;
            if (respawn[i] < 0 && On(i, [] { return Slots().currentCheckPointID; }) == id)
                respawn[i] = f;
        }
    }
    ASSERT_GE(taken[0], 0) << "taken on the host";
    ASSERT_GE(told, 0) << "the host's word waited for its moment";
    // The decision delay, 0.1 s: six frames after the word.
    EXPECT_EQ(taken[0], told + 6);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(taken[i], taken[0]) << "peer " << 6 + i;
        EXPECT_EQ(respawn[i], taken[0]) << "peer " << 6 + i;
    }
}

INSTANTIATE_TEST_SUITE_P(CallsWays, CheckpointMomentPeers,
                         ::testing::Values(0.0f, 2.0f / 60.0f, 1.0f / 6.0f));

}  // namespace
