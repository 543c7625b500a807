// Rescue across peers: a hero reaching a caged prisoner asks the host, which
// brings back the player who died first, or, with nobody dead, turns the
// rescuer into the prisoner; the player gets a life and the new hero walks out
// of the cage on every peer alike.

#include "players_fixture.hpp"

#include <algorithm>

#include "heroes/rescue_vek.hpp"
#include "players/input_reader.hpp"
#include "rules/game_state.hpp"
#include "rules/level_stats.hpp"
#include "rules/statistics_controller.hpp"
#include "terrain/cage.hpp"
#include "units/unit_searches.hpp"

namespace {

using players_test::PlayerPeers;

// Spawn points at x 32 and 64; two caged prisoners further right.
const std::vector<std::string> kLevel = {
    "................................", "................................",
    "....................C.....C.....", "..X.X...........................",
    "################################",
};

constexpr std::size_t kHost = 0, kJoiner = 1;
// Frames (at 60 a second) for a reached prisoner to break free, flash and go:
// 0.73 s of ropes and 0.35 s of flash, and the calls between the peers.
constexpr int kBreakingFree = 100;

class Rescue : public PlayerPeers {
  protected:
    void SetUp() override {
        StartLevel(kLevel, 2);
        HostAndJoinerPlay(300);  // past the countdown: heroes may move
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
    // Prisoners still there on peer i.
    int Prisoners(std::size_t i) {
        return On(i, [] {
            return static_cast<int>(
                engine::Engine::Current().FindObjectsOfType<RescueVek>().size());
        });
    }
    // Every peer breaks the first cage (as its collapse reaches them all); the
    // prisoner is freed. Returns where it stands.
    float BreakTheFirstCage() {
        float x = 0.0f;
        for (std::size_t i : {kHost, kJoiner})
            On(i, [&] {
                Cage* cage = Map::State().cages.Entries().front().get();
                cage->Collapse(0.0f, 0.0f, 1.0f);
                return 0;
            });
        peers.Step(30);
        On(kHost, [&] {
            for (RescueVek* v : engine::Engine::Current().FindObjectsOfType<RescueVek>())
                if (v->freed) x = v->transform().position().x;
            return 0;
        });
        return x;
    }
};

// Each caged prisoner counts once in the level's figures on every peer (the
// empty cages over the spawn points hold none), and the search for the hero
// awaiting rescue nearest a point finds the one on that side.
TEST_F(Rescue, EachCagedPrisonerCountsInTheFiguresAndIsFoundFromItsSide) {
    for (std::size_t i : {kHost, kJoiner}) {
        SCOPED_TRACE("peer " + std::to_string(i));
        On(i, [] {
            const LevelStats* stats = StatisticsController::PeekStats();
            ASSERT_NE(stats, nullptr);
            EXPECT_EQ(stats->totalCages, 2);
            auto all = engine::Engine::Current().FindObjectsOfType<RescueVek>();
            ASSERT_EQ(all.size(), 2u);
            std::sort(all.begin(), all.end(), [](RescueVek* a, RescueVek* b) {
                return a->transform().position().x < b->transform().position().x;
            });
            EXPECT_EQ(MapUnitSearches::GetNearestRescueVek(0.0f, 8.0f), all[0]);
            EXPECT_EQ(MapUnitSearches::GetNearestRescueVek(500.0f, 8.0f), all[1]);
        });
    }
}

TEST_F(Rescue, ARescuedPrisonerBringsBackTheDeadPlayerOnEveryPeer) {
    ASSERT_EQ(Prisoners(kHost), 2);
    const float prisonerX = BreakTheFirstCage();
    ASSERT_GT(prisonerX, 0.0f) << "freed";
    TestMarvadiAnim* lost = HeroOn(kJoiner, 1);
    On(kJoiner, [&] {
        lost->Death(0.0f, 0.0f, nullptr);
        return 0;
    });
    peers.Step(150);  // no life left: the joiner waits
    EXPECT_EQ(HeroOn(kJoiner, 1), lost);
    EXPECT_EQ(On(kJoiner, [] { return HeroController::GetPlayerLives(1); }), 0);

    Move(kHost, 0, prisonerX - 8.0f);  // beside the freed prisoner
    peers.Step(10);
    // The rescued player is looked for where the prisoner stands, on every peer.
    for (std::size_t i : {kHost, kJoiner}) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(On(i, [] { return HeroController::GetPlayer(1)->GetFollowPosition().x; }),
                    prisonerX, 1.0f);
    }
    peers.Step(kBreakingFree);
    for (std::size_t i : {kHost, kJoiner}) {
        SCOPED_TRACE(i);
        TestMarvadiAnim* back = HeroOn(i, 1);
        ASSERT_NE(back, nullptr);
        EXPECT_GT(back->health, 0);
        EXPECT_NEAR(back->x, prisonerX, 1.0f) << "where the prisoner stood";
        EXPECT_EQ(Prisoners(i), 1) << "the prisoner became the hero";
        EXPECT_EQ(On(i, [] { return HeroController::GetPlayerLives(1); }), 1);
    }
    EXPECT_NE(HeroOn(kJoiner, 1), lost);
}

TEST_F(Rescue, WithNobodyDeadTheRescuerBecomesThePrisoner) {
    const float prisonerX = BreakTheFirstCage();
    TestMarvadiAnim* before = HeroOn(kJoiner, 1);
    Move(kJoiner, 1, prisonerX - 8.0f);
    peers.Step(kBreakingFree);
    for (std::size_t i : {kHost, kJoiner}) {
        SCOPED_TRACE(i);
        TestMarvadiAnim* now = HeroOn(i, 1);
        ASSERT_NE(now, nullptr);
        EXPECT_NEAR(now->x, prisonerX, 1.0f);
        EXPECT_EQ(On(i, [] { return HeroController::GetPlayerLives(1); }), 2) << "and a life";
        EXPECT_EQ(Prisoners(i), 1);
    }
    EXPECT_NE(HeroOn(kJoiner, 1), before);
    EXPECT_EQ(
        On(kJoiner,
           [] { return engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>().size(); }),
        2u)
        << "the old hero is gone";
}

// The rescuer's old hero is called away on every peer, not only on its
// owner's: each copy leaves the slot (a hero in no slot shows slot 5) and
// starts to fade on the frame the owner's does, and is gone a second later.
TEST_F(Rescue, TheSwappedOutHeroLeavesItsSlotOnEveryPeer) {
    const float prisonerX = BreakTheFirstCage();
    const NID old = On(kJoiner, [&] { return Registry::GetNID(*HeroOn(kJoiner, 1)); });
    auto oldOn = [&](std::size_t i) {
        return On(i, [&] { return dynamic_cast<TestMarvadiAnim*>(Registry::GetObject(old)); });
    };
    Move(kJoiner, 1, prisonerX - 8.0f);
    int frames = 0;
    while (!oldOn(kJoiner)->recalling && frames < 60) {
        peers.Step(1);
        ++frames;
    }
    ASSERT_TRUE(oldOn(kJoiner)->recalling) << "the owner called its hero away";
    for (std::size_t i : {kHost, kJoiner}) {
        SCOPED_TRACE(i);
        TestMarvadiAnim* copy = oldOn(i);
        ASSERT_NE(copy, nullptr) << "still fading";
        EXPECT_TRUE(copy->recalling);
        EXPECT_EQ(On(i, [&] { return copy->playerNum(); }), 5);
        EXPECT_NE(HeroOn(i, 1), copy);
    }
    peers.Step(59);
    for (std::size_t i : {kHost, kJoiner}) EXPECT_NE(oldOn(i), nullptr) << i << ": fading";
    peers.Step(2);
    for (std::size_t i : {kHost, kJoiner}) EXPECT_EQ(oldOn(i), nullptr) << i << ": gone";
}

// In a hardcore campaign the rescue's life goes to the count every player
// shares, and every peer counts it, not only the rescuer's.
TEST_F(Rescue, AHardcoreRescueGivesTheSharedLifeOnEveryPeer) {
    for (std::size_t i : {kHost, kJoiner})
        On(i, [] {
            auto& save = GameState::Current().currentWorldmapSave.emplace();
            save.worldMapIsHardcoreCampaign = true;
            save.hardcoreLives = 2;
            save.hardcoreModeAvailableVeks = {HeroType::Kordath};
            GameState::Current().returnToWorldMap = true;  // the slot's campaign
            return 0;
        });
    const float prisonerX = BreakTheFirstCage();
    Move(kHost, 0, prisonerX - 8.0f);
    peers.Step(kBreakingFree);
    for (std::size_t i : {kHost, kJoiner}) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(HeroOn(i, 0)->x, prisonerX, 1.0f) << "the rescuer became the prisoner";
        EXPECT_EQ(On(i, [] { return GameState::Current().currentWorldmapSave->hardcoreLives; }), 3);
        EXPECT_EQ(On(i, [] { return HeroController::GetPlayerLives(1); }), 3);
    }
}

// A rescue asked for in another peer's slot is not granted.
TEST_F(Rescue, ARescueAskedForAnotherPeersSlotIsRefused) {
    BreakTheFirstCage();
    On(kJoiner, [&] {
        RescueVek* vek = nullptr;
        for (RescueVek* v : engine::Engine::Current().FindObjectsOfType<RescueVek>())
            if (v->freed) vek = v;
        Networking::RPC(PID::TargetServer(),
                        RpcSignature(*HeroController::Instance(), "MayIRescueThisVek"), true, 0,
                        vek, Ack("MayIRescueThisVek"));
        return 0;
    });
    peers.Step(20);
    EXPECT_EQ(Prisoners(kHost), 2);
    EXPECT_EQ(On(kHost, [] { return HeroController::GetPlayerLives(0); }), 1);
}

// Only the host says a prisoner has gone: a joiner that sends it meets a
// prisoner still there on the host, and still to be rescued.
TEST_F(Rescue, OnlyTheHostTakesAPrisonerAway) {
    const float prisonerX = BreakTheFirstCage();
    On(kJoiner, [&] {
        for (RescueVek* v : engine::Engine::Current().FindObjectsOfType<RescueVek>())
            if (v->freed)
                Networking::RPC(PID::TargetAll(),
                                RpcSignature(*HeroController::Instance(), "DestroyRescueVekRPC"),
                                false, v);
        return 0;
    });
    peers.Step(20);
    EXPECT_EQ(Prisoners(kHost), 2);
    Move(kHost, 0, prisonerX - 8.0f);
    peers.Step(kBreakingFree);
    EXPECT_EQ(Prisoners(kHost), 1) << "the host's own word takes it";
    EXPECT_NEAR(HeroOn(kHost, 0)->x, prisonerX, 1.0f);
}

// Three peers: the prisoner a joiner's hero reaches goes once on each of them,
// and the joiner's new hero comes out of it on each.
class RescueThreePeers : public Rescue {
  protected:
    void SetUp() override {
        StartLevel(kLevel, 3);
        HostAndJoinerPlay(300);
        for (std::size_t i = 0; i < 3; ++i)
            for (int p : {0, 1}) ASSERT_NE(HeroOn(i, p), nullptr);
    }
};

TEST_F(RescueThreePeers, ThePrisonerGoesOnEveryPeerOnceAndItsHeroComesOutOnEach) {
    for (std::size_t i = 0; i < 3; ++i)
        On(i, [&] {
            Map::State().cages.Entries().front()->Collapse(0.0f, 0.0f, 1.0f);
            return 0;
        });
    peers.Step(30);
    float prisonerX = 0.0f;
    NID id = NID::NoID();
    On(kHost, [&] {
        for (RescueVek* v : engine::Engine::Current().FindObjectsOfType<RescueVek>())
            if (v->freed) {
                prisonerX = v->transform().position().x;
                id = Registry::GetNID(*v);
            }
        return 0;
    });
    ASSERT_FALSE(id == NID::NoID()) << "freed";
    TestMarvadiAnim* before = HeroOn(kJoiner, 1);
    Move(kJoiner, 1, prisonerX - 8.0f);
    // Times the prisoner went on peer i.
    auto goneTimes = [&](std::size_t i) {
        return On(i, [&] {
            int n = 0;
            for (const NID& d : Registry::DestroyedMapObjects()) n += d == id ? 1 : 0;
            return n;
        });
    };
    peers.Step(30);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i) + " while it breaks free");
        EXPECT_EQ(Prisoners(i), 2);
        EXPECT_EQ(goneTimes(i), 0);
    }
    peers.Step(kBreakingFree + 60);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(Prisoners(i), 1);
        EXPECT_EQ(goneTimes(i), 1);
        TestMarvadiAnim* now = HeroOn(i, 1);
        ASSERT_NE(now, nullptr);
        EXPECT_FALSE(now->HidingPlayer) << "shown once the prisoner went";
        EXPECT_NEAR(now->x, prisonerX, 1.0f);
        EXPECT_EQ(On(i, [] { return HeroController::GetPlayerLives(1); }), 2);
    }
    EXPECT_NE(HeroOn(kJoiner, 1), before);
}

// Only the slot's owner calls its hero away: the host's call for the
// joiner's hero leaves the copy on a third peer where it is.
TEST_F(RescueThreePeers, AHeroCalledAwayByAnotherPeerStays) {
    constexpr std::size_t kThird = 2;
    On(kHost, [&] {
        Networking::RPC(PID::TargetOthers(),
                        RpcSignature(*HeroController::GetPlayer(1), "RecallHeroRPC"), false,
                        HeroOn(kHost, 1), static_cast<double>(::Connect::Timef()));
        return 0;
    });
    peers.Step(20);
    for (std::size_t i : {kJoiner, kThird}) {
        SCOPED_TRACE(i);
        ASSERT_NE(HeroOn(i, 1), nullptr) << "still the slot's hero";
        EXPECT_FALSE(HeroOn(i, 1)->recalling);
        EXPECT_EQ(On(i, [&] { return HeroOn(i, 1)->playerNum(); }), 1);
    }
}

}  // namespace
