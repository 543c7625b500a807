/*
 * Turns a text script into a list of steps and plays them on a running engine as scripted input.
 * Parsing checks the whole text first and yields either the steps or an error. A behaviour then
 * works through the steps from its frame update, trying an unfinished one again on later frames,
 * while a console writer notes the messages that some steps wait for. A step that cannot be met
 * quits the engine and leaves an exit code in per-engine state, to be read afterwards.
 */
#include "app/menu_keys.hpp"

#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <sstream>

#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"
#include "engine/time/time.hpp"
#include "input/keyboard_input.hpp"
#include "menus/menu.hpp"

namespace app {

namespace {

constexpr double kPressGap = 0.3;
constexpr double kTypeGap = 0.1;
constexpr int kScriptedPad = 20;
// At 0.3 s a press, an item that never turns up is given up after about 12 s.
constexpr int kMostItemPresses = 40;

struct KeysState {
    int exitCode = 0;
};
engine::EngineLocal<KeysState> keys;

// Takes "\r" off too, so files with Windows line ends read the same; a line of blanks gives an
// empty string.
std::string Trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// The key that types `c` on the chat's keyboard, and whether Shift is held
// for it; the plain key first.
struct TypedKey {
    engine::KeyCode key = engine::KeyCode::None;
    bool shift = false;
};
// Searches the keyboard map backwards. The unshifted pass runs first, so a character found both
// ways is typed without Shift; nullopt means that no key gives it.
std::optional<TypedKey> KeyFor(char c) {
    for (bool shift : {false, true})
        for (int i = 1; i < engine::kKeyCodeCount; ++i) {
            const auto key = static_cast<engine::KeyCode>(i);
            if (KeyboardInput::Map(key, shift) == c) return TypedKey{key, shift};
        }
    return std::nullopt;
}

// The highlighted item of an open menu, or nothing.
const MenuBarItem* Highlighted(engine::Engine& e) {
    // Active menus with nothing selected are passed over; the first selected item found is the
    // answer.
    for (Menu* m : e.FindObjectsOfType<Menu>())
        if (m->MenuActive())
            if (const MenuBarItem* item = m->GetSelectedItem()) return item;
    return nullptr;
}

}  // namespace

// Stops at the first bad line. A result with an error has no steps, and an empty text gives
// neither steps nor an error.
MenuKeyScript ParseMenuKeys(const std::string& text) {
    MenuKeyScript script;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank lines and "#" lines are skipped, so errors give the line's real
        // place in the file.
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        const auto space = line.find(' ');
        // Without a space, npos makes the whole line the word. Only a space ends the word, so one
        // followed by a tab is not recognised.
        const std::string word = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : Trim(line.substr(space));
        auto fail = [&](const std::string& why) {
            script.error = "line " + std::to_string(number) + ": " + why;
            script.steps.clear();
            return script;
        };
        MenuKeyStep step;
        // A word whose text is missing fails its test here and falls through to the last branch,
        // which refuses the line.
        if (word == "scene" && !rest.empty()) {
            step.kind = MenuKeyStep::Kind::Scene;
            step.text = rest;
        } else if (word == "item" && !rest.empty()) {
            step.kind = MenuKeyStep::Kind::Item;
            step.text = rest;
        } else if (word == "seen" && !rest.empty()) {
            step.kind = MenuKeyStep::Kind::Seen;
            step.text = rest;
        } else if (word == "shot" && !rest.empty()) {
            step.kind = MenuKeyStep::Kind::Shot;
            step.text = rest;
        } else if (word == "type" && !rest.empty()) {
            step.kind = MenuKeyStep::Kind::Type;
            step.text = rest;
            // Run looks these characters up again and uses the result unchecked, so each one must
            // have a key before the step is accepted.
            for (char c : rest)
                if (!KeyFor(c)) return fail("no key types \"" + std::string(1, c) + "\"");
        } else if (word == "pad") {
            step.kind = MenuKeyStep::Kind::Pad;
            const auto button = engine::PadButtonFromName(rest);
            if (!button) return fail("no pad button \"" + rest + "\"");
            step.button = *button;
        } else if (word == "stick") {
            step.kind = MenuKeyStep::Kind::Stick;
            std::istringstream args(rest);
            std::string extra;
            // Exactly two numbers in range pass: "0.5 -1" does, while "0.5", "0.5 0 1" and "2 0"
            // are refused.
            if (!(args >> step.x >> step.y) || (args >> extra) || std::abs(step.x) > 1.0f ||
                std::abs(step.y) > 1.0f)
                return fail("stick X Y, each -1 to 1");
        } else if (word == "wait") {
            step.kind = MenuKeyStep::Kind::Wait;
            // stod throws when there is no number, but accepts trailing text. Comparing the length
            // used catches that: for "1.5s" it reads 3 of 4 characters.
            try {
                std::size_t used = 0;
                step.seconds = std::stod(rest, &used);
                if (used != rest.size() || step.seconds < 0) return fail("bad seconds");
            } catch (const std::exception&) {
                return fail("bad seconds");
            }
        } else if (word == "press") {
            step.kind = MenuKeyStep::Kind::Press;
            std::istringstream args(rest);
            std::string name;
            args >> name;
            const auto key = engine::KeyCodeFromName(name);
            if (!key || *key == engine::KeyCode::None) return fail("no key \"" + name + "\"");
            step.key = *key;
            // Without a readable count the key is pressed once.
            if (!(args >> step.times)) step.times = 1;
            if (step.times < 1 || step.times > 99) return fail("press 1 to 99 times");
        } else {
            return fail("not a step: \"" + line + "\"");
        }
        script.steps.push_back(step);
    }
    return script;
}

// Walks the steps, one frame at a time; it lives across scene loads.
class MenuKeys final : public engine::Behaviour {
    KAVOX_COMPONENT(MenuKeys, engine::Behaviour)

  public:
    std::vector<MenuKeyStep> steps;

    // Marks each `seen` step's text once a message holds it.
    void Listen(engine::ConsoleLog& log) {
        // The writer keeps its own share of the texts, so they outlive this object for as long as
        // the writer exists.
        auto seen = seen_;
        // The list is filled before the writer is added, so no other thread can be reading it yet.
        for (const MenuKeyStep& step : steps)
            if (step.kind == MenuKeyStep::Kind::Seen) seen->texts.push_back({step.text, false});
        log_ = &log;
        // A message may come from another thread.
        writer_ = log.AddWriter([seen](const engine::ConsoleMessage& m) {
            std::lock_guard lock(seen->mutex);
            for (auto& [text, found] : seen->texts)
                if (!found && m.text.find(text) != std::string::npos) found = true;
        });
    }
    void OnDestroy() override {
        if (log_) log_->RemoveWriter(writer_);
        log_ = nullptr;
    }

    void Update() override {
        engine::Engine& e = gameObject().engine();
        const double now = engine::Time::realtimeSinceStartup();
        // Several steps can finish in one frame. The loop ends when a step is unfinished or has
        // moved nextAt_ past now, as a key press does.
        while (next_ < steps.size() && now >= nextAt_) {
            const MenuKeyStep& step = steps[next_];
            if (!Run(e, step, now)) return;
            ++next_;
            // The count belongs to one step; left over, it would make the next one start partway
            // through.
            done_ = 0;
        }
    }

  private:
    // True once the step is over.
    bool Run(engine::Engine& e, const MenuKeyStep& step, double now) {
        auto& input = e.Service<engine::InputSystem>().script();
        switch (step.kind) {
            case MenuKeyStep::Kind::Scene:
                return e.ActiveScene().name == step.text;
            case MenuKeyStep::Kind::Wait:
                // The deadline is fixed on the first visit only. After a press the wait starts
                // once the gap is over, so "wait 1" ends about 1.3 s after that press.
                if (waitUntil_ < 0) waitUntil_ = now + step.seconds;
                if (now < waitUntil_) return false;
                waitUntil_ = -1;
                return true;
            case MenuKeyStep::Kind::Press:
                input.PressKey(step.key, 1);
                // Set after the last press as well: three presses fall at about 0, 0.3 and 0.6 s,
                // and the next step starts no sooner than 0.9 s.
                nextAt_ = now + kPressGap;
                return ++done_ >= step.times;
            case MenuKeyStep::Kind::Pad:
                PlugPad(input);
                input.PressPadButton(kScriptedPad, step.button, 1);
                nextAt_ = now + kPressGap;
                // The parser leaves times at 1 for a pad step, so one press completes it.
                return ++done_ >= step.times;
            case MenuKeyStep::Kind::Stick:
                PlugPad(input);
                // Nothing recentres the stick when the step ends; a later "stick 0 0" does that.
                input.PadAxis(kScriptedPad, engine::PadAxis::LeftX, step.x);
                input.PadAxis(kScriptedPad, engine::PadAxis::LeftY, step.y);
                nextAt_ = now + kPressGap;
                return true;
            case MenuKeyStep::Kind::Type: {
                const std::size_t at = static_cast<std::size_t>(done_);
                // Past the last character this is false, so one more visit lets go of a Shift
                // still held. If only the second character of "aB" needs Shift, the visits are: a;
                // Shift down and B; Shift up and done.
                const bool shift = at < step.text.size() && KeyFor(step.text[at])->shift;
                if (shift != shiftDown_) {
                    if (shift)
                        input.KeyDown(engine::KeyCode::LeftShift);
                    else
                        input.KeyUp(engine::KeyCode::LeftShift);
                    shiftDown_ = shift;
                }
                // Must stay below the Shift change, or a text ending in a shifted character would
                // leave Shift down for the following steps.
                if (at >= step.text.size()) return true;
                input.PressKey(KeyFor(step.text[at])->key, 1);
                ++done_;
                nextAt_ = now + kTypeGap;
                return false;
            }
            case MenuKeyStep::Kind::Seen: {
                std::lock_guard lock(seen_->mutex);
                // Flags stay set, so a message written before this step was reached counts. Steps
                // with equal text share the first entry, and one message satisfies them all.
                for (const auto& [text, found] : seen_->texts)
                    if (text == step.text) return found;
                return true;
            }
            case MenuKeyStep::Kind::Shot:
                try {
                    engine::Renderer* renderer = e.FindService<engine::Renderer>();
                    // Thrown inside the try so that a missing renderer ends the game the same way
                    // as a failed write.
                    if (!renderer) throw std::runtime_error("nothing is drawn");
                    engine::WritePng(step.text, renderer->ReadPixels());
                    std::printf("kavox: wrote %s\n", step.text.c_str());
                    // Flushed at once, so a program reading the output through a pipe learns of
                    // the picture while the game still runs.
                    std::fflush(stdout);
                } catch (const std::exception& ex) {
                    return Stop(e, "cannot write the picture \"" + step.text + "\": " + ex.what());
                }
                return true;
            case MenuKeyStep::Kind::Item: {
                const MenuBarItem* item = Highlighted(e);
                // Looked at before pressing, so an item already highlighted costs no press. While
                // no menu is open the presses still go out and count towards the limit.
                if (item && item->name == step.text) return true;
                if (done_ >= kMostItemPresses)
                    return Stop(e, "no open menu has the item \"" + step.text + "\"");
                input.PressKey(engine::KeyCode::DownArrow, 1);
                ++done_;
                nextAt_ = now + kPressGap;
                return false;
            }
        }
        return true;
    }
    // Ends the game with exit code 3: the step cannot be met.
    bool Stop(engine::Engine& e, const std::string& why) {
        std::fprintf(stderr, "kavox: --keys: %s\n", why.c_str());
        keys->exitCode = 3;
        e.Quit();
        // Puts the walk past its end, so further updates do nothing if the engine runs on before
        // quitting. The false result makes Update return before it would advance next_.
        next_ = steps.size();
        return false;
    }
    void PlugPad(engine::ScriptedInput& input) {
        // Pad and stick steps share one pad, connected by whichever comes first.
        if (padPlugged_) return;
        input.ConnectPad(kScriptedPad);
        padPlugged_ = true;
    }
    struct Seen {
        // Guards the found flags, which the console writer sets and the `seen` step reads.
        std::mutex mutex;
        std::vector<std::pair<std::string, bool>> texts;  // and whether a message held it
    };
    std::shared_ptr<Seen> seen_ = std::make_shared<Seen>();
    engine::ConsoleLog* log_ = nullptr;
    engine::ConsoleLog::WriterId writer_ = 0;
    std::size_t next_ = 0;
    // Presses made or characters typed within the current step.
    int done_ = 0;
    bool padPlugged_ = false;
    bool shiftDown_ = false;
    // nextAt_ is the earliest time the walk may go on; a negative waitUntil_ means that no wait
    // has begun.
    double nextAt_ = 0.0, waitUntil_ = -1.0;
};

void AddMenuKeys(engine::Engine& e, std::vector<MenuKeyStep> steps) {
    engine::Engine::Scope scope(e);
    auto& go = e.CreateObject("Menu Keys");
    go.SetTag("Unpausable");
    auto& walker = go.AddComponent<MenuKeys>();
    // The steps must be in place before Listen, which takes the texts to watch for from them.
    walker.steps = std::move(steps);
    walker.Listen(engine::Console::Current());
    // Scripts cross scene changes, and a walker destroyed with its scene would drop the remaining
    // steps.
    e.DontDestroyOnLoad(go);
}

int MenuKeysExitCode(engine::Engine& e) {
    // Entered before reading `keys`, whose value is kept per engine.
    engine::Engine::Scope scope(e);
    return keys->exitCode;
}

}  // namespace app

KAVOX_REGISTER(app::MenuKeys) {}
