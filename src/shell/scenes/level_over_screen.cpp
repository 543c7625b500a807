/*
 * Runs the overlay from Show to the fade that leads out of the level. Show writes the banner and
 * lifts hold; from then on Update counts a short delay, calls ShowTally once for a win and passes
 * each later step to StepTally, which moves through its stages in order: figures, time, rank,
 * blink. Votes come in through VoteToSkip as one flag per slot; Update turns a full set into
 * everyoneSaidContinue, which hurries the stages and can end the screen. Show and VoteToSkip find
 * the live screen through a reference kept per engine and do nothing without one.
 */
#include "scenes/level_over_screen.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/renderer.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "localisation/language_manager.hpp"
#include "players/hero_unlocks.hpp"

#include "flow/fader.hpp"
#include "map/level_selection.hpp"
#include "net/connect.hpp"
#include "players/hero_controller.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/statistics_controller.hpp"

KAVOX_REGISTER(LevelOverScreen) {}

namespace {
// The arrow form reaches the pointer inside the Ref, while g_instance.get() gives the Ref itself,
// which Awake and OnDestroy assign to.
engine::EngineLocal<engine::Ref<LevelOverScreen>> g_instance;

// The slots this peer's own people play (its bots vote with the device).
int LocalPeoplePlaying() {
    int n = 0;
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (HeroController::IsLocalSlot(p) && Slots().playersPlaying[p] && !Slots().UseBotBrain[p])
            ++n;
    return n;
}

// The localised text of a key, or the English one without a language.
std::string Text(const char* key, const char* english) {
    // With no current engine the language manager is not asked at all. A key that comes back empty
    // falls to the English text too.
    std::string t = engine::Engine::CurrentOrNull() ? Localisation::Localise(key) : "";
    return t.empty() ? english : t;
}
// The same with its "{0}" filled.
std::string Text(const char* key, const char* english, const std::string& value) {
    std::string t = Text(key, english);
    // Fills the first "{0}" only. A translation without one is shown as it stands, and the value
    // is dropped.
    if (const std::size_t at = t.find("{0}"); at != std::string::npos) t.replace(at, 3, value);
    return t;
}
}  // namespace

// A rank from 1 to 10 wins over the percentile: rank 3 ignores it, while rank 25 with 87.34 gives
// " FASTER THAN 87.3%". Rank 0 with a negative percentile gives "", which StepTally takes as the
// sign to skip the blink.
std::string LevelOverScreen::TimeRankText(int rank, float percentile) {
    if (rank >= 1 && rank <= 10) return " #" + std::to_string(rank) + "!!";
    if (percentile < 0.0f) return "";
    char share[32];
    std::snprintf(share, sizeof share, "%.1f%%", static_cast<double>(percentile));
    std::string format = Text("RESULT_FASTER_THAN", "FASTER THAN {0}");
    const std::size_t at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, share);
    return " " + format;
}

std::string LevelOverScreen::RescuesLeftText(float target) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. The rounded number picks the
    // wording, so 1.2 reads as one "RESCUE", not "RESCUES".
    const int n = static_cast<int>(std::nearbyint(target));  // half to even
    return std::to_string(n) + " " + Text("RESULT_UNLOCK_VEKS_0", "MORE") + " " +
           (n == 1 ? Text("RESULT_UNLOCK_VEKS_1_A", "RESCUE")
                   : Text("RESULT_UNLOCK_VEKS_1_B", "RESCUES")) +
           " " + Text("RESULT_UNLOCK_VEKS_2", "UNTIL THE NEXT HERO");
}

LevelOverScreen* LevelOverScreen::Instance() {
    return g_instance->get();
}

LevelOverScreen& LevelOverScreen::AddToScene(engine::Engine& e) {
    auto& go = e.CreateObject("LevelOverScreen");
    auto& screen = go.AddComponent<LevelOverScreen>();
    // The panel must be built first: BuildFigures places the figures by the panel's Fallen line
    // and gives up when that line is not there.
    screen.panel.Build(go, kLines);
    screen.BuildFigures();
    return screen;
}

void LevelOverScreen::BuildFigures() {
    if (panel.lines.size() <= Fallen) return;
    // Without a renderer no figures are built, but the panel's lines and the stages still work.
    auto* renderer = gameObject().engine().FindService<engine::Renderer>();
    if (!renderer) return;
    auto& holder = engine::ui::CreateElement(gameObject(), "Fallen");
    const engine::Vector2 at =
        panel.lines[Fallen]->GetComponent<engine::ui::RectTransform>()->anchoredPosition();
    holder.Set({0.5f, 0.5f}, {0.5f, 0.5f}, at - engine::Vector2{0, 40}, {0, 0});
    deaths.BuildWithGameSheets(holder, *renderer);
}

void LevelOverScreen::Awake() {
    g_instance.get() = this;
}

void LevelOverScreen::OnDestroy() {
    // Cleared only by its owner: a newer screen may have put itself here in Awake before this one
    // is destroyed.
    if (g_instance->get() == this) g_instance.get() = nullptr;
}

void LevelOverScreen::Hide() {
    panel.SetVisible(false);
}

void LevelOverScreen::Show(bool won) {
    LevelOverScreen* s = Instance();
    if (!s) return;
    s->victory = won;
    s->panel.SetVisible(true);
    // A lost hardcore campaign is not tried again.
    const GameModeController* c = GameModeController::Instance();
    // The controller's nextScene has to be set before Show is called, since it is read here once
    // to decide between "TRY AGAIN" and an empty line.
    const bool over = c && c->nextScene == LevelSelectionController::GameOverScene;
    if (won) {
        s->panel.SetTitle(Text("RESULT_AREA_LIBERATED", "AREA LIBERATED!"));
        // The lines stay empty until ShowTally and StepTally fill them, so nothing from an earlier
        // use shows during the delay.
        for (int i = 0; i < kLines; ++i) s->panel.SetLine(i, "");
    } else {
        s->panel.SetTitle(Text("RESULT_MISSION_FAILED", "MISSION FAILED!"));
        const int fails = GameModeController::campaignLevelFailCount();
        s->panel.SetLine(0, over ? "" : Text("RESULT_TRY_AGAIN", "TRY AGAIN"));
        // A first failure shows no count; with three, the line reads "ATTEMPTS FAILED: 3".
        s->panel.SetLine(1, fails > 1 ? Text("RESULT_ATTEMPTS_FAILED", "ATTEMPTS FAILED: {0}",
                                             std::to_string(fails))
                                      : "");
        // A solid fade that leaves the switch to the game-mode controller.
        Fader::FadeSolid(2.0f, false);
        // Update starts no tally and no transition after a loss, as both ask for victory.
        s->delayInterval = 0.0f;
    }
    // From here on Update runs past its first check, and both the delay and the vote timer start
    // to count.
    s->hold = false;
    s->numberOfVeksTarget =
        static_cast<float>(HeroUnlockController::GetNumberOfRescuesToNextUnlock());
    engine::Console::Log(won    ? "The level is won."
                         : over ? "The level is lost."
                                : "The level is lost: it starts again.");
}

void LevelOverScreen::VoteToSkip(int playerNum) {
    LevelOverScreen* s = Instance();
    if (!s || playerNum < 0 || playerNum >= 4) return;
    // The flag is kept even before the tally is up; ShowTally builds the line from the flags, so
    // an early vote is not lost. The check above keeps the index within the array's four entries.
    s->readyFlags[static_cast<std::size_t>(playerNum)] = true;
    if (s->victory && s->hasStartedShowingScores) s->ShowReadyLine();
}

void LevelOverScreen::ShowTally() {
    const LevelStats& stats = StatisticsController::Stats();
    panel.SetLine(Kills, Text("RESULT_ENEMIES_KILLED", "ENEMIES KILLED: {0}",
                              std::to_string(stats.mooksKilled)));
    panel.SetLine(Rescues, Text("RESULT_RESCUES", "RESCUES: {0}", std::to_string(stats.rescues)));
    panel.SetLine(HeroesLost, Text("RESULT_HEROES_LOST", "HEROES LOST: {0}",
                                   std::to_string(stats.HeroDeaths())));
    ShowReadyLine();
    // The fallen as the statistics number them, each record by its index.
    const int n = StatisticsController::GetDeathsCount();
    std::vector<DeathObject> fallen;
    // A negative count would turn into a huge size when cast, hence the floor of 0.
    fallen.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        const DeathObject* death = StatisticsController::GetDeathObject(i);
        // The first missing record ends the list, so the figures keep the statistics' order
        // without gaps.
        if (!death) break;
        fallen.push_back(*death);
    }
    engine::Console::Log("Level tally: " + std::to_string(stats.mooksKilled) + " killed, " +
                         StatisticsController::GetTimeString(stats.elapsedTime) + ", " +
                         std::to_string(stats.rescues) + " rescued, " +
                         std::to_string(stats.HeroDeaths()) + " heroes lost, " +
                         std::to_string(fallen.size()) + " fallen.");
    // Comes after the log line, which still needs the list's size: the list is moved away here.
    deaths.Start(std::move(fallen));
    stage_ = Stage::Figures;
}

std::string LevelOverScreen::SkipStatesText(int shown) {
    std::string line;
    for (int p = 0; p < std::min(shown, PlayerSlots::kSlots); ++p) {
        // An unplayed slot adds no text but still takes its turn in the count. With slots 0 and 2
        // played, shown = 2 gives only "1 SKIP?", and shown = 3 adds "3 SKIP?".
        if (!HeroController::IsPlaying(p)) continue;
        if (!line.empty()) line += "   ";
        line += std::to_string(p + 1) + " " +
                (GameModeController::HasVotedToSkip(p) ? Text("RESULT_READY", "READY")
                                                       : Text("RESULT_SKIP", "SKIP?"));
    }
    if (shown > PlayerSlots::kSlots)
        line +=
            (line.empty() ? "" : "   ") + Text("RESULT_PRESS_FIRE_TO_SKIP", "PRESS FIRE TO SKIP");
    return line;
}

void LevelOverScreen::ShowReadyLine() {
    // Once the online states have begun they replace the continue line for good, and the votes are
    // read from the game-mode controller instead of readyFlags.
    if (skipShown_ >= 0) {
        readyLine_ = SkipStatesText(skipShown_);
        return;
    }
    std::string line;
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        if (!HeroController::IsPlaying(p)) continue;
        if (!line.empty()) line += "   ";
        line += "P" + std::to_string(p + 1) +
                (readyFlags[static_cast<std::size_t>(p)] ? " " + Text("RESULT_READY", "READY")
                                                         : std::string(" ..."));
    }
    readyLine_ = Text("RESULT_PRESS_FIRE_TO_CONTINUE", "PRESS FIRE TO CONTINUE") + "   " + line;
}

void LevelOverScreen::StepTally(float dt) {
    switch (stage_) {
        case Stage::Figures:
            deaths.Step(dt, everyoneSaidContinue);
            if (deaths.Finished()) stage_ = Stage::Time;
            break;
        case Stage::Time:
            deaths.Step(dt, true);
            // Counted up from zero in 2.5 s, at once when everyone is ready.
            timeLerp_ = everyoneSaidContinue ? 1.0f : std::clamp(timeLerp_ + 0.4f * dt, 0.0f, 1.0f);
            panel.SetLine(Time, Text("RESULT_TIME", "TIME: {0}",
                                     StatisticsController::GetTimeString(
                                         timeLerp_ * StatisticsController::GetTime())));
            if (timeLerp_ >= 1.0f) {
                stage_ = Stage::WaitRank;
                stageTime_ = 0.0f;
                // Online, the skip states follow the time (offline nothing).
                if (!Connect::IsOffline()) skipShown_ = 1;
            }
            break;
        case Stage::WaitRank: {
            deaths.Step(dt, true);
            // Rank 1 or better, or a percentile of at least 50, ends the wait early. A lower
            // percentile is held back for the full five seconds and then shown as it is.
            stageTime_ += dt;
            // The leaderboard has up to 5 s to answer.
            if (StatisticsController::timePercentile() < 50.0f &&
                StatisticsController::timeRank() < 1 && stageTime_ < 5.0f)
                break;
            const std::string rank = TimeRankText(StatisticsController::timeRank(),
                                                  StatisticsController::timePercentile());
            panel.SetLine(Rank, rank);
            stage_ = rank.empty() ? Stage::Done : Stage::Blink;
            stageTime_ = 0.0f;
            blinks_ = 0;
            break;
        }
        case Stage::Blink:
            deaths.Step(dt, true);
            // Fifteen flips a tenth of a second apart, then white.
            stageTime_ += dt;
            // A loop, so that a long frame catches up: 0.25 s makes two flips and carries 0.05 s
            // over. Odd counts are black; the fifteenth is odd too, so the colour test below also
            // asks for fewer than 15 to end on white.
            while (stageTime_ >= 0.1f && blinks_ < 15) {
                stageTime_ -= 0.1f;
                ++blinks_;
            }
            if (panel.lines.size() > Rank)
                if (auto* t = panel.lines[Rank].get())
                    t->SetColor(blinks_ < 15 && blinks_ % 2 == 1 ? engine::Color::black()
                                                                 : engine::Color::white());
            if (blinks_ >= 15) stage_ = Stage::Done;
            break;
        default:
            deaths.Step(dt, true);
            break;
    }
    StepSkip(dt);
    // Every other two seconds of the game's clock the rescues still needed
    // take the continue line's place.
    const bool rescuesTurn = std::fmod(engine::Time::time(), 4.0) >= 2.0;
    // At 1 s on the clock the ready line shows, at 3 s the rescues. With no rescues needed (0 or
    // -1) the second turn writes nothing and the line keeps its last text.
    if (!rescuesTurn)
        panel.SetLine(Bottom, readyLine_);
    else if (numberOfVeksTarget > 0.0f)
        panel.SetLine(Bottom, RescuesLeftText(numberOfVeksTarget));
}

void LevelOverScreen::StepSkip(float dt) {
    if (skipShown_ < 0 || skipShown_ > PlayerSlots::kSlots) {
        if (skipShown_ >= 0) ShowReadyLine();  // the votes still arrive
        return;
    }
    skipTimer_ += dt;
    // StepTally sets the count to 1, and each 0.1 s adds one, so the hint follows about 0.4 s
    // after the first slot. Time left over stays in the timer.
    while (skipTimer_ >= 0.1f && skipShown_ <= PlayerSlots::kSlots) {
        skipTimer_ -= 0.1f;
        ++skipShown_;
    }
    ShowReadyLine();
}

void LevelOverScreen::Update() {
    // Asked before the hold check, so the presses are followed on every frame, held or not.
    const bool pressed = fire_.PressedThisFrame();
    if (hold) return;
    const float dt = engine::Time::unscaledDeltaTime();
    delay += dt;
    if (delay > delayInterval) {
        // Stays true when nobody is playing. everyoneSaidContinue is only ever set here, not taken
        // back, so a player joining late does not slow the tally again.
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
    if (victory && hasStartedShowingScores) StepTally(dt);
    const int n = LocalPeoplePlaying();
    // Sends one vote per tally. With no local people it goes out at once, without a press.
    if (waitingForVote && (pressed || n == 0)) {
        GameModeController::SendReady();
        waitingForVote = false;
    }
    waitForVotesTimer -= dt;
    const int playing = HeroController::GetPlayersPlayingCount();
    // Four ways to end: all have voted; only local people play and all are ready; the 8 s ran out
    // with bots or remote players in the game, or no local people; or, for a purely local game,
    // the timer fell below -30, which is 38 s after Show.
    const bool ends = GameModeController::HasEveryBodyVotedToSkip() ||
                      (n >= 1 && n == playing && everyoneSaidContinue) ||
                      ((n == 0 || n != playing) && waitForVotesTimer < 0.0f) ||
                      waitForVotesTimer < -30.0f;
    // Ends the screen once: the flag stops the fade and the switch delay from being started again
    // on each later frame.
    if (ends && !TransitionHasBegun && victory) {
        Fader::FadeSolid(0.9f, false);
        GameModeController::SetSwitchDelay(1.0f);
        TransitionHasBegun = true;
    }
}
