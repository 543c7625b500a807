/*
 * Ends a campaign level through one registered overlay: Show fills the panel and releases hold,
 * and from then on Update runs the clocks. After a win, Update puts up the tally, sends this
 * peer's ready and weighs the votes against two time-outs before it starts a single fade.
 * VoteToSkip sets readyFlags, which both Update and the ready line read. The scene change itself
 * is left to the game-mode controller, whose switch delay is set here.
 */
#include "scenes/level_over_screen.hpp"

#include "flow/fader.hpp"
#include "flow/game_mode_controller.hpp"
#include "flow/statistics_controller.hpp"
#include "map/level_selection.hpp"
#include "players/hero_controller.hpp"

KAVOX_REGISTER(LevelOverScreen) {}

namespace {
engine::EngineLocal<engine::Ref<LevelOverScreen>> g_instance;

// The slots this peer's own people play (its bots vote with the device).
int LocalPeoplePlaying() {
    int n = 0;
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (HeroController::IsLocalSlot(p) && Slots().playersPlaying[p] && !Slots().UseBotBrain[p])
            ++n;
    return n;
}
}  // namespace

LevelOverScreen* LevelOverScreen::Instance() {
    return g_instance->get();
}

LevelOverScreen& LevelOverScreen::AddToScene(engine::Engine& e) {
    auto& go = e.CreateObject("LevelOverScreen");
    auto& screen = go.AddComponent<LevelOverScreen>();
    screen.panel.Build(go, 5);
    return screen;
}

void LevelOverScreen::Awake() {
    g_instance.get() = this;
}

void LevelOverScreen::OnDestroy() {
    // A newer screen may have registered itself in Awake before this one goes, and its
    // registration must survive.
    if (g_instance->get() == this) g_instance.get() = nullptr;
}

void LevelOverScreen::Hide() {
    panel.SetVisible(false);
}

void LevelOverScreen::Show(bool won) {
    LevelOverScreen* s = Instance();
    if (!s) {
        // Without the overlay the level still moves on.
        GameModeController::SetSwitchDelay(won ? 2.0f : 0.5f);
        return;
    }
    s->victory = won;
    s->panel.SetVisible(true);
    if (won) {
        s->panel.SetTitle("AREA LIBERATED!");
        for (int i = 0; i < 5; ++i) s->panel.SetLine(i, "");
    } else {
        s->panel.SetTitle("MISSION FAILED!");
        const int fails = GameModeController::campaignLevelFailCount();
        s->panel.SetLine(0, "TRY AGAIN");
        // A first failure leaves this line blank; from the second on it reads, for example,
        // "ATTEMPTS FAILED: 2".
        s->panel.SetLine(1, fails > 1 ? "ATTEMPTS FAILED: " + std::to_string(fails) : "");
        LevelSelectionController::RestartCampaignScene();
        GameModeController::SetSwitchDelay(0.5f);
        s->delayInterval = 0.0f;
    }
    s->hold = false;
    engine::Console::Log(won ? "The level is won." : "The level is lost: it starts again.");
}

void LevelOverScreen::VoteToSkip(int playerNum) {
    LevelOverScreen* s = Instance();
    if (!s || playerNum < 0 || playerNum >= 4) return;
    // A vote that comes before the tally is kept, and shows when ShowTally first writes the ready
    // line.
    s->readyFlags[static_cast<std::size_t>(playerNum)] = true;
    if (s->victory && s->hasStartedShowingScores) s->ShowReadyLine();
}

void LevelOverScreen::ShowTally() {
    const LevelStats& stats = StatisticsController::Stats();
    panel.SetLine(0, "ENEMIES KILLED: " + std::to_string(stats.mooksKilled));
    panel.SetLine(1, "TIME: " + StatisticsController::GetTimeString(stats.elapsedTime));
    panel.SetLine(2, "RESCUES: " + std::to_string(stats.rescues));
    panel.SetLine(3, "HEROES LOST: " + std::to_string(stats.HeroDeaths()));
    ShowReadyLine();
    engine::Console::Log("Level tally: " + std::to_string(stats.mooksKilled) + " killed, " +
                         StatisticsController::GetTimeString(stats.elapsedTime) + ", " +
                         std::to_string(stats.rescues) + " rescued, " +
                         std::to_string(stats.HeroDeaths()) + " heroes lost.");
}

// Free slots are skipped, so the numbers can jump: with slots 0 and 2 playing and only the latter
// ready, the line ends in "P1 ...   P3 READY".
void LevelOverScreen::ShowReadyLine() {
    std::string line;
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        if (!HeroController::IsPlaying(p)) continue;
        if (!line.empty()) line += "   ";
        line += "P" + std::to_string(p + 1) +
                (readyFlags[static_cast<std::size_t>(p)] ? " READY" : " ...");
    }
    panel.SetLine(4, "PRESS FIRE TO CONTINUE   " + line);
}

void LevelOverScreen::Update() {
    const bool pressed = fire_.PressedThisFrame();
    if (hold) return;
    const float dt = engine::Time::unscaledDeltaTime();
    delay += dt;
    if (delay > delayInterval) {
        // Stays true when no slot is playing. The result is latched below, so a player who joins
        // later does not take it back.
        bool all = true;
        for (int p = 0; p < PlayerSlots::kSlots; ++p)
            if (HeroController::IsPlaying(p) && !readyFlags[static_cast<std::size_t>(p)])
                all = false;
        if (all) everyoneSaidContinue = true;
        if (victory && !hasStartedShowingScores) {
            hasStartedShowingScores = true;
            waitingForVote = true;
            ShowTally();
        }
    }
    const int n = LocalPeoplePlaying();
    // With no local people to press fire, the ready goes out in the same frame as the tally.
    if (waitingForVote && (pressed || n == 0)) {
        GameModeController::SendReady();
        waitingForVote = false;
    }
    waitForVotesTimer -= dt;
    const int playing = HeroController::GetPlayersPlayingCount();
    // If local people fill every playing slot, their flags decide. If bots or other peers play
    // too, the level ends 8 s after Show at the latest, when the timer passes zero. The last test
    // ends it for any mix of players after 38 s (8 + 30).
    const bool ends = GameModeController::HasEveryBodyVotedToSkip() ||
                      (n >= 1 && n == playing && everyoneSaidContinue) ||
                      ((n == 0 || n != playing) && waitForVotesTimer < 0.0f) ||
                      waitForVotesTimer < -30.0f;
    // The conditions stay true once met, so without TransitionHasBegun each frame would start the
    // fade again from clear. The fader is told not to switch scenes, because the controller does
    // so when its delay runs out.
    if (ends && !TransitionHasBegun && victory) {
        Fader::FadeSolid(0.9f, false);
        GameModeController::SetSwitchDelay(1.0f);
        TransitionHasBegun = true;
    }
}
