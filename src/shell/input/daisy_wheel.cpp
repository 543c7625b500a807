/*
 * Turns one pad's stick and buttons into edits of the chat line. Each frame Update closes the
 * wheel where it may not be open, looks for the opening press and slides the wheel; while open, it
 * reads the stick, then the buttons, and passes edits to MessageController and words from
 * AutoComplete to the centre group. LateUpdate then colours and eases the groups and clears their
 * selection, so the stick step has to select anew each frame. The steps share the holding pad's
 * index and a cooldown that spaces out input.
 */
#include "input/daisy_wheel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/input_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "flow/pause_controller.hpp"
#include "hud/chat_text_box.hpp"
#include "input/auto_complete.hpp"
#include "input/chat_platform.hpp"
#include "input/message_controller.hpp"
#include "net/connect.hpp"
#include "persistence/player_options.hpp"
#include "players/hero_controller.hpp"
#include "players/input_reader.hpp"
#include "session/rooms/join_screen.hpp"

KAVOX_REGISTER(DaisyWheel) {}

namespace {

engine::EngineLocal<engine::Ref<DaisyWheel>> g_wheel;

engine::InputSystem* Input() {
    return engine::Engine::Current().FindService<engine::InputSystem>();
}

bool InMainMenu() {
    return engine::Engine::Current().ActiveScene().name == "MainMenu";
}

// Does nothing when there is no chat text box.
void ForceBarOnScreen(bool on) {
    if (ChatTextBox* box = ChatTextBox::Instance()) box->ForceOnScreen = on;
}

std::string TrimEnd(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}

}  // namespace

void Letter::RunUpdate(float dt) {
    if (fade > 0.0f) fade -= 5.0f * dt;
    // A long frame can carry the fade below 0, which would push the colour past white and shrink
    // the text below its normal size.
    fade = std::clamp(fade, 0.0f, 1.0f);
    if (engine::ui::Text* t = letterText.get()) {
        t->SetText(letterChar);
        const engine::Color w = engine::Color::white();
        t->SetColor(highlighted
                        ? color
                        : engine::Color{w.r + (color.r - w.r) * fade, w.g + (color.g - w.g) * fade,
                                        w.b + (color.b - w.b) * fade, 1.0f});
        const float size = 1.0f + fade;
        t->transform().SetLocalScale({size, size, 1.0f});
    }
}

void LetterGroup::Setup(int index_, int total, float dist) {
    index = index_;
    letterY.color = {1.0f, 0.85f, 0.1f, 1.0f};
    letterX.color = {0.2f, 0.45f, 1.0f, 1.0f};
    letterA.color = {0.2f, 0.85f, 0.3f, 1.0f};
    letterB.color = {0.95f, 0.2f, 0.2f, 1.0f};
    // Sine for x and cosine for y count clockwise from the top, in step with GroupFor: index 0
    // points up, and index 2 of 8 is 90 degrees, to the right. The centre group, index -1, keeps a
    // zero direction, so no radius or scale moves it off the middle.
    if (index >= 0) {
        const float a =
            static_cast<float>(index) * 360.0f / static_cast<float>(total) * 3.14159265f / 180.0f;
        direction = {std::sin(a), std::cos(a)};
        SetLetters();
    }
    defaultRadius = dist;
}

void LetterGroup::RunLateUpdate(float dt) {
    // Letters read this flag in their own RunUpdate, which runs in Update, so the highlight shows
    // from the next frame on.
    for (Letter* l : {&letterY, &letterX, &letterB, &letterA}) l->highlighted = selected;
    if (engine::ui::Image* b = backing.get())
        b->SetColor(selected ? selectedColor : deselectedColor);
    SetScale(selected ? 1.1f : 1.0f, dt);
    showNumbers = false;
    // RunLeftStick sets the flag on the chosen group but does not clear it on the one before, so
    // without this line earlier groups would stay lit.
    selected = false;
}

void LetterGroup::SetScale(float scale, float dt) {
    engine::ui::RectTransform* rt = rect.get();
    if (!rt) return;
    // At 60 frames a second this covers a third of the remaining way. The cap keeps frames longer
    // than 50 ms from overshooting the target.
    const float t = std::min(1.0f, 20.0f * dt);
    const engine::Vector2 at = rt->anchoredPosition();
    const engine::Vector2 to{direction.x * defaultRadius * scale,
                             direction.y * defaultRadius * scale};
    rt->SetAnchoredPosition({at.x + (to.x - at.x) * t, at.y + (to.y - at.y) * t});
    const engine::Vector3 now = rt->transform().localScale();
    const engine::Vector2 size{defaultScale.x * scale, defaultScale.y * scale};
    rt->transform().SetLocalScale(
        {now.x + (size.x - now.x) * t, now.y + (size.y - now.y) * t, now.z});
}

// With a radius of 100 the group jumps to 115, and LateUpdate starts easing it back toward 110 in
// the same frame if it is still selected. The centre group has no direction, so for it only the
// size jumps.
void LetterGroup::LetterSelectedEffects() {
    engine::ui::RectTransform* rt = rect.get();
    if (!rt) return;
    rt->SetAnchoredPosition(
        {direction.x * defaultRadius * 1.15f, direction.y * defaultRadius * 1.15f});
    rt->transform().SetLocalScale({defaultScale.x * 1.15f, defaultScale.y * 1.15f, 1.0f});
}

void LetterGroup::SetLetters() {
    // The centre group's entries are words set by AssignPredictiveWords and must not be
    // overwritten with letters.
    if (index < 0) return;
    // Four letters a group, in the order X, Y, B, A: index 2 starts at 'A' + 8, giving I, J, K, L.
    // Groups 0 to 5 reach X, and the last two groups take the rest and the punctuation.
    if (index <= 5) {
        const char base = static_cast<char>('A' + 4 * index);
        letterX.letterChar = std::string(1, base);
        letterY.letterChar = std::string(1, static_cast<char>(base + 1));
        letterB.letterChar = std::string(1, static_cast<char>(base + 2));
        letterA.letterChar = std::string(1, static_cast<char>(base + 3));
    } else if (index == 6) {
        letterX.letterChar = "Y", letterY.letterChar = "Z", letterB.letterChar = ",",
        letterA.letterChar = ".";
    } else {
        letterX.letterChar = "!", letterY.letterChar = "/", letterB.letterChar = "?",
        letterA.letterChar = "-";
    }
}

void LetterGroup::SetNumbers() {
    // X, Y, B, A of each group's page.
    static const char* const kPages[8][4] = {{"1", "2", "3", "4"},  {"5", "6", "7", "8"},
                                             {"9", "0", "*", "+"},  {"\xA3", "\x80", "$", "`"},
                                             {"'", "\"", "~", "|"}, {"=", "#", "%", "^"},
                                             {"<", ">", "[", "]"},  {"{", "}", "(", ")"}};
    // The table has eight rows, and the centre group's -1 would read before it.
    if (index < 0 || index > 7) return;
    letterX.letterChar = kPages[index][0];
    letterY.letterChar = kPages[index][1];
    letterB.letterChar = kPages[index][2];
    letterA.letterChar = kPages[index][3];
}

// Places elements by each group's direction, radius and index, so Setup must have run on the
// groups first. It also fills the references that the per-frame steps use; until then those steps
// find null and skip the drawing.
void DaisyWheel::BuildFace(DaisyWheel& wheel) {
    engine::GameObject& go = wheel.gameObject();
    auto& canvas = go.AddComponent<engine::ui::Canvas>();
    canvas.SetSortingOrder(150);
    std::shared_ptr<engine::Font> font;
    // Without a renderer no font is loaded, and a load that throws is passed over; in both cases
    // the texts are built with no font set.
    if (engine::Engine::Current().FindService<engine::Renderer>()) {
        try {
            font = std::make_shared<engine::Font>(engine::Font::DefaultPath(true), 26);
        } catch (const std::exception&) {
        }
    }
    // The wheel stands right of the middle, low on the screen, and waits off
    // to the right until it opens.
    auto& root = engine::ui::CreateElement(go, "Wheel");
    // The start at x 1500 lies beyond the closed place, 1000 by default, so RunLerp first eases
    // the wheel in to there and then switches it off.
    root.Set({0.75f, 0.35f}, {0.5f, 0.5f}, {kStartX, 0}, {0, 0});
    wheel.wheelRoot = engine::Ref<engine::ui::RectTransform>(root);
    auto face = [&](LetterGroup& g, const std::string& name) {
        auto& rt = engine::ui::CreateElement(root.gameObject(), name);
        // Each backing stands clear of its neighbours (45 degrees apart at
        // 100 out); the centre's words may reach past its own.
        rt.Set({0.5f, 0.5f}, {0.5f, 0.5f},
               {g.direction.x * g.defaultRadius, g.direction.y * g.defaultRadius},
               g.index >= 0 ? engine::Vector2{64.0f, 64.0f} : engine::Vector2{130.0f, 70.0f});
        g.rect = engine::Ref<engine::ui::RectTransform>(rt);
        auto& back = rt.gameObject().AddComponent<engine::ui::Image>();
        back.SetColor(g.deselectedColor);
        back.SetRaycastTarget(false);
        g.backing = engine::Ref<engine::ui::Image>(back);
        // SetScale multiplies this starting scale, so repeated easing does not build up.
        g.defaultScale = {rt.transform().localScale().x, rt.transform().localScale().y};
        // The centre holds whole words, which need more room than single letters.
        const float spread = g.index >= 0 ? 24.0f : 70.0f;
        // Entries stand as the buttons do on the pad: Y on top, A below, X left, B right.
        const struct {
            Letter* letter;
            engine::Vector2 at;
        } places[] = {{&g.letterY, {0, spread}},
                      {&g.letterA, {0, -spread}},
                      {&g.letterX, {-spread, 0}},
                      {&g.letterB, {spread, 0}}};
        for (const auto& place : places) {
            auto& lrt = engine::ui::CreateElement(rt.gameObject(), "Entry");
            lrt.Set({0.5f, 0.5f}, {0.5f, 0.5f}, place.at, {g.index >= 0 ? 30.0f : 140.0f, 30});
            auto& t = lrt.gameObject().AddComponent<engine::ui::Text>();
            if (font) t.SetFont(font);
            t.SetAlignment(engine::TextAnchor::MiddleCenter);
            // The symbols page has "<" and ">", which must show as typed and not be read as
            // markup.
            t.SetSupportRichText(false);
            t.SetShadow(true);
            t.SetRaycastTarget(false);
            place.letter->letterText = engine::Ref<engine::ui::Text>(t);
        }
    };
    for (LetterGroup& g : wheel.letterGroups) face(g, "Letter group " + std::to_string(g.index));
    face(wheel.prediciveWordsGroup, "Suggested words");
}

DaisyWheel* DaisyWheel::Instance() {
    return g_wheel.get().get();
}

void DaisyWheel::Awake() {
    *g_wheel = engine::Ref<DaisyWheel>(*this);
    // distOffset is read here and stored as each group's radius, so changing it later does not
    // move the groups.
    for (int i = 0; i < 8; ++i) letterGroups[static_cast<std::size_t>(i)].Setup(i, 8, distOffset);
    prediciveWordsGroup.Setup(-1, 8, 0.0f);
    currentChatControllerIndex = -1;
}

void DaisyWheel::OnDestroy() {
    // Clears the reference just when it still names this wheel, so destroying an older wheel
    // leaves a newer one registered.
    if (Instance() == this) *g_wheel = engine::Ref<DaisyWheel>();
}

// Leaves the typed text and the controller index alone. A caller that wants the text gone clears
// it itself, and the index is reset by the next look for an opening press.
void DaisyWheel::CloseChat() {
    open = false;
    chatPlayerNum = -1;
}

// Up is tested before down and left before right within each, so opposite directions held together
// still give one group. Up with right gives 1, down with left gives 5, and right alone gives 2.
int DaisyWheel::GroupFor(bool u, bool d, bool l, bool r) {
    if (u) return l ? 7 : (r ? 1 : 0);
    if (d) return l ? 5 : (r ? 3 : 4);
    if (r) return 2;
    if (l) return 6;
    return -1;
}

// Turns the controller index back into a pad player number. With no input system, or an index
// outside the pads' range, the action reads as not pressed; Held follows the same rule.
bool DaisyWheel::Pressed(const char* action) const {
    engine::InputSystem* in = Input();
    const int pad = currentChatControllerIndex - InputReader::GamepadStartID;
    return in && pad >= 0 && pad < engine::InputSystem::kPadPlayers &&
           in->GetPlayerActionDown(pad, action);
}

bool DaisyWheel::Held(const char* action) const {
    engine::InputSystem* in = Input();
    const int pad = currentChatControllerIndex - InputReader::GamepadStartID;
    return in && pad >= 0 && pad < engine::InputSystem::kPadPlayers &&
           in->GetPlayerAction(pad, action);
}

void DaisyWheel::CheckForChatWheelPress() {
    if (chat_platform::AnyPlayerChatRestricted()) return;
    // While the wheel is open just the holding pad's Chat press counts: it throws away the typed
    // text and closes. Other pads cannot take the wheel over.
    if (open) {
        if (Pressed("Chat")) {
            MessageController::message().clear();
            CloseChat();
        }
        return;
    }
    currentChatControllerIndex = -1;
    engine::InputSystem* in = Input();
    if (!in) return;
    // The first pad in number order wins when two press in the same frame.
    for (int pad = 0; pad < engine::InputSystem::kPadPlayers; ++pad)
        if (in->GetPlayerActionDown(pad, "Chat")) {
            currentChatControllerIndex = InputReader::GamepadStartID + pad;
            break;
        }
    if (currentChatControllerIndex == -1) return;
    if (!chat_platform::ControllerAllowedToChat(currentChatControllerIndex)) {
        // Dropping the index here keeps Update from looking up a player for a controller that may
        // not chat.
        currentChatControllerIndex = -1;
        return;
    }
    if (engine::Engine::Current().ActiveScene().name != JoinScreen::kSceneName &&
        PauseController::Paused())
        return;
    open = true;
    ForceBarOnScreen(false);
}

// A selected of -2, the value before the stick is first read, gives null, so callers must check.
LetterGroup* DaisyWheel::Selected() {
    if (selected == -1) return &prediciveWordsGroup;
    if (selected >= 0 && selected < 8) return &letterGroups[static_cast<std::size_t>(selected)];
    return nullptr;
}

void DaisyWheel::RunLeftStick() {
    UnitButtons b;
    InputReader::GetInputIgnoreBlock(currentChatControllerIndex, b, true);
    up = b.up, down = b.down, left = b.left, right = b.right;
    // GroupFor gives -1 for a stick at rest, so from here on a group is always chosen, the centre
    // if no other.
    selected = GroupFor(up, down, left, right);
    if (LetterGroup* g = Selected()) g->selected = true;
}

// The entries it reads were set at the end of the previous Update, so a press yields what the
// player last saw, even if the numbers trigger changes in this frame.
void DaisyWheel::RunXYBA() {
    LetterGroup* g = Selected();
    if (!g) return;
    // The face buttons of the holding pad player's pads, as they stand.
    UnitButtons b;
    if (engine::InputSystem* in = Input()) {
        const int player = currentChatControllerIndex - InputReader::GamepadStartID;
        if (player >= 0 && player < engine::InputSystem::kPadPlayers)
            for (int pad : in->PadsOfPlayer(player)) {
                b.fire |= in->GetPadButton(pad, engine::PadButton::X);
                b.buttonJump |= in->GetPadButton(pad, engine::PadButton::A);
                b.special |= in->GetPadButton(pad, engine::PadButton::B);
                b.highFive |= in->GetPadButton(pad, engine::PadButton::Y);
            }
    }
    // Returning before the old button states are stored means a button pressed during the cooldown
    // and still held counts as a new press once it ends.
    if (inputCooldown > 0.0f) return;
    Letter* chosen = nullptr;
    // A press counts on the change from up to down, so holding a button types once. When several
    // go down in one frame the last test wins: Y over X over B over A.
    if (b.buttonJump && !jump) chosen = &g->letterA;
    if (b.special && !special) chosen = &g->letterB;
    if (b.fire && !fire) chosen = &g->letterX;
    if (b.highFive && !highFive) chosen = &g->letterY;
    fire = b.fire, jump = b.buttonJump, special = b.special, highFive = b.highFive;
    if (!chosen) return;
    // A predicted word goes in after the current word, a completion takes the place of the word
    // being typed, and a plain letter goes in as it is.
    if (chosen->isPredictiveWord && !chosen->letterChar.empty())
        MessageController::InsertAfterWord(chosen->letterChar);
    else if (!chosen->isAutoCompleteWord)
        MessageController::InsertLetter(chosen->letterChar);
    else if (!chosen->letterChar.empty())
        MessageController::ReplaceWord(chosen->letterChar);
    chosen->Tapped();
    g->LetterSelectedEffects();
}

// Tests the button as held, so keeping it down deletes again each time the 0.15 s cooldown runs
// out.
void DaisyWheel::RunBackSpace() {
    if (Held("Backspace") && inputCooldown <= 0.0f) {
        MessageController::BackSpace();
        inputCooldown = kCooldown;
    }
}

// Ignores the cooldown and does not start one, so quick spaces are not lost.
void DaisyWheel::RunSpace() {
    if (Pressed("Spacebar")) MessageController::InsertLetter(" ");
}

// A press that falls inside the cooldown is dropped, because Pressed does not report it again on
// later frames.
void DaisyWheel::RunCursorMovement() {
    if (inputCooldown > 0.0f) return;
    if (Pressed("CursorRight")) {
        MessageController::MoveCursorRight();
        inputCooldown = kCooldown;
    }
    if (Pressed("CursorLeft")) {
        MessageController::MoveCursorLeft();
        inputCooldown = kCooldown;
    }
}

void DaisyWheel::RunRightTrigger() {
    const bool numbers = Held("NumWheel");
    // Read further on in the same Update to pick the page, then cleared in LateUpdate, so the page
    // lasts as long as the trigger is held.
    for (LetterGroup& g : letterGroups) g.showNumbers = numbers;
}

void DaisyWheel::RunPredictiveStuff() {
    if (currentChatControllerIndex < 0) return;
    // Without the trim, a trailing space would make the last word empty and the completion list
    // with it.
    const auto completions =
        AutoComplete::GetAutoCompleteWordList(TrimEnd(MessageController::CurrentWord()));
    const auto next = AutoComplete::UpdatePredictiveWordList(MessageController::message(),
                                                             predictiveTextPlayerNum);
    AssignPredictiveWords(next, completions);
}

void DaisyWheel::AssignPredictiveWords(const std::vector<std::string>& p,
                                       const std::vector<std::string>& c) {
    LetterGroup& g = prediciveWordsGroup;
    // Cleared first, so that when fewer words come back than before, old ones do not stay on the
    // buttons.
    for (Letter* l : {&g.letterA, &g.letterX, &g.letterY, &g.letterB}) {
        l->letterChar.clear();
        l->isPredictiveWord = l->isAutoCompleteWord = false;
    }
    Letter* order[4] = {&g.letterA, &g.letterX, &g.letterY, &g.letterB};
    for (std::size_t i = 0; i < 4 && i < p.size(); ++i) {
        order[i]->letterChar = p[i];
        order[i]->isPredictiveWord = true;
    }
    // Predictions fill A, X, Y, B and completions fill from the other end, B, Y, X, A, taking just
    // the slots left free. Two predictions and three completions give A and X the predictions, B
    // the first completion and Y the second; the third is dropped.
    const std::size_t P = p.size(), C = c.size();
    auto complete = [&](Letter& l, const std::string& w) {
        l.letterChar = w;
        l.isAutoCompleteWord = true;
    };
    if (P <= 3 && C >= 1) complete(g.letterB, c[0]);
    if (P <= 2 && C >= 2) complete(g.letterY, c[1]);
    if (P <= 1 && C >= 3) complete(g.letterX, c[2]);
    if (P == 0 && C >= 4) complete(g.letterA, c[3]);
}

void DaisyWheel::RunSendMessage() {
    if (Pressed("Send")) {
        // The wheel does not close at once: it stays open until the cooldown started here has run
        // below 0.
        MessageController::SubmitMessage(PID::MyID(), chatPlayerNum);
        canCloseChat = true;
        inputCooldown = kCooldown;
    }
    if (canCloseChat && inputCooldown < 0.0f) {
        open = false;
        chatPlayerNum = -1;
        canCloseChat = false;
    }
}

void DaisyWheel::Update() {
    const float dt = engine::Time::deltaTime();
    if (InMainMenu() && open) {
        CloseChat();
        ForceBarOnScreen(true);
    }
    // Being offline or switched off in the options clears this, so a press in the same frame
    // cannot reopen the wheel just closed.
    bool check = true;
    if (Connect::IsOffline()) {
        if (open) CloseChat();
        check = false;
    }
    isDisabled = PlayerOptions::Instance().disableDaisywheel;
    if (isDisabled) {
        if (open) CloseChat();
        check = false;
    }
    InputReader::LoadKeys();  // the pads' chat actions
    if (check && !InMainMenu()) CheckForChatWheelPress();
    if (currentChatControllerIndex != -1) {
        chatPlayerNum = HeroController::GetPlayerNumForControllerID(currentChatControllerIndex);
        // The suggestions come from the store the wheel's sentences go to: its
        // player's, not the pad's number.
        predictiveTextPlayerNum = chatPlayerNum;
    }
    // Runs before the return for a closed wheel, or the wheel would stop where it stood instead of
    // sliding out.
    RunLerp(dt);
    if (!open) return;
    // The canCloseChat half matters when the cooldown lands exactly on 0: it goes on counting, and
    // RunSendMessage, which waits for a value below 0, can close the wheel.
    if (inputCooldown > 0.0f || canCloseChat) inputCooldown -= dt;
    // The stick comes first because RunXYBA takes its entry from the group chosen here.
    RunLeftStick();
    RunXYBA();
    RunBackSpace();
    RunSpace();
    RunCursorMovement();
    RunRightTrigger();
    RunPredictiveStuff();
    RunSendMessage();
    // The page is set before RunUpdate, which copies each entry into its text; the other way round
    // the display would lag a frame behind the trigger.
    for (LetterGroup& g : letterGroups) {
        if (g.showNumbers)
            g.SetNumbers();
        else
            g.SetLetters();
        for (Letter* l : {&g.letterY, &g.letterX, &g.letterA, &g.letterB}) l->RunUpdate(dt);
    }
    for (Letter* l : {&prediciveWordsGroup.letterY, &prediciveWordsGroup.letterX,
                      &prediciveWordsGroup.letterA, &prediciveWordsGroup.letterB})
        l->RunUpdate(dt);
}

void DaisyWheel::LateUpdate() {
    // A closed wheel's groups hold their colours and places as they were, and go on easing when it
    // opens again.
    if (!open) return;
    const float dt = engine::Time::deltaTime();
    for (LetterGroup& g : letterGroups) g.RunLateUpdate(dt);
    prediciveWordsGroup.RunLateUpdate(dt);
}

// The wheel slides to its place as it opens and off to the right as it
// closes; once it has gone, it is switched off.
void DaisyWheel::RunLerp(float dt) {
    engine::ui::RectTransform* root = wheelRoot.get();
    if (!root) return;
    const engine::Vector2 at = root->anchoredPosition();
    // With lerpOffset 0 the target is x 0 when open and x 1000 when closed.
    const engine::Vector2 to{lerpOffset + (open ? 0.0f : kClosedOffset), 0.0f};
    const float dx = to.x - at.x, dy = to.y - at.y;
    // Compares the squared distance, so the slide counts as done within about 0.32 units; easing
    // by fractions would otherwise creep on for many frames.
    const bool moving = dx * dx + dy * dy > 0.1f;
    if (moving) {
        const float t = std::min(1.0f, 10.0f * dt);
        root->SetAnchoredPosition({at.x + dx * t, at.y + dy * t});
    }
    const bool shown = open || moving;
    // Switches the "Wheel" child and not the object this component sits on, so Update can go on
    // watching for the press that opens the wheel.
    if (root->gameObject().activeSelf() != shown) root->gameObject().SetActive(shown);
}
