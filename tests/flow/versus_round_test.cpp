// A versus match over two peers in one process, on the shipped arenas: the
// round ends when the joiner's player has no life left, both peers name the
// same winner and count the same wins, the host moves both to the next arena,
// and the round that brings a player to the match's wins sends both back to
// the main menu. A joiner that forges the round's end, a kill of the host's
// hero or the loss of the host's player is refused.

#include "flow_fixture.hpp"

#include <array>
#include <functional>

#include "engine/console/console.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"

namespace {

using flow_test::CampaignPeers;

class VersusRound : public CampaignPeers {
  protected:
    // Peer 6 hosts and plays slot 0 on its keyboard; peer 7 plays slot 1 with
    // a bot. Both play the built-in deathmatch campaign's first arena.
    void SetUp() override {
        for (int i = 0; i < 2; ++i)
            peers.Add(static_cast<std::uint8_t>(6 + i), [&](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                app::InstallGameFlow(e);
                players::RegisterTemplates(e);
                GameState& s = GameState::Current();
                s.gameMode = GameMode::DeathMatch;
                s.loadMode = MapLoadMode::Campaign;
                s.campaignName = LevelSelectionController::DefaultDeathmatch;
                s.levelNumber = 0;
                s.randomSeed = 61;
                s.sceneToLoad = LevelSelectionController::CampaignScene;
                GameFlow::Apply(s);
                GameModeController::ResetPlayerRoundWins();
                e.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
        peers.Step(4);
        On(0, [] {
            HeroController::AutoJoinLocalHost();
            return 0;
        });
        peers.Step(4);
        On(1, [] {
            HeroController::AddLocalBot();
            return 0;
        });
        // Past the two seconds of the start and the heroes' arrival.
        ASSERT_TRUE(StepUntil(900, [] {
            return HeroController::GetPlayersAliveCount() == 2 && GameModeController::Instance() &&
                   GameModeController::Instance()->levelHasStarted;
        }));
    }
    // Slot 1's last life ends on its own peer, shot by slot 0's hero: the
    // owner sees the kill and tells the host.
    void JoinerLosesItsLastLife() {
        On(1, [] {
            Player* p = HeroController::GetPlayer(1);
            p->SetLives(1);
            TestMarvadiAnim* victim = p->character.get();
            victim->Damage(victim->health + 10, DamageType::Bullet, 0.0f, 0.0f, 1,
                           HeroController::GetPlayer(0)->character.get(), victim->x, victim->y);
            return 0;
        });
    }
    std::array<int, 2> Wins(std::size_t i) {
        return On(i, [] {
            return std::array<int, 2>{GameModeController::GetPlayerRoundWins(0),
                                      GameModeController::GetPlayerRoundWins(1)};
        });
    }
    bool Finished(std::size_t i) {
        return On(i, [] { return GameModeController::IsLevelFinished(); });
    }
};

TEST_F(VersusRound, BothPeersAgreeOnTheWinnerAndTheWinsAndMoveOnToTheNextArena) {
    EXPECT_EQ(LevelOn(0), 0);
    JoinerLosesItsLastLife();
    // The end, the outcome two seconds on, and the score screen's text.
    ASSERT_TRUE(StepUntil(600, [] {
        return GameModeController::GetPlayerRoundWins(0) +
                   GameModeController::GetPlayerRoundWins(1) >
               0;
    }));
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Finished(i));
        EXPECT_EQ(Wins(i), (std::array<int, 2>{1, 0}));
    }
    // The host sends both on to the campaign's second arena.
    ASSERT_TRUE(StepUntil(1800, [] {
        return LevelSelectionController::Current().CurrentLevelNum == 1 &&
               engine::Engine::Current().ActiveScene().name == LevelSceneLayout::kName &&
               !GameModeController::IsLevelFinished();
    }));
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Wins(i), (std::array<int, 2>{1, 0})) << "the wins outlive the level";
        EXPECT_EQ(On(i, [] { return LevelSelectionController::CurrentCampaignName(); }),
                  LevelSelectionController::DefaultDeathmatch);
        EXPECT_EQ(On(i, [] { return GameModeController::GetGameMode(); }), GameMode::DeathMatch);
    }
}

TEST_F(VersusRound, TheRoundThatBringsThreeWinsEndsTheMatchOnTheMainMenu) {
    // Two rounds won before this one, on both peers alike.
    for (std::size_t i = 0; i < 2; ++i)
        On(i, [] {
            GameModeController::AddPoint(0);
            GameModeController::AddPoint(0);
            return 0;
        });
    JoinerLosesItsLastLife();
    ASSERT_TRUE(StepUntil(600, [] { return GameModeController::GetPlayerRoundWins(0) == 3; }));
    ASSERT_TRUE(StepUntil(1800, [] {
        return engine::Engine::Current().ActiveScene().name ==
               LevelSelectionController::MainMenuScene;
    }));
}

// The round ends with nobody killed: both score the same, and both peers go to
// the duel of the two on the built-in duel campaign's level for two (the pit
// arena); the duel won by the first hero standing goes back to the deathmatch's
// next arena.
TEST_F(VersusRound, ADrawnRoundIsSettledInADuelOnThePitArenaThenTheMatchGoesOn) {
    const auto finish = [&] {
        On(0, [] {
            GameModeController::LevelFinish(LevelResult::Unknown);
            return 0;
        });
    };
    finish();
    ASSERT_TRUE(StepUntil(1800, [] {
        return GameModeController::GetGameMode() == GameMode::VekDown &&
               engine::Engine::Current().ActiveScene().name == LevelSceneLayout::kName &&
               !GameModeController::IsLevelFinished() && Map::GetMapData() &&
               HeroController::GetPlayersAliveCount() == 2;
    }));
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(On(i, [] { return LevelSelectionController::CurrentCampaignName(); }),
                  "DefaultVekdown");
        EXPECT_EQ(On(i, [] { return *Map::GetMapData()->levelDescription; }), "The pit arena");
        EXPECT_EQ(On(i, [] { return GameModeController::GetVekdownVekCount(); }), 2);
        EXPECT_EQ(Wins(i), (std::array<int, 2>{0, 0}));
    }
    peers.Step(120);
    finish();
    ASSERT_TRUE(StepUntil(1800, [] {
        return GameModeController::GetGameMode() == GameMode::DeathMatch &&
               engine::Engine::Current().ActiveScene().name == LevelSceneLayout::kName &&
               !GameModeController::IsLevelFinished();
    }));
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Wins(i), (std::array<int, 2>{1, 0}));
        EXPECT_EQ(On(i, [] { return LevelSelectionController::CurrentCampaignName(); }),
                  LevelSelectionController::DefaultDeathmatch);
        EXPECT_EQ(LevelOn(i), 1);
    }
}

TEST_F(VersusRound, AJoinerCannotEndTheRoundNorScoreAKillNorMakeTheHostsPlayerLose) {
    struct Forgery {
        const char* name;
        std::function<void()> send;
    };
    const Forgery forgeries[] = {
        {"the round's end to every peer",
         [] {
             Networking::RPC(
                 PID::TargetAll(), RpcSignature::Static<GameModeController>("LevelFinishRPC"),
                 false, LevelSelectionController::Current().CurrentLevelNum, LevelResult::Unknown);
         }},
        {"a finish asked of the host",
         [] {
             Networking::RPC(PID::TargetServer(),
                             RpcSignature::Static<GameModeController>("RequestLevelFinish"), false,
                             LevelSelectionController::Current().CurrentLevelNum,
                             LevelResult::Success);
         }},
        {"a kill of the host's hero scored to the joiner",
         [] {
             Networking::RPC(PID::TargetOthers(),
                             RpcSignature::Static<StatisticsController>("DeathmatchDeathRPC"), true,
                             0, 1, std::uint64_t{991}, DeathType::Bullet, HeroType::Kordath, 0.0f,
                             0.0f);
         }},
        {"the host's player without lives",
         [] {
             Player* host = HeroController::GetPlayer(0);
             Networking::RPC(PID::TargetOthers(), RpcSignature(*host, "SetLivesRPC"), false, 0);
         }},
    };
    for (const Forgery& f : forgeries) {
        SCOPED_TRACE(f.name);
        On(1, [&] {
            f.send();
            return 0;
        });
        // Long past the two seconds an ended round waits for its outcome.
        peers.Step(240);
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FALSE(Finished(i));
            EXPECT_EQ(Wins(i), (std::array<int, 2>{0, 0}));
        }
        EXPECT_EQ(On(0, [] { return HeroController::GetPlayer(0)->Lives(); }),
                  GameModeController::deathMatchLives);
        EXPECT_FALSE(On(0, [] { return StatisticsController::AnyDeathmatchKillLists(); }))
            << "no kill entered on the host";
    }
}

}  // namespace
