// A hero's death on three loopback peers: the hero's owner reports it, holds
// it the decision delay and tells the others its moment, and every peer, the
// owner too, takes the life, enters the death in the level's list and notes
// the death order on one frame. Only the slot's owner (or the host) reports a
// slot's death, with a moment that is a number. A rescue that brings the dead
// player back gives the life on one frame on every peer too, and a hero that
// leaves by the way out leaves its slot on every peer. A held death's life is
// spoken for: a level is lost at the death that takes the last life.

#include "../players/players_fixture.hpp"

#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "engine/console/console.hpp"
#include "heroes/rescue_vek.hpp"
#include "map/map.hpp"
#include "net/registry.hpp"
#include "rules/statistics_controller.hpp"
#include "terrain/cage.hpp"

namespace {

using players_test::PlayerPeers;

constexpr std::size_t kPeers = 3;
constexpr std::size_t kHost = 0, kJoiner = 1, kThird = 2;
// The decision delay, 0.1 s, in frames at 60 a second.
constexpr int kDelayFrames = 6;

// Spawn points at x 32 and 64; a caged prisoner further right.
const std::vector<std::string> kLevel = {
    "........................................", "........................................",
    "................C.......................", "..X.X...................................",
    "########################################",
};

std::string Frames(const std::vector<int>& f) {
    std::string out;
    for (int v : f) out += (out.empty() ? "" : " ") + std::to_string(v);
    return out;
}

class HeroDeathCountPeers : public PlayerPeers {
  protected:
    void SetUp() override {
        StartLevel(kLevel, kPeers);
        HostAndJoinerPlay(300);  // past the countdown
        for (std::size_t i = 0; i < kPeers; ++i)
            for (int p : {0, 1}) ASSERT_NE(HeroOn(i, p), nullptr);
    }
    // What peer i counts of slot p's deaths: its lives, the level's death
    // list and how often the death order names the slot.
    struct Count {
        int lives = -1;
        std::size_t deaths = 0;
        int inOrder = 0;
        bool operator==(const Count&) const = default;
    };
    Count CountOn(std::size_t i, int p) {
        return On(i, [&] {
            Count c;
            c.lives = HeroController::GetPlayerLives(p);
            const LevelStats* stats = StatisticsController::PeekStats();
            c.deaths = stats != nullptr ? stats->deathList.size() : 0;
            for (int q : HeroController::Instance()->playerDeathOrder) c.inOrder += q == p;
            return c;
        });
    }
    // Steps one frame at a time, up to `limit`, and gives for each peer the
    // first frame (counted from 1) on which its count of slot p differed from
    // `before`; -1 for never.
    std::vector<int> FirstChange(int p, const std::vector<Count>& before, int limit) {
        std::vector<int> first(kPeers, -1);
        for (int f = 1; f <= limit; ++f) {
            peers.Step(1);
            for (std::size_t i = 0; i < kPeers; ++i)
                if (first[i] < 0 && !(CountOn(i, p) == before[i])) first[i] = f;
        }
        return first;
    }
    std::vector<Count> Counts(int p) {
        std::vector<Count> out;
        for (std::size_t i = 0; i < kPeers; ++i) out.push_back(CountOn(i, p));
        return out;
    }
    // Peer `from` tells the others that slot p's hero died, at `at` on its clock.
    void TellDeath(std::size_t from, int p, double at) {
        On(from, [&] {
            HeroController* c = HeroController::Instance();
            Networking::RPC(PID::TargetOthers(), RpcSignature(*c, "PlayerHasDiedRPC"), true, p, at);
            return 0;
        });
    }
};

// The host's hero and a joiner's hero die on their owners: each peer takes the
// slot's one life, enters one death and notes the slot once in the death
// order, all on one frame, the owner's the decision delay after the death.
TEST_F(HeroDeathCountPeers, AHerosDeathCountsOnOneFrameOnEveryPeer) {
    struct Case {
        const char* what;
        std::size_t owner;
        int slot;
    };
    const Case cases[] = {{"the joiner's hero", kJoiner, 1}, {"the host's hero", kHost, 0}};
    std::size_t deaths = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Count> before = Counts(c.slot);
        for (std::size_t i = 0; i < kPeers; ++i) {
            ASSERT_EQ(before[i].lives, 1) << "peer " << i;
            ASSERT_EQ(before[i].deaths, deaths) << "peer " << i;
        }
        Kill(c.owner, c.slot);
        const std::vector<int> first = FirstChange(c.slot, before, 40);
        std::cout << "  " << c.what << ": counted on frames " << Frames(first) << "\n";
        EXPECT_GE(first[c.owner], kDelayFrames) << "held on the owner the delay";
        for (std::size_t i = 0; i < kPeers; ++i)
            EXPECT_EQ(first[i], first[c.owner]) << "peer " << i;
        ++deaths;
        for (std::size_t i = 0; i < kPeers; ++i) {
            const Count now = CountOn(i, c.slot);
            EXPECT_EQ(now.lives, 0) << "peer " << i;
            EXPECT_EQ(now.deaths, deaths) << "peer " << i << ": entered once";
            EXPECT_EQ(now.inOrder, 1) << "peer " << i;
        }
    }
}

// Which death loses a campaign level. One slot's player has one life, the
// other's two. The first slot's hero falls and stays down, no life left; the
// other's falls once the shared 1.8 s respawn delay has long run out, comes
// back on its second life, and falls again: that third death takes the last
// life and loses the level on the host, as where a death counts at once. Its
// slot stays down meanwhile, and the death is in every peer's list before the
// level ends. Both ways round: the joiner's hero falls last, or the host's.
struct LastLifeCase {
    const char* what;
    std::size_t firstOwner;
    int first;
    std::size_t lastOwner;
    int last;
};

void PrintTo(const LastLifeCase& c, std::ostream* os) {
    *os << c.what;
}

class LevelLostAtTheLastLife : public HeroDeathCountPeers,
                               public ::testing::WithParamInterface<LastLifeCase> {};

TEST_P(LevelLostAtTheLastLife, OnTheDeathThatTakesIt) {
    const LastLifeCase& c = GetParam();
    On(c.lastOwner, [&] {
        HeroController::SetLives(c.last, 2);
        return 0;
    });
    peers.Step(10);
    for (std::size_t i = 0; i < kPeers; ++i) ASSERT_EQ(CountOn(i, c.last).lives, 2) << "peer " << i;
    auto finished = [&] { return On(kHost, [] { return GameModeController::IsLevelFinished(); }); };

    Kill(c.firstOwner, c.first);
    peers.Step(150);
    ASSERT_FALSE(finished()) << "the second slot's hero still stands";
    for (std::size_t i = 0; i < kPeers; ++i)
        ASSERT_EQ(CountOn(i, c.first).lives, 0) << "peer " << i;

    TestMarvadiAnim* fallen = HeroOn(c.lastOwner, c.last);
    Kill(c.lastOwner, c.last);
    int back = -1;
    for (int f = 1; f <= 150 && back < 0; ++f) {
        peers.Step(1);
        TestMarvadiAnim* hero = HeroOn(c.lastOwner, c.last);
        if (hero != nullptr && hero != fallen && hero->health > 0) back = f;
    }
    ASSERT_GT(back, 0) << "the second death leaves a life: the slot comes back";
    ASSERT_FALSE(finished());
    peers.Step(60);

    Kill(c.lastOwner, c.last);
    int cameBack = -1, lost = -1;
    for (int f = 1; f <= 90; ++f) {
        peers.Step(1);
        Player* player = PlayerOn(c.lastOwner, c.last);
        if (cameBack < 0 && player != nullptr && On(c.lastOwner, [&] { return player->IsAlive(); }))
            cameBack = f;
        if (lost < 0 && finished()) lost = f;
    }
    std::cout << "  " << c.what << ": lost on frame " << lost
              << " of the third death, came back on " << cameBack << "\n";
    EXPECT_EQ(cameBack, -1) << "no life was left to come back on";
    ASSERT_GT(lost, 0) << "the third death loses the level";
    EXPECT_GE(lost, kDelayFrames) << "decided once the death is counted, not before";
    EXPECT_EQ(On(kHost, [] { return GameModeController::GetLevelResult(); }), LevelResult::Fail);
    for (std::size_t i = 0; i < kPeers; ++i) {
        EXPECT_EQ(CountOn(i, c.last).lives, 0) << "peer " << i;
        EXPECT_EQ(CountOn(i, c.last).deaths, 3u) << "peer " << i << ": every death entered";
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothWaysRound, LevelLostAtTheLastLife,
    ::testing::Values(LastLifeCase{"the joiner's hero last", kHost, 0, kJoiner, 1},
                      LastLifeCase{"the host's hero last", kJoiner, 1, kHost, 0}),
    [](const auto& info) { return info.param.last == 1 ? "JoinersLast" : "HostsLast"; });

// A peer that neither owns the slot nor hosts reports its hero's death, and the
// owner reports one with a moment that is not a number: nobody counts either.
TEST_F(HeroDeathCountPeers, OnlyTheOwnersReportWithAMomentThatIsANumberCounts) {
    const std::vector<Count> before = Counts(1);
    engine::ConsoleCapture console(peers.engines[kThird]->console());
    TellDeath(kThird, 1, On(kThird, [] { return static_cast<double>(Connect::Timef()); }));
    TellDeath(kJoiner, 1, std::numeric_limits<double>::quiet_NaN());
    peers.Step(60);
    EXPECT_EQ(Counts(1), before);
    EXPECT_TRUE(console.Contains("its moment is not a number"));
}

// A dead joiner is brought back by a prisoner the host's hero reaches: his
// life comes on one frame on every peer (the rescue's), not on his own first.
TEST_F(HeroDeathCountPeers, ARescuedPlayersLifeComesOnOneFrameOnEveryPeer) {
    Kill(kJoiner, 1);
    peers.Step(150);
    for (std::size_t i = 0; i < kPeers; ++i) ASSERT_EQ(CountOn(i, 1).lives, 0) << "peer " << i;
    for (std::size_t i = 0; i < kPeers; ++i)
        On(i, [&] {
            Map::State().cages.Entries().front()->Collapse(0.0f, 0.0f, 1.0f);
            return 0;
        });
    peers.Step(30);
    float x = 0.0f;
    On(kHost, [&] {
        for (RescueVek* v : engine::Engine::Current().FindObjectsOfType<RescueVek>())
            if (v->freed) x = v->transform().position().x;
        return 0;
    });
    ASSERT_GT(x, 0.0f) << "freed";
    const std::vector<Count> before = Counts(1);
    On(kHost, [&] {
        HeroOn(kHost, 0)->SetXY(x - 8.0f, 8.0f);
        HeroOn(kHost, 0)->SetPosition();
        return 0;
    });
    // The host takes the order's first dead as it answers, before the rescue
    // begins: only the lives are compared here.
    std::vector<int> first(kPeers, -1);
    for (int f = 1; f <= 60; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < kPeers; ++i)
            if (first[i] < 0 && CountOn(i, 1).lives != before[i].lives) first[i] = f;
    }
    std::cout << "  the life came on frames " << Frames(first) << "\n";
    ASSERT_GT(first[kJoiner], 0);
    for (std::size_t i = 0; i < kPeers; ++i) {
        EXPECT_EQ(first[i], first[kJoiner]) << "peer " << i;
        EXPECT_EQ(CountOn(i, 1).lives, 1) << "peer " << i;
    }
}

// The joiner's hero steps into the exit portal on its own peer: it leaves its
// slot (the number 5, no slot's) there and, as the word comes, on the others.
TEST_F(HeroDeathCountPeers, AHeroGoneByTheWayOutBelongsToNoSlotOnEveryPeer) {
    std::vector<engine::Ref<TestMarvadiAnim>> hero;
    for (std::size_t i = 0; i < kPeers; ++i) hero.emplace_back(HeroOn(i, 1));
    const engine::Vector2 at = On(kJoiner, [&] {
        return engine::Vector2{hero[kJoiner]->x - 16.0f, hero[kJoiner]->y - 112.0f};
    });
    for (std::size_t i = 0; i < kPeers; ++i)
        On(i, [&] {
            Map::CreateExitPortal(at);
            return 0;
        });
    ASSERT_TRUE(On(kJoiner, [&] { return hero[kJoiner]->EnterExitPortal(); }));
    peers.Step(30);
    for (std::size_t i = 0; i < kPeers; ++i) {
        ASSERT_TRUE(hero[i]) << "peer " << i;
        EXPECT_EQ(On(i, [&] { return hero[i]->playerNum(); }), 5) << "peer " << i;
    }
}

}  // namespace
