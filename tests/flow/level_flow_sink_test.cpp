// What the level rules hand the shell when a level ends: the level-over screen
// once on every peer, and the next level's state and load once on every peer,
// the host's state everywhere, whichever peer's hero ended the level; and what
// they decide alike with no shell to hand it to.

#include "flow_fixture.hpp"

#include <array>

#include "flow/level_flow.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"

namespace {

using flow_test::CampaignPeers;

// Stands in front of the shell's sink and counts what reaches it.
class RecordingFlow final : public LevelFlowFeedback {
  public:
    int levelOvers = 0;
    bool won = false;
    int loads = 0;
    std::vector<GameState> applied;

    void ShowLevelOver(bool success) override {
        ++levelOvers;
        won = success;
        shell_.ShowLevelOver(success);
    }
    void VoteToSkip(int slot) override { shell_.VoteToSkip(slot); }
    void ApplyGameState(const GameState& state) override {
        applied.push_back(state);
        shell_.ApplyGameState(state);
    }
    void LoadLevel(bool fade) override {
        ++loads;
        shell_.LoadLevel(fade);
    }
    bool Unpaused() override { return shell_.Unpaused(); }
    bool DelayInput() override { return shell_.DelayInput(); }

  private:
    LevelFlow shell_;
};

class LevelFlowSink : public CampaignPeers {
  protected:
    std::array<RecordingFlow, 2> flows;

    void Install() {
        for (std::size_t i = 0; i < Count(); ++i)
            On(i, [&] {
                LevelFlowFeedback::Install(&flows[i]);
                return 0;
            });
    }
    void TearDown() override {
        for (std::size_t i = 0; i < Count(); ++i)
            On(i, [&] {
                LevelFlowFeedback::Uninstall(&flows[i]);
                return 0;
            });
    }
    bool Both(int frames, auto&& done) {
        for (int f = 0; f < frames; ++f) {
            if (done(flows[0]) && done(flows[1])) return true;
            peers.Step(1);
        }
        return false;
    }
};

TEST_F(LevelFlowSink, AWonLevelReachesTheShellOnceOnEveryPeerWithTheHostsNextLevel) {
    Start(2, 1);
    ASSERT_TRUE(StepUntil(600, [] {
        return HeroController::GetPlayer(1) && HeroController::GetPlayer(1)->character.get();
    }));
    Install();
    const std::uint8_t session = On(0, [] { return Connect::SessionID().AsByte(); });

    // The client's hero reaches the way out: the exit portal opens where it
    // stands (on every peer, as the last checkpoint opens it) and the hero steps
    // in on its owner's peer, which asks the host to take the finish.
    TestMarvadiAnim* hero = HeroOn(1, 1);
    const engine::Vector2 at = On(1, [&] {
        return engine::Vector2{hero->x - 16.0f, hero->y - 112.0f};
    });
    for (std::size_t i = 0; i < Count(); ++i)
        On(i, [&] {
            Map::CreateExitPortal(at);
            return 0;
        });
    On(1, [&] { return hero->EnterExitPortal(); });
    ASSERT_TRUE(Both(400, [](const RecordingFlow& f) { return f.levelOvers > 0; }));
    peers.Step(120);
    for (const RecordingFlow& f : flows) {
        EXPECT_EQ(f.levelOvers, 1);
        EXPECT_TRUE(f.won);
        EXPECT_EQ(f.loads, 0) << "the screen waits for the votes";
    }

    // A client's own switch moves nobody.
    On(1, [] {
        GameModeController::Instance()->SwitchLevel();
        return 0;
    });
    peers.Step(30);
    for (const RecordingFlow& f : flows) EXPECT_TRUE(f.applied.empty());

    for (std::size_t i = 0; i < Count(); ++i)
        On(i, [] {
            GameModeController::SendReady();
            return 0;
        });
    ASSERT_TRUE(Both(600, [](const RecordingFlow& f) { return f.loads > 0; }));
    peers.Step(120);
    for (const RecordingFlow& f : flows) {
        EXPECT_EQ(f.loads, 1);
        ASSERT_EQ(f.applied.size(), 1u);
        EXPECT_EQ(f.applied[0], flows[0].applied[0]) << "the host's state";
        EXPECT_EQ(f.applied[0].levelNumber, 1);
        EXPECT_EQ(f.applied[0].sessionID, static_cast<std::uint8_t>(session + 1));
    }
}

}  // namespace

// Without the shell the rules end a lost level all the same: with no hero left
// it is lost, and it moves on half a second later, whether or not a level-over
// screen takes the sink's call.
TEST(LevelOutcome, ALostLevelMovesOnHalfASecondLaterWithOrWithoutTheShell) {
    for (const bool shell : {false, true}) {
        SCOPED_TRACE(shell ? "with the shell's sink" : "with the default sink");
        engine::Engine e;
        engine::Engine::Scope scope(e);
        RecordingFlow flow;
        if (shell) LevelFlowFeedback::Install(&flow);
        auto& c = e.CreateObject("modes").AddComponent<GameModeController>();
        GameModeController::SetGameMode(GameMode::Campaign);
        GameModeController::LevelFinishRPC(LevelSelectionController::Current().CurrentLevelNum,
                                           LevelResult::Fail);
        ASSERT_TRUE(GameModeController::IsLevelFinished());
        c.DetermineLevelOutcome();
        EXPECT_TRUE(c.switchingLevel);
        EXPECT_FLOAT_EQ(c.switchLevelDelay, 0.5f);
        EXPECT_EQ(c.nextScene, LevelSelectionController::CampaignScene);
        EXPECT_EQ(GameModeController::campaignLevelFailCount(), 1);
        EXPECT_EQ(flow.levelOvers, shell ? 1 : 0);
        EXPECT_FALSE(flow.won);
        LevelFlowFeedback::Uninstall(&flow);
    }
}
