/*
 * Runs the round result as small timed routines: one for the heading and one for each of four
 * players. Appear resets them all and makes the screen visible, and from then on Update advances
 * them every frame. A player's routine decides when something happens and tells that player's
 * ScorePanel, which does the moving and drawing. The routine ends by reporting the player ready to
 * the game-mode controller. The state lives in scoredisplays, so the routines and the text record
 * run even where no panels were built.
 */
#include "scenes/score_screen.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/randomf.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "feedback/world_texts.hpp"
#include "players/hero_controller.hpp"
#include "players/input_reader.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/statistics_controller.hpp"

KAVOX_REGISTER(ScoreScreen) {}

namespace {
engine::EngineLocal<engine::Ref<ScoreScreen>> g_instance;

bool KillModes() {
    const GameMode mode = GameModeController::GetGameMode();
    return mode == GameMode::DeathMatch || mode == GameMode::VekDown;
}

using Step = ScoreScreen::PlayerScoreDisplay::Step;

// Gives null when the text was never made, so callers can skip the placing where nothing is drawn.
engine::ui::RectTransform* RectOf(const engine::Ref<engine::ui::Text>& text) {
    auto* t = text.get();
    return t ? t->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
}
}  // namespace

ScoreScreen* ScoreScreen::Instance() {
    return g_instance->get();
}

ScoreScreen& ScoreScreen::AddToScene(engine::Engine& e) {
    auto& go = e.CreateObject("ScoreScreen");
    auto& screen = go.AddComponent<ScoreScreen>();
    screen.panel.Build(go, 4);
    // Rest places are read once, before Refresh starts to shift the title. The four rows come out
    // at 60, 4, -52 and -108, where the plain lines would stand.
    if (auto* rt = RectOf(screen.panel.title)) screen.rest_[0] = rt->anchoredPosition();
    for (std::size_t i = 0; i < screen.panel.lines.size() && i + 1 < screen.rest_.size(); ++i)
        if (auto* rt = RectOf(screen.panel.lines[i])) screen.rest_[i + 1] = rt->anchoredPosition();
    // Each player's panel on its own row, over the panel's lines.
    if (screen.panel.canvas) {
        // The art must be loaded before the panels are built, as each keeps a pointer to art_.
        // Both are members of the screen, so the pointer holds while the screen lives.
        screen.art_ = ScorePanelArt::Load(e);
        for (std::size_t p = 0; p < screen.looks_.size(); ++p)
            screen.looks_[p].Build(go, static_cast<int>(p), screen.rest_[p + 1], screen.art_);
    }
    return screen;
}

void ScoreScreen::Awake() {
    g_instance.get() = this;
}

void ScoreScreen::OnDestroy() {
    // Clears the instance only if it is still this screen, so destroying an old one can't drop a
    // newer one that has taken its place.
    if (g_instance->get() == this) g_instance.get() = nullptr;
}

void ScoreScreen::Appear(float time, const std::string& text, bool scores, bool winnerText,
                         int winningPlayer, bool hideKills) {
    ScoreScreen* s = Instance();
    // Without a screen in the scene the call does nothing, not even the log line.
    if (!s) return;
    s->lastPlayerToWin = winningPlayer;
    s->textTime = time;
    s->showing = true;
    s->showScores = scores;
    s->showWinnerText = winnerText;
    s->hideKillsBox = hideKills;
    s->heading = text;
    s->headingShown = s->textFadingIn = s->growing = false;
    // With scores the heading waits 2.5 s, giving the panels time to come in first.
    s->headingDelay = scores ? 2.5f : 0.1f;
    // The panels of the playing players start one after another.
    int order = 0;
    for (int p = 0; p < 4; ++p) {
        PlayerScoreDisplay& d = s->scoredisplays[static_cast<std::size_t>(p)];
        // Wipes the last round's step, score and shake. `order` grows only for playing players, so
        // with players 0 and 2 in the game the waits are 0 and 0.3 s, with no gap for player 1.
        d = PlayerScoreDisplay{};
        if (scores && HeroController::IsPlaying(p)) d.wait = kBetweenPlayers * order++;
    }
    s->panel.SetVisible(true);
    // Refreshed at once so that an earlier heading doesn't show until the next Update.
    s->Refresh();
    engine::Console::Log("Round over: " + text);
}

std::string ScoreScreen::PanelText(int p) const {
    const PlayerScoreDisplay& d = scoredisplays[static_cast<std::size_t>(p)];
    if (d.step == Step::Hidden) return "";
    std::string text = "P" + std::to_string(p + 1);
    if (d.scoreShown) {
        const auto* kills = StatisticsController::GetDeathmatchKillObjects(p);
        text += " ";
        // Marks follow killsShown, not the full list, so the text grows along with the figures.
        // Two kills and a suicide, all counted, with 2 round wins read "P1  + + -  1  WINS 2".
        for (int i = 0; i < d.killsShown && kills; ++i)
            text += (*kills)[static_cast<std::size_t>(i)].deathType == DeathType::SuicideDeathmatch
                        ? " -"
                        : " +";
        text += "  " + std::to_string(d.score);
    }
    text += "  " + WorldTexts::Text("LOC_HUD_WINS", "WINS") + " " +
            std::to_string(GameModeController::GetPlayerRoundWins(p));
    if (d.badge) text += "  *" + WorldTexts::Text("RESULT_WINNER", "WINNER") + "*";
    if (d.ready) text += "  " + WorldTexts::Text("RESULT_READY", "READY");
    return text;
}

// Advances one player's routine. For a first player with two kills, the panel starts at 0 s, the
// boxes and first figure come at 0.3, the second figure at 1.0, the last count at 1.7 and the
// badge step at 3.2.
void ScoreScreen::StepPanel(int p, float dt) {
    PlayerScoreDisplay& d = scoredisplays[static_cast<std::size_t>(p)];
    ScorePanel& looks = looks_[static_cast<std::size_t>(p)];
    // Panels come only with the scores: a failed run shows its heading alone.
    if (!showScores || d.step == Step::Done || !HeroController::IsPlaying(p)) return;
    if (d.step == Step::Ready) {
        // A local player confirms with fire or jump on the player's own
        // controller; a bot at once; everyone else is ready at the latest
        // after the wait, counted in real time.
        d.readyFor += dt;
        const bool bot = Slots().UseBotBrain[static_cast<std::size_t>(p)];
        const int controller = Slots().playerControllerIDs[static_cast<std::size_t>(p)];
        // The controller number is tested before it is used, since a slot may have none and hold a
        // negative value.
        const bool confirms =
            bot || (HeroController::IsLocalSlot(p) && controller >= 0 &&
                    InputReader::IsControllerPressingConfirmation(controller, false));
        if (confirms || d.readyFor >= kReadyAtTheLatest) {
            d.ready = true;
            // Done makes the early return above take over, so SetReady is called once per player
            // and round.
            d.step = Step::Done;
            looks.ShowReady();
            GameModeController::SetReady(p);
        }
        return;
    }
    d.wait -= dt;
    // Each step adds its pause to what is left of the wait instead of replacing it, so lateness
    // doesn't build up: at -0.01 a pause of 0.3 leaves 0.29. If the wait is still not positive,
    // the next step runs in the same frame.
    while (d.wait <= 0.0f && d.step != Step::Ready) {
        switch (d.step) {
            case Step::Hidden:
                d.step = Step::Showing;  // the avatar, then the boxes
                d.wait += 0.3f;
                looks.Show(HeroController::GetHeroColor(p));
                break;
            case Step::Showing:
                looks.ShowBoxes(!hideKillsBox);
                if (!hideKillsBox && KillModes()) {
                    d.scoreShown = true;
                    // Null and empty differ here: with no lists at all the score is set to 1,
                    // while a player whose list is empty stays at 0.
                    const auto* kills = StatisticsController::AnyDeathmatchKillLists()
                                            ? StatisticsController::GetDeathmatchKillObjects(p)
                                            : nullptr;
                    looks.SetScore(0);
                    if (kills == nullptr) {
                        d.score = 1;  // no kill lists this round
                        looks.SetScore(1);
                    } else if (!kills->empty()) {
                        d.step = Step::Kills;
                        d.killsShown = 1;
                        d.wait += kPerKill;
                        looks.AddKillFigure(kills->front(), 0, static_cast<int>(kills->size()));
                        break;
                    }
                }
                // Reached when there are no figures to count; the break above keeps a player with
                // kills from skipping ahead to the badge.
                d.step = Step::Badge;
                d.wait += kBeforeBadge;
                break;
            case Step::Kills: {
                // The mark shown 0.7 s ago now counts; the next one shows.
                const auto& kills = *StatisticsController::GetDeathmatchKillObjects(p);
                const auto& counted = kills[static_cast<std::size_t>(d.killsShown - 1)];
                // A suicide takes a point away, so the score can fall below zero.
                d.score += counted.deathType == DeathType::SuicideDeathmatch ? -1 : 1;
                looks.SetScore(d.score);
                if (d.killsShown < static_cast<int>(kills.size())) {
                    looks.AddKillFigure(kills[static_cast<std::size_t>(d.killsShown)], d.killsShown,
                                        static_cast<int>(kills.size()));
                    ++d.killsShown;
                    d.wait += kPerKill;
                } else {
                    d.step = Step::Badge;
                    d.wait += kBeforeBadge;
                }
                break;
            }
            case Step::Badge:
                // With -1 as the winner, as for a tie, no player matches and the routine goes
                // straight on to the ready wait.
                if (p == lastPlayerToWin) {
                    d.badge = true;
                    d.shake = 1.0f;
                    looks.ShowBadge();
                }
                // No pause is added, so it is the step test in the loop that ends it; the ready
                // wait begins on the next frame.
                d.step = Step::Ready;
                break;
            default:
                d.wait = 1.0f;
                break;
        }
    }
}

void ScoreScreen::StepHeading(float t) {
    if (!showWinnerText) return;
    if (!headingShown) {
        headingDelay -= t;
        if (headingDelay > 0.0f) return;
        headingShown = textFadingIn = growing = true;
        // Half the text's time when that is short: 0.6 s of text gives a slide of 0.3 s, and 1 s
        // or more gives 0.5 s.
        tweenTime = std::min(0.5f, textTime * 0.5f);
        textCounter = timeCounter = 0.0f;
        headingX = -300.0f;
    }
    if (textFadingIn) {
        textCounter += t;
        if (textCounter > tweenTime) {
            textFadingIn = false;
            textCounter = 0.0f;
        }
        // Closes a share of the remaining gap each frame. At 60 frames a second that is 30%: -300,
        // -210, -147. The cap of 1 keeps a long step from carrying the heading past its place, and
        // once the time is up the branch below sets it exactly there.
        headingX -= headingX * std::min(1.0f, 18.0f * t);
    } else {
        headingX = 0.0f;
    }
    if (timeCounter < tweenTime) {
        timeCounter += t;
        if (timeCounter >= tweenTime) growing = false;
    }
}

void ScoreScreen::Update() {
    if (!showing) return;
    // Unscaled, so slowed or stopped game time doesn't hold up the results. The cap keeps one long
    // frame from rushing the routines through several steps.
    const float t = std::clamp(engine::Time::unscaledDeltaTime(), 0.0f, 0.0334f);
    StepHeading(t);
    for (int p = 0; p < 4; ++p) {
        // The routine runs before the panel's own Step below, so a panel or badge it has just
        // shown begins to move in the same frame.
        StepPanel(p, t);
        // The badge's shake: new rates every frame, dying away by 1.6 a second.
        PlayerScoreDisplay& d = scoredisplays[static_cast<std::size_t>(p)];
        if (d.shake > 0.0f) {
            d.phaseX += (52.0f + NonDeterministicRandom::value() * 64.0f) * t;
            d.phaseY += (30.0f + NonDeterministicRandom::value() * 64.0f) * t;
            // From 1.0 the shake lasts about 0.63 s. The offsets are worked out after it shrinks,
            // so the last pass multiplies by zero and leaves the panel exactly on its row.
            d.shake = std::clamp(d.shake - 1.6f * t, 0.0f, 2.0f);
            d.offsetX = std::sin(d.phaseX) * d.shake * 4.0f;
            d.offsetY = std::sin(d.phaseY) * d.shake * 2.0f;
        }
        looks_[static_cast<std::size_t>(p)].Step(t, {d.offsetX, d.offsetY});
    }
    Refresh();
}

void ScoreScreen::Refresh() {
    // An empty title hides the heading until its delay has passed. Its place is set anew from the
    // rest place each time, so the slide's offset doesn't add up.
    panel.SetTitle(headingShown ? heading : "");
    if (auto* rt = RectOf(panel.title))
        rt->SetAnchoredPosition(rest_[0] + engine::Vector2{headingX, 0});
    // The panels draw themselves; the lines keep what they read for the log.
    for (int p = 0; p < 4; ++p)
        if (static_cast<std::size_t>(p) + 1 < panel.shown.size())
            panel.shown[static_cast<std::size_t>(p) + 1] = PanelText(p);
}
