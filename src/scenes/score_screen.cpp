/*
 * Shows a round's result and collects the ready marks that let the game go on. Appear resets the
 * marks and the clock for the new round, Update then marks each playing slot ready once and
 * reports it to the game-mode controller, and Refresh rewrites the rows whenever a mark changes.
 * The rows are rebuilt from live scores each time, so no text is kept between refreshes.
 */
#include "scenes/score_screen.hpp"

#include <algorithm>

#include "flow/game_mode_controller.hpp"
#include "flow/statistics_controller.hpp"
#include "players/hero_controller.hpp"

KAVOX_REGISTER(ScoreScreen) {}

namespace {
engine::EngineLocal<engine::Ref<ScoreScreen>> g_instance;
}

ScoreScreen* ScoreScreen::Instance() {
    return g_instance->get();
}

ScoreScreen& ScoreScreen::AddToScene(engine::Engine& e) {
    auto& go = e.CreateObject("ScoreScreen");
    auto& screen = go.AddComponent<ScoreScreen>();
    screen.panel.Build(go, 4);
    return screen;
}

void ScoreScreen::Awake() {
    g_instance.get() = this;
}

void ScoreScreen::OnDestroy() {
    if (g_instance->get() == this) g_instance.get() = nullptr;
}

void ScoreScreen::Appear(float time, const std::string& text, bool scores, bool showWinnerText,
                         int winningPlayer, bool hideKills) {
    ScoreScreen* s = Instance();
    if (!s) return;
    s->lastPlayerToWin = winningPlayer;
    s->textTime = time;
    s->showing = true;
    s->showScores = scores;
    s->hideKillsBox = hideKills;
    s->shownFor = 0.0f;
    s->heading = showWinnerText ? text : "";
    // Marks from the round before would otherwise count as confirmations of this one, and Update
    // would not report those slots again.
    s->ready = {};
    s->panel.SetVisible(true);
    s->panel.SetTitle(s->heading);
    s->Refresh();
    engine::Console::Log("Round over: " + text);
}

// Rows are packed, not tied to slots: with slots 0 and 2 playing, they fill rows 0 and 1, and rows
// 2 and 3 are blanked to clear older text. Without showScores the rows of playing slots are blank
// too.
void ScoreScreen::Refresh() {
    int line = 0;
    for (int p = 0; p < PlayerSlots::kSlots && line < 4; ++p) {
        if (!HeroController::IsPlaying(p)) continue;
        std::string text;
        if (showScores) {
            text = "P" + std::to_string(p + 1);
            if (!hideKillsBox)
                text += "  KILLS " + std::to_string(StatisticsController::DeathmatchScore(p));
            text += "  WINS " + std::to_string(GameModeController::GetPlayerRoundWins(p));
            if (p == lastPlayerToWin) text += "  *WINNER*";
            if (ready[static_cast<std::size_t>(p)]) text += "  READY";
        }
        panel.SetLine(line++, text);
    }
    for (; line < 4; ++line) panel.SetLine(line, "");
}

void ScoreScreen::Update() {
    const bool pressed = fire_.PressedThisFrame();
    if (!showing) return;
    // A frame adds at most 0.0334 s, so a one-second stall hardly moves the wait. Below about 30
    // frames per second the waits therefore last longer than their nominal seconds.
    shownFor += std::clamp(engine::Time::unscaledDeltaTime(), 0.0f, 0.0334f);
    bool changed = false;
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        auto& r = ready[static_cast<std::size_t>(p)];
        if (r || !HeroController::IsPlaying(p)) continue;
        // A local player confirms with fire; bots and everyone else are ready at
        // the latest after the wait.
        const bool confirms = pressed && HeroController::IsLocalSlot(p) && !Slots().UseBotBrain[p];
        if (confirms || shownFor >= kReadyAtTheLatest ||
            (Slots().UseBotBrain[p] && shownFor > 2.0f)) {
            r = true;
            changed = true;
            GameModeController::SetReady(p);
        }
    }
    if (changed) Refresh();
}
