// Rescue across peers: a hero reaching a caged prisoner asks the host, which
// brings back the player who died first, or, with nobody dead, turns the
// rescuer into the prisoner; the player gets a life and the new hero walks out
// of the cage on every peer alike.

#include "players_fixture.hpp"

#include "objects/level_object_kinds.hpp"
#include "players/input_reader.hpp"

namespace {

using players_test::PlayerPeers;

// Spawn points at x 32 and 64; a caged prisoner at column 20 (x 320), another
// at column 26.
const std::vector<std::string> kLevel = {
    "................................",
    "................................",
    "..X.X...............C.....C.....",
    "################################",
};

constexpr std::size_t kHost = 0, kJoiner = 1;

class Rescue : public PlayerPeers {
  protected:
    void SetUp() override {
        StartLevel(kLevel, 2);
        On(kHost, [] {
            HeroController::AutoJoinLocalHost();
            return 0;
        });
        peers.Step(6);
        On(kJoiner, [] {
            HeroController::AddLocalPlayer(-1, InputReader::kKeyboardController);
            return 0;
        });
        peers.Step(300);  // the countdown: heroes may move
        for (std::size_t i : {kHost, kJoiner})
            for (int p : {0, 1}) ASSERT_NE(HeroOn(i, p), nullptr);
    }
    void Move(std::size_t owner, int slot, float x) {
        On(owner, [&] {
            HeroOn(owner, slot)->SetXY(x, 8.0f);
            HeroOn(owner, slot)->SetPosition();
            return 0;
        });
    }
    int Cages(std::size_t i) {
        return On(i, [] {
            int n = 0;
            for (const auto& c : Map::State().cages.Entries()) n += c && !c->collapsed;
            return n;
        });
    }
};

TEST_F(Rescue, ARescuedPrisonerBringsBackTheDeadPlayerOnEveryPeer) {
    ASSERT_EQ(Cages(kHost), 2);
    TestMarvadiAnim* lost = HeroOn(kJoiner, 1);
    On(kJoiner, [&] {
        lost->Death(0.0f, 0.0f, nullptr);
        return 0;
    });
    peers.Step(150);  // no life left: the joiner waits
    EXPECT_EQ(HeroOn(kJoiner, 1), lost);
    EXPECT_EQ(On(kJoiner, [] { return HeroController::GetPlayerLives(1); }), 0);

    Move(kHost, 0, 306.0f);  // beside the first cage
    peers.Step(40);
    for (std::size_t i : {kHost, kJoiner}) {
        SCOPED_TRACE(i);
        TestMarvadiAnim* back = HeroOn(i, 1);
        ASSERT_NE(back, nullptr);
        EXPECT_GT(back->health, 0);
        EXPECT_NEAR(back->x, 320.0f, 1.0f) << "out of the cage";
        EXPECT_EQ(Cages(i), 1) << "the cage is open";
        EXPECT_EQ(On(i, [] { return HeroController::GetPlayerLives(1); }), 1);
    }
    EXPECT_NE(HeroOn(kJoiner, 1), lost);
}

TEST_F(Rescue, WithNobodyDeadTheRescuerBecomesThePrisoner) {
    TestMarvadiAnim* before = HeroOn(kJoiner, 1);
    Move(kJoiner, 1, 306.0f);
    peers.Step(40);
    for (std::size_t i : {kHost, kJoiner}) {
        SCOPED_TRACE(i);
        TestMarvadiAnim* now = HeroOn(i, 1);
        ASSERT_NE(now, nullptr);
        EXPECT_NEAR(now->x, 320.0f, 1.0f);
        EXPECT_EQ(On(i, [] { return HeroController::GetPlayerLives(1); }), 2) << "and a life";
        EXPECT_EQ(Cages(i), 1);
    }
    EXPECT_NE(HeroOn(kJoiner, 1), before);
    EXPECT_EQ(
        On(kJoiner,
           [] { return engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>().size(); }),
        2u)
        << "the old hero is gone";
}

// A rescue asked for in another peer's slot is not granted.
TEST_F(Rescue, ARescueAskedForAnotherPeersSlotIsRefused) {
    On(kJoiner, [&] {
        Cage* cage = Map::State().cages.Entries().front().get();
        Networking::RPC(PID::TargetServer(),
                        RpcSignature(*HeroController::Instance(), "MayIRescueThisVek"), true, 0,
                        cage, Ack("MayIRescueThisVek"));
        return 0;
    });
    peers.Step(20);
    EXPECT_EQ(Cages(kHost), 2);
    EXPECT_EQ(On(kHost, [] { return HeroController::GetPlayerLives(0); }), 1);
}

}  // namespace
