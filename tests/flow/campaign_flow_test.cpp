// A campaign played to its end on three peers: won levels move every peer to
// the next level with a new session id, a lost level is played again, and the
// host alone decides.

#include "flow_fixture.hpp"

#include <tuple>

#include "enemies/mook.hpp"
#include "engine/console/console.hpp"
#include "flow/fader.hpp"
#include "flow/pause_controller.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "scenes/level_over_screen.hpp"

namespace {

using flow_test::CampaignPeers;

class CampaignFlow : public CampaignPeers {
  protected:
    // Every peer's players vote to go on, as pressing fire on the screen does.
    void EveryoneVotes() {
        for (std::size_t i = 0; i < Count(); ++i)
            On(i, [] {
                GameModeController::SendReady();
                return 0;
            });
    }
    // The hero of `slot` on peer `peer` reaches the way out: the exit portal
    // opens where it stands (every peer makes it under the map's portal id, as
    // the last checkpoint does) and the hero steps in on its owner's peer.
    void ReachTheWayOut(std::size_t peer, int slot) {
        TestMarvadiAnim* hero = HeroOn(peer, slot);
        const engine::Vector2 at = On(peer, [&] {
            return engine::Vector2{hero->x - 16.0f, hero->y - 112.0f};
        });
        for (std::size_t i = 0; i < Count(); ++i)
            On(i, [&] {
                Map::CreateExitPortal(at);
                return 0;
            });
        On(peer, [&] { return hero->EnterExitPortal(); });
    }
    // The host ends the level; the frames after which each peer shows it ended.
    std::vector<int> FramesUntilEndedAfterTheHostsWord() {
        peers.Step(30);
        On(0, [] {
            GameModeController::LevelFinish(LevelResult::Success);
            return 0;
        });
        std::vector<int> endedAt(Count(), -1);
        for (int frame = 0; frame <= 30; ++frame) {
            const auto ended = peers.Collect([] { return GameModeController::IsLevelFinished(); });
            for (std::size_t i = 0; i < Count(); ++i)
                if (ended[i] && endedAt[i] < 0) endedAt[i] = frame;
            peers.Step(1);
        }
        return endedAt;
    }
    // Each hero falls on its own peer.
    void KillBothHeroes() {
        for (int slot : {0, 1}) {
            const std::size_t owner = On(0, [&] { return Slots().PIDS[slot].AsByte(); }) - 6u;
            On(owner, [&] {
                HeroOn(owner, slot)->Death(0.0f, 0.0f, nullptr);
                return 0;
            });
            peers.Step(10);
        }
    }
    // Slot 1 is peer 7's on every peer: one player and one hero with the same
    // ids everywhere.
    void ExpectJoinersHeroAlike() {
        const auto ids = [&](std::size_t i) {
            return On(i, [] {
                Player* p = HeroController::GetPlayer(1);
                return std::tuple(p->Owner().AsByte(), p->Nid(), p->character->Nid());
            });
        };
        for (std::size_t i = 0; i < Count(); ++i) {
            EXPECT_EQ(std::get<0>(ids(i)), 7) << "peer " << i;
            EXPECT_EQ(ids(i), ids(0)) << "peer " << i;
        }
    }
    std::vector<GameState> States() {
        std::vector<GameState> out;
        for (std::size_t i = 0; i < Count(); ++i)
            out.push_back(On(i, [] { return GameState::Current(); }));
        return out;
    }
    // What every peer must agree on: all but the Vektality meter, which each
    // peer keeps for itself, and the speeds at death, which are those of the
    // first report of a death to reach the peer (each peer reports what it saw).
    std::vector<LevelStats> Stats() {
        std::vector<LevelStats> out;
        for (std::size_t i = 0; i < Count(); ++i)
            out.push_back(On(i, [] {
                LevelStats s = StatisticsController::Stats();
                s.totalVektality = s.totalVektalityPenalty = 0;
                for (DeathObject& d : s.deathList) d.xI = d.yI = 0;
                return s;
            }));
        return out;
    }
};

// Slot 1 is a bot on peer 7: the joiner's player and hero come back in every
// level.
TEST_F(CampaignFlow, ThreePeersPlayTheCampaignWinningLosingAndRetrying) {
    Start(3, 1);
    ASSERT_TRUE(InLevel(0));
    ExpectJoinersHeroAlike();
    const std::uint8_t firstSession = On(0, [] { return Connect::SessionID().AsByte(); });

    // Level one: a few seconds in, the joiner's hero reaches the way out (its
    // peer asks the host, which finds the hero in the portal's pull).
    peers.Step(150);
    ReachTheWayOut(1, 1);
    ASSERT_TRUE(ScreenShows("AREA LIBERATED!"));
    for (const LevelStats& s : Stats()) EXPECT_EQ(s, Stats()[0]) << "the host's figures";
    EXPECT_GT(Stats()[0].elapsedTime, 2.0f) << "the level time ran from the countdown";
    EveryoneVotes();
    ASSERT_TRUE(InLevel(1));
    ExpectJoinersHeroAlike();
    for (const GameState& s : States()) {
        EXPECT_EQ(s, States()[0]);
        EXPECT_EQ(s.levelNumber, 1);
        EXPECT_EQ(s.sessionID, static_cast<std::uint8_t>(firstSession + 1));
        EXPECT_GE(s.randomSeed, -100000);
        EXPECT_LE(s.randomSeed, 99999);
    }
    for (std::size_t i = 0; i < Count(); ++i)
        EXPECT_EQ(On(i, [] { return Connect::SessionID().AsByte(); }), firstSession + 1);

    // Level two: both heroes fall with their one life; the level is played again.
    KillBothHeroes();
    ASSERT_TRUE(ScreenShows("MISSION FAILED!"));
    for (const LevelStats& s : Stats()) {
        EXPECT_EQ(s, Stats()[0]);
        EXPECT_EQ(s.HeroDeaths(), 2);
    }
    ASSERT_TRUE(InLevel(1)) << "a retry of the same level";
    ExpectJoinersHeroAlike();
    for (std::size_t i = 0; i < Count(); ++i) {
        EXPECT_EQ(On(i, [] { return GameModeController::campaignLevelFailCount(); }), 1);
        EXPECT_EQ(On(i, [] { return StatisticsController::Stats().HeroDeaths(); }), 0)
            << "the retry counts afresh";
    }
    On(0, [] {
        GameModeController::LevelFinish(LevelResult::Success);
        return 0;
    });
    ASSERT_TRUE(ScreenShows("AREA LIBERATED!"));
    EveryoneVotes();
    ASSERT_TRUE(InLevel(2));
    ExpectJoinersHeroAlike();

    // Level three, the last: won by the host's hero, the campaign ends in its
    // victory scene.
    ReachTheWayOut(0, 0);
    ASSERT_TRUE(ScreenShows("AREA LIBERATED!"));
    EveryoneVotes();
    ASSERT_TRUE(
        StepUntil(600, [] { return engine::Engine::Current().ActiveScene().name == "Polaroid"; }));
    for (const GameState& s : States()) {
        EXPECT_EQ(s, States()[0]);
        EXPECT_EQ(s.levelNumber, 3);
        EXPECT_EQ(s.sessionID, static_cast<std::uint8_t>(firstSession + 4));
    }
}

// The host's word ends the level on one frame on every peer, the host's own
// too: the decision delay after the host decided, on the host's clock. A joiner
// ending it as the word came showed the level running for frames after the
// host's had ended.
TEST_F(CampaignFlow, TheHostsWordEndsTheLevelOnOneFrameOnEveryPeer) {
    Start(3, 1);
    ASSERT_TRUE(InLevel(0));
    // A tenth of a second is six frames of 1/60 s.
    EXPECT_EQ(FramesUntilEndedAfterTheHostsWord(), (std::vector<int>{6, 6, 6}));
}

// However long a call that waits for its sender's moment would take: here the
// joiners read the host's clock for such calls as two copies on one machine do
// (the twelfth of a second between states and two frames, 0.1167 s, past the
// decision delay). Sent as such a call, the word ended the level a frame later
// on the joiners.
TEST_F(CampaignFlow, TheHostsWordEndsTheLevelOnOneFrameOnEveryPeerOnOneMachine) {
    Start(3, 1);
    ASSERT_TRUE(InLevel(0));
    for (std::size_t j : {1u, 2u})
        On(j, [&] { return Connect::SetPeerClock(PID(peers.ids[0]), 0.0, 2.0 / 60.0), 0; });
    EXPECT_EQ(FramesUntilEndedAfterTheHostsWord(), (std::vector<int>{6, 6, 6}));
}

// The shipped campaign's eleventh level won: every peer shows the city's mission
// screen, which then goes on to the twelfth level.
TEST_F(CampaignFlow, TheEleventhLevelWonShowsTheCityMissionScreenThenTheTwelfth) {
    Start(2, 1, LevelSelectionController::OfflineCampaign, 10);
    ASSERT_TRUE(InLevel(10));
    On(0, [] {
        GameModeController::LevelFinish(LevelResult::Success);
        return 0;
    });
    ASSERT_TRUE(ScreenShows("AREA LIBERATED!"));
    EveryoneVotes();
    ASSERT_TRUE(StepUntil(
        600, [] { return engine::Engine::Current().ActiveScene().name == "MissionScreenCity"; }));
    ASSERT_TRUE(InLevel(11));
}

// A client that sends every peer a level switch of its own changes nothing, nor
// can it send anyone to "Quit", nor restart the level; the host's own restart
// moves everyone.
TEST_F(CampaignFlow, OnlyTheHostSwitchesLevels) {
    Start(3);
    ASSERT_TRUE(InLevel(0));
    const std::vector<GameState> before = States();
    const std::uint8_t session = On(0, [] { return Connect::SessionID().AsByte(); });
    engine::ConsoleCapture console(peers.engines[0]->console());
    On(1, [] {
        GameState forged = GameState::Current();
        forged.levelNumber = 2;
        forged.sessionID = 99;
        Networking::AdminRPC(PID::TargetOthers(), true,
                             RpcSignature::Static<GameModeController>("LoadNextScene"), forged);
        forged.sceneToLoad = "Quit";
        Networking::AdminRPC(PID::TargetOthers(), true,
                             RpcSignature::Static<GameModeController>("LoadNextScene"), forged);
        return 0;
    });
    peers.Step(30);
    EXPECT_TRUE(console.Contains("Refused GameModeController.LoadNextScene from peer 7"));
    for (std::size_t i : {0u, 2u}) {
        EXPECT_EQ(States()[i], before[i]);
        EXPECT_EQ(SceneOn(i), "Level");
        EXPECT_EQ(LevelOn(i), 0);
        EXPECT_FALSE(On(i, [] { return engine::Engine::Current().QuitRequested(); }));
    }
    // A client's restart is a request the host checks, not an order: peer 8
    // has no player in the level, so its request counts for nothing.
    On(2, [] {
        GameModeController::RestartLevel();
        return 0;
    });
    peers.Step(30);
    EXPECT_TRUE(console.Contains("Refused a restart from peer 8"));
    for (std::size_t i = 0; i < Count(); ++i) {
        EXPECT_EQ(States()[i], before[i]);
        EXPECT_EQ(SceneOn(i), "Level");
    }
    // The host's own restart reloads the level for everyone.
    On(0, [] {
        GameModeController::RestartLevel();
        return 0;
    });
    ASSERT_TRUE(StepUntil(600, [&] {
        return Connect::SessionID().AsByte() == static_cast<std::uint8_t>(session + 1);
    }));
    ASSERT_TRUE(InLevel(0));
    for (const GameState& s : States()) {
        EXPECT_EQ(s, States()[0]);
        EXPECT_EQ(s.sessionID, static_cast<std::uint8_t>(session + 1));
    }
}

// A finish for another level number (a late call from the level before) is
// dropped; a vote carries no voter: it counts for the sender's own slots only.
TEST_F(CampaignFlow, LateFinishesAndForgedVotesCountForNothing) {
    Start(2);
    ASSERT_TRUE(InLevel(0));
    On(1, [] {
        Networking::RPC(PID::TargetAll(),
                        RpcSignature::Static<GameModeController>("LevelFinishRPC"), false, 5,
                        LevelResult::Success);
        return 0;
    });
    peers.Step(10);
    for (std::size_t i = 0; i < Count(); ++i)
        EXPECT_FALSE(On(i, [] { return GameModeController::IsLevelFinished(); }));
    On(1, [] {
        GameModeController::SendReady();
        return 0;
    });
    peers.Step(10);
    // Both slots are the host's: the joiner's vote counts for neither.
    for (std::size_t i = 0; i < Count(); ++i)
        for (int slot : {0, 1})
            EXPECT_FALSE(On(i, [&] { return GameModeController::HasVotedToSkip(slot); }));
    On(0, [] {
        GameModeController::SendReady();
        return 0;
    });
    peers.Step(10);
    for (std::size_t i = 0; i < Count(); ++i)
        EXPECT_TRUE(On(i, [] { return GameModeController::HasEveryBodyVotedToSkip(); }));
}

// The level time and the counters are the host's to send: a joiner's are
// refused, the host's land.
TEST_F(CampaignFlow, OnlyTheHostSetsTheLevelTimeAndTheCounters) {
    Start(2);
    ASSERT_TRUE(InLevel(0));
    auto time = [this](std::size_t from, float seconds) {
        On(from, [seconds] {
            Networking::RPC(PID::TargetAll(),
                            RpcSignature::Static<StatisticsController>("SetTotalTime"), true,
                            seconds);
            return 0;
        });
        peers.Step(10);
    };
    auto counters = [this](std::size_t from, int kills) {
        On(from, [kills] {
            LevelStats s;
            s.mooksKilled = kills;
            s.elapsedTime = 5.0f;
            Networking::RPC(PID::TargetAll(),
                            RpcSignature::Static<StatisticsController>("ReceiveStatsFromMaster"),
                            false, s.CountersBytes(0));
            return 0;
        });
        peers.Step(10);
    };
    time(1, 999.0f);
    counters(1, 99);
    EXPECT_LT(On(0, [] { return StatisticsController::GetTime(); }), 100.0f);
    EXPECT_EQ(On(0, [] { return StatisticsController::Stats().mooksKilled; }), 0);
    time(0, 321.0f);
    EXPECT_NEAR(On(1, [] { return StatisticsController::GetTime(); }), 321.0f, 1.0f);
    counters(0, 7);
    EXPECT_EQ(On(1, [] { return StatisticsController::Stats().mooksKilled; }), 7);
}

// A soldier shot on the host dies on every peer: each counts the kill, and
// each peer's report of it leaves one entry on every peer.
TEST_F(CampaignFlow, ASoldierKilledOnTheHostIsListedOnceOnEveryPeer) {
    Start(3);
    ASSERT_TRUE(InLevel(0));
    const std::uint64_t key = On(0, []() -> std::uint64_t {
        for (Mook* m : engine::Engine::Current().FindObjectsOfType<Mook>())
            if (m->health > 0) {
                m->Damage(m->health, DamageType::Bullet, 0, 0, 1, nullptr, m->x, m->y);
                return m->Nid().GameObjectID();
            }
        return 0;
    });
    ASSERT_NE(key, 0u);
    auto entries = [key] {
        const auto& list = StatisticsController::Stats().deathList;
        return std::count_if(list.begin(), list.end(),
                             [key](const DeathObject& d) { return d.unitKey == key; });
    };
    ASSERT_TRUE(StepUntil(120, [&] { return entries() > 0; }));
    peers.Step(60);  // every peer's own report has come by now
    for (std::size_t i = 0; i < Count(); ++i) {
        EXPECT_EQ(On(i, entries), 1) << "peer " << i;
        EXPECT_EQ(On(i, [] { return StatisticsController::Stats().mooksKilled; }), 1)
            << "peer " << i;
    }
}

}  // namespace

// Online, once the level time has counted up, the screen lists each playing
// slot's skip state a tenth of a second after the last, then the hint; the
// bot's peer votes at once (nobody there to press fire), the host when its
// player presses.
TEST_F(CampaignFlow, OnlineTheSkipStatesComeOneByOneAfterTheTime) {
    Start(2, 1);
    ASSERT_TRUE(InLevel(0));
    On(0, [] {
        GameModeController::LevelFinish(LevelResult::Success);
        return 0;
    });
    ASSERT_TRUE(ScreenShows("AREA LIBERATED!"));
    const auto bottom = [&](std::size_t i) {
        return On(i, [] {
            return LevelOverScreen::Instance()->panel.shown[LevelOverScreen::Bottom + 1];
        });
    };
    // The bottom line takes turns with the rescues still needed: keep the
    // skip lines in the order they came.
    std::vector<std::string> seen;
    int first = -1, hint = -1;
    for (int f = 0; f < 600 && hint < 0; ++f) {
        peers.Step(1);
        const std::string line = bottom(0);
        if (line.find("SKIP") == std::string::npos) continue;
        if (seen.empty() || seen.back() != line) seen.push_back(line);
        if (first < 0) first = f;
        if (line.ends_with("PRESS FIRE TO SKIP")) hint = f;
    }
    ASSERT_GE(hint, 0) << (seen.empty() ? "no skip states" : seen.back());
    EXPECT_EQ(seen.front(), "1 SKIP?");
    EXPECT_EQ(seen.back(), "1 SKIP?   2 READY   PRESS FIRE TO SKIP");
    EXPECT_NEAR((hint - first) / 60.0f, 0.4f, 0.05f) << "four slots 0.1 s apart, then the hint";

    EveryoneVotes();
    ASSERT_TRUE(StepUntil(30, [] {
        return LevelOverScreen::Instance()->panel.shown[LevelOverScreen::Bottom + 1] ==
               "1 READY   2 READY   PRESS FIRE TO SKIP";
    }));
}

// Online a pause lists the players (the host's marked) and the game runs on.
TEST_F(CampaignFlow, OnlineAPauseListsThePlayersWhileTheGameRunsOn) {
    Start(2);
    ASSERT_TRUE(InLevel(0));
    // Each peer tells the others its name, as a joining peer's layer does.
    for (std::size_t i = 0; i < Count(); ++i)
        On(i, [i] {
            const std::string name = i == 0 ? "ADA" : "BO";
            Connect::SetPlayerName(PID::MyID(), name);
            Networking::AdminRPC(PID::TargetOthers(), true,
                                 RpcSignature::Static<Connect>("SetPlayerName"), PID::MyID(), name);
            return 0;
        });
    peers.Step(5);
    On(1, [] {
        PauseController::TogglePause();
        return 0;
    });
    EXPECT_EQ(On(1, [] { return PauseController::Status(); }), PauseStatus::MenuPause);
    EXPECT_EQ(On(1, [] { return PauseController::OnlinePlayerList(); }),
              (std::vector<std::string>{"ADA (HOST)", "BO"}));
    EXPECT_EQ(On(0, [] { return PauseController::Status(); }), PauseStatus::UnPaused);
    peers.Step(30);
    EXPECT_TRUE(On(1, [] {
        return HeroController::GetPlayer(0)->character->gameObject().activeInHierarchy();
    })) << "nothing is put to sleep";
}

// The start wait (in which no versus round can end) is the first two seconds
// of the level's own time: a peer that joins the level a second in takes the
// host's level time and ends the wait with the host, not two seconds after its
// own start.
TEST(LevelStartPeers, AJoinerOfARunningLevelEndsTheStartWaitWithTheHost) {
    PeerGroup peers;
    peers.Add(6, [](engine::Engine& e) { flow_test::SetUpCampaignPeer(e); });
    peers.Handshake(0);
    peers.Step(60);
    peers.Add(7, [](engine::Engine& e) { flow_test::SetUpCampaignPeer(e); });
    peers.Handshake(1);
    peers.Step(12);
    // The host has played 72 frames of 1/60 s, the joiner 12.
    const auto left = peers.Collect([] {
        const GameModeController* c = GameModeController::Instance();
        return c ? c->levelStartCounter : -100.0f;
    });
    EXPECT_NEAR(left[0], 2.0f - 72.0f / 60.0f, 0.05f);
    // (The joiner takes the host's level time as its state arrives, a few
    // frames after the host sent it.)
    EXPECT_NEAR(left[1], left[0], 0.1f) << "the joiner waits with the host";
    peers.Step(60);
    const auto over =
        peers.Collect([] { return GameModeController::Instance()->levelStartCounter <= 0.0f; });
    EXPECT_EQ(over, (std::vector<bool>{true, true}));
}
