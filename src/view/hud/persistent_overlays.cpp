/*
 * Builds and controls the overlays drawn above the rest of the HUD: a message, a saving spinner, a
 * frame rate display and the online player list. UIOverlay supplies the fade, which the message
 * and the spinner build on. PersistentOverlayUI owns these overlays and is driven through static
 * calls that act on its current instance. Its message also blocks player input, and system dialogs
 * and a hiding block decide whether that message may change or go away. The player list stands
 * apart and gets its names from the connection through a small adapter.
 */
#include "hud/persistent_overlays.hpp"

#include <algorithm>
#include <exception>

#include "engine/console/console.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "feedback/world_texts.hpp"
#include "hud/hud_texts.hpp"
#include "net/connect.hpp"
#include "net/connection_layer.hpp"
#include "players/input_reader.hpp"

KAVOX_REGISTER(Interface::UIOverlay) {}
KAVOX_REGISTER(Interface::MessageOverlay) {}
KAVOX_REGISTER(Interface::SavingSpinner) {}
KAVOX_REGISTER(Interface::FPSCounter) {}
KAVOX_REGISTER(Interface::PersistentOverlayUI) {}
KAVOX_REGISTER(Interface::OnlinePlayerListItem) {}
KAVOX_REGISTER(Interface::OnlinePlayerList) {}

namespace Interface {

namespace {
engine::EngineLocal<std::function<bool()>> g_joinScreen;
engine::EngineLocal<bool> g_blockHiding;
// When the current hiding block began; Update measures a refused hide against it.
engine::EngineLocal<double> g_blockStart;

double Now() {
    return engine::Time::realtimeSinceStartup();
}

// A font that fails to load costs the text but not the overlays: AddText then returns null,
// ShowMessage finds no messageText and returns false, and input stays unblocked.
std::shared_ptr<engine::Font> OverlayFont(int size) {
    try {
        return std::make_shared<engine::Font>(engine::Font::DefaultPath(true), size);
    } catch (const std::exception& e) {
        engine::Console::LogWarning(std::string("The overlays draw no text: ") + e.what());
        return nullptr;
    }
}

engine::ui::Text* AddText(engine::GameObject& parent, const std::string& name,
                          std::shared_ptr<engine::Font> font, engine::Vector2 size) {
    auto& rt = engine::ui::CreateElement(parent, name);
    rt.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    if (!font) return nullptr;
    auto& text = rt.gameObject().AddComponent<engine::ui::Text>();
    text.SetFont(std::move(font));
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetShadow(true);
    text.SetRaycastTarget(false);
    return &text;
}

// An overlay of kind T on its own object under `parent`, its look under a
// child that it switches on and off, fading through a group on that child.
template <class T>
T& MakeOverlay(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
               engine::Vector2 pos, engine::Vector2 size, engine::Color back) {
    auto& rt = engine::ui::CreateElement(parent, name);
    rt.Set({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& overlay = rt.gameObject().AddComponent<T>();
    auto& look = engine::ui::CreateElement(rt.gameObject(), name + " look");
    look.Set(anchor, anchor, pos, size);
    auto& img = look.gameObject().AddComponent<engine::ui::Image>();
    img.SetColor(back);
    img.SetRaycastTarget(false);
    // The overlay component sits on the outer object and switches just this child, so hiding the
    // look does not deactivate the object whose Update runs the fade.
    overlay.m_Canvas = &look.gameObject();
    overlay.m_FadeGroup = &look.gameObject().AddComponent<engine::ui::CanvasGroup>();
    look.gameObject().SetActive(false);
    return overlay;
}
}  // namespace

// ---- the fading base ----

void UIOverlay::Show() {
    show = true;
    run = true;
    ResetTimer();
    if (m_Canvas) m_Canvas->SetActive(true);
}
void UIOverlay::ShowImmediate() {
    Show();
    // A timer at 0 is the end of the fade, so the step below applies the final alpha at once
    // instead of waiting for Update.
    m_FadeTimer = 0;
    FadeStep(0);
}
void UIOverlay::Hide() {
    // The look stays active here; FadeStep disables it once the timer has run below zero.
    show = false;
    ResetTimer();
}
void UIOverlay::HideImmediate() {
    show = false;
    ResetTimer();
    m_FadeTimer = 0;
    FadeStep(0);
    Disable();
}
void UIOverlay::Disable() {
    if (m_Canvas) m_Canvas->SetActive(false);
}

// The timer runs down through m_FadeSpeed, which is a length in seconds, and p is the share still
// left. With m_FadeSpeed 0.5 and the timer at 0.2, p is 0.4, so the curve is read at 0.6 when
// showing and at 0.4 when hiding. Without a curve alpha stays 1, and a zero length jumps straight
// to the end.
void UIOverlay::FadeStep(float dt) {
    if (m_FadeTimer >= 0) {
        m_FadeTimer -= dt;
        const float p = m_FadeSpeed > 0 ? std::clamp(m_FadeTimer / m_FadeSpeed, 0.0f, 1.0f) : 0.0f;
        float alpha = 1.0f;
        if (m_FadeCurve) alpha = m_FadeCurve(show ? 1 - p : p);
        if (m_FadeGroup) m_FadeGroup->SetAlpha(alpha);
    } else if (run && !show) {
        Disable();
    }
}

void UIOverlay::Update() {
    // Unscaled time lets the fade go on while the game's time is slowed or stopped.
    FadeStep(engine::Time::unscaledDeltaTime());
}

// ---- the message ----

bool MessageOverlay::ShowMessage(const std::string& message, bool immeidate) {
    // Returning false matters to ShowOverlayMessage, which blocks input by this result.
    if (!messageText) {
        engine::Console::LogError("[MessageOverlay] messageText is null - cannot show: " + message);
        return false;
    }
    messageText->SetText(message);
    // A message already up just changes its words; starting the fade again would make it flicker.
    if (IsShowing()) return true;
    immeidate ? ShowImmediate() : Show();
    return true;
}
void MessageOverlay::UpdateMessageText(const std::string& message) {
    if (messageText) messageText->SetText(message);
}

// ---- the spinner ----

void SavingSpinner::Show() {
    UIOverlay::Show();
    animating = true;
    // Looked up on each show, so the label follows a language changed since the overlay was built.
    if (label) label->SetText(WorldTexts::Text("LOC_HUD_SAVING", "SAVING"));
}
void SavingSpinner::Disable() {
    UIOverlay::Disable();
    // With run cleared, FadeStep stops calling Disable until the next Show sets it again.
    run = false;
    animating = false;
}
void SavingSpinner::Update() {
    UIOverlay::Update();
    if (!animating || !m_Anim) return;
    // Eight ticks a turn, one every 0.08 s.
    angle += engine::Time::unscaledDeltaTime();
    // At an angle of 0.5 s, 0.5 / 0.08 gives tick 6 and the dot stands at (6 - 4) * 4 = 8. Over a
    // turn of 0.64 s it steps from -16 to 12 and then jumps back.
    const int tick = static_cast<int>(angle / 0.08f) % 8;
    m_Anim->SetAnchoredPosition({static_cast<float>(tick - 4) * 4.0f, 0});
}

// ---- the overlays' owner ----

PersistentOverlayUI& PersistentOverlayUI::AddPersistent(engine::Engine& e) {
    auto& go = e.CreateObject("Persistent overlays");
    auto& canvas = go.AddComponent<engine::ui::Canvas>();
    // A high sorting order, to draw this canvas over those with lower ones.
    canvas.SetSortingOrder(29000);
    auto& ui = go.AddComponent<PersistentOverlayUI>();
    auto font = OverlayFont(26);
    // Tall enough for a notice, a blank line and a name.
    auto& message = MakeOverlay<MessageOverlay>(go, "Message", {0.5f, 0.5f}, {0, 0}, {900, 130},
                                                {0, 0, 0, 0.8f});
    message.messageText = AddText(*message.m_Canvas, "Message text", font, {880, 120});
    // A straight line, so the message's alpha follows the fade's progress evenly.
    message.m_FadeCurve = [](float p) { return p; };
    auto& spinner =
        MakeOverlay<SavingSpinner>(go, "Saving", {1, 0}, {-120, 40}, {180, 36}, {0, 0, 0, 0.6f});
    if (auto* t = AddText(*spinner.m_Canvas, "Saving text", OverlayFont(18), {170, 30})) {
        t->SetText(WorldTexts::Text("LOC_HUD_SAVING", "SAVING"));
        spinner.label = t;
    }
    auto& dot = engine::ui::CreateElement(*spinner.m_Canvas, "Spinner dot");
    dot.Set({0.5f, 0}, {0.5f, 0}, {0, 2}, {6, 4});
    dot.gameObject().AddComponent<engine::ui::Image>().SetColor({1, 0.8f, 0.2f, 1});
    spinner.m_Anim = &dot;
    auto& fps =
        MakeOverlay<FPSCounter>(go, "Frame rate", {0, 1}, {80, -20}, {140, 30}, {0, 0, 0, 0.5f});
    fps.fpsText = AddText(*fps.m_Canvas, "Frame rate text", OverlayFont(16), {130, 26});
    ui.m_Message = &message;
    ui.m_Spinner = &spinner;
    ui.m_FPS = &fps;
    return ui;
}

// Supplies the test that ShowPleaseWaitOverlay asks before showing; an empty function counts as no
// join screen.
void PersistentOverlayUI::SetJoinScreenQuery(std::function<bool()> query) {
    g_joinScreen.get() = std::move(query);
}

void PersistentOverlayUI::ShowOverlayMessage(const std::string& message, bool immediate,
                                             bool important) {
    PersistentOverlayUI* ui = Instance();
    // While a system dialog holds the overlay, ordinary messages are dropped, not queued.
    if (!ui || ui->_systemDialogActive) return;
    try {
        // Input is blocked only while the message really shows: a message that
        // cannot show must not leave the game deaf to its players.
        const bool shown = ui->m_Message && ui->m_Message->ShowMessage(message, immediate);
        InputReader::SetIsBlocked(shown);
        ui->_messageIsImportant = important;
    } catch (const std::exception& e) {
        // Input is released on failure too, since an exception may come before the block was
        // updated.
        InputReader::SetIsBlocked(false);
        engine::Console::LogError(
            std::string("[PersistentOverlayUI] ShowMessage failed, continuing without overlay: ") +
            e.what());
    }
}

void PersistentOverlayUI::UpdateOverlayMessageText(const std::string& message, bool important) {
    PersistentOverlayUI* ui = Instance();
    if (!ui || ui->_systemDialogActive) return;
    ui->_messageIsImportant = important;
    if (ui->m_Message) ui->m_Message->UpdateMessageText(message);
}

void PersistentOverlayUI::HideOverlayMessage(bool immediate) {
    PersistentOverlayUI* ui = Instance();
    // A hide that is already waiting for the block to lift stands for later ones, so the first
    // request's kind and timing are kept.
    if (!ui || ui->_systemDialogActive || ui->_blockedHideAttempted) return;
    // Only an important message is held by the block; others hide at once. The refused request is
    // stored whole so that DelayedHideOverlay can repeat it, and input stays as it was meanwhile.
    if (ui->_messageIsImportant && BlockOverlayHiding()) {
        ui->_blockedHideAttempted = true;
        ui->_blockedHideWasDialog = false;
        ui->_blockedHideWasImmediate = immediate;
        ui->_blockedHideTimeStamp = Now();
        return;
    }
    InputReader::SetIsBlocked(false);
    if (ui->m_Message) immediate ? ui->m_Message->HideImmediate() : ui->m_Message->Hide();
}

bool PersistentOverlayUI::ShowSystemDialogOverlay(const std::string& message, bool immediate) {
    PersistentOverlayUI* ui = Instance();
    if (!ui) return false;
    // The flag is lowered for a moment because both calls below return early while it is set, then
    // raised so that ordinary messages cannot replace the dialog's text.
    ui->_systemDialogActive = false;
    if (IsOverlayMessageShowing())
        UpdateOverlayMessageText(message, true);
    else
        ShowOverlayMessage(message, immediate, true);
    ui->_systemDialogActive = true;
    return true;
}

void PersistentOverlayUI::HideSystemDialogOverlay(bool immediate) {
    PersistentOverlayUI* ui = Instance();
    if (!ui || ui->_blockedHideAttempted) return;
    if (ui->_messageIsImportant && BlockOverlayHiding()) {
        ui->_blockedHideAttempted = true;
        ui->_blockedHideWasDialog = true;
        ui->_blockedHideWasImmediate = immediate;
        ui->_blockedHideTimeStamp = Now();
        return;
    }
    // Has to be cleared before the call, since HideOverlayMessage ignores requests while a dialog
    // is active.
    ui->_systemDialogActive = false;
    HideOverlayMessage(immediate);
}

bool PersistentOverlayUI::ShowPleaseWaitOverlay() {
    PersistentOverlayUI* ui = Instance();
    if (!ui) {
        engine::Console::LogError(
            "[PersistentOverlayUI] ShowPleaseWaitOverlay failed: no persistent overlays");
        return false;
    }
    const auto& joinScreen = g_joinScreen.get();
    // False for an overlay that is already up keeps the caller from later hiding a message that is
    // not its own.
    if (IsOverlayMessageShowing() || (joinScreen && joinScreen()) || ui->_systemDialogActive)
        return false;
    try {
        std::string text = HudTexts::Get().Localise("GEN_MESSAGE_WAIT");
        if (text.empty()) text = "PLEASE WAIT";
        ShowOverlayMessage(text, true, false);
    } catch (const std::exception& e) {
        engine::Console::LogError(
            std::string("[PersistentOverlayUI] ShowPleaseWaitOverlay failed: ") + e.what());
        return false;
    }
    // Only a message on screen is a success: the caller hides it again later.
    return IsOverlayMessageShowing();
}

bool PersistentOverlayUI::IsOverlayMessageShowing() {
    PersistentOverlayUI* ui = Instance();
    return ui && ui->m_Message && ui->m_Message->IsShowing();
}

bool PersistentOverlayUI::BlockOverlayHiding() {
    return g_blockHiding.get();
}
void PersistentOverlayUI::SetBlockOverlayHiding(bool block) {
    // The start is taken only when the block goes from off to on; repeated calls with true must
    // not move it, or the delay worked out in Update would shrink.
    if (block && !g_blockHiding.get()) g_blockStart.get() = Now();
    g_blockHiding.get() = block;
}

void PersistentOverlayUI::ShowFPS() {
    if (PersistentOverlayUI* ui = Instance(); ui && ui->m_FPS) ui->m_FPS->ShowImmediate();
}
void PersistentOverlayUI::HideFPS() {
    if (PersistentOverlayUI* ui = Instance(); ui && ui->m_FPS) ui->m_FPS->HideImmediate();
}
void PersistentOverlayUI::ShowSpinner() {
    if (PersistentOverlayUI* ui = Instance(); ui && ui->m_Spinner) ui->m_Spinner->Show();
}
void PersistentOverlayUI::HideSpinner() {
    if (PersistentOverlayUI* ui = Instance(); ui && ui->m_Spinner) ui->m_Spinner->Hide();
}

void PersistentOverlayUI::DelayedHideOverlay() {
    // Goes back through the public hides, so their checks apply again and a new block can refuse
    // the request once more.
    if (_blockedHideWasDialog)
        HideSystemDialogOverlay(_blockedHideWasImmediate);
    else
        HideOverlayMessage(_blockedHideWasImmediate);
}

void PersistentOverlayUI::Update() {
    if (delayedHideAt >= 0 && Now() >= delayedHideAt) {
        // Cleared before the hide runs, so the same request does not fire again on the next frame;
        // -1 means nothing is scheduled.
        delayedHideAt = -1.0;
        DelayedHideOverlay();
    }
    if (!_blockedHideAttempted) return;
    // Once the block lifts, the refused hide is repeated as long after as it
    // came after the block began.
    const bool blocked = BlockOverlayHiding();
    // With a block begun at 10, a hide refused at 12 and the block lifted at 20, the hide runs at
    // 20 + (12 - 10) = 22. The attempted flag must drop first, because both hide calls return
    // early while it is set. The max keeps the delay from turning negative if the block was begun
    // anew after the refusal.
    if (_hideWasBlocked && !blocked) {
        _blockedHideAttempted = false;
        delayedHideAt = Now() + std::max(0.0, _blockedHideTimeStamp - g_blockStart.get());
    }
    _hideWasBlocked = blocked;
}

void PersistentOverlayUI::OnDestroy() {
    // A duplicate that is not the current instance must not hide the overlays of the one in use.
    // The base's OnDestroy comes last because the two hides find their object through Instance().
    if (Instance() == this) {
        HideSpinner();
        HideOverlayMessage(false);
    }
    Corvane::PersistentSingleton<PersistentOverlayUI>::OnDestroy();
}

// ---- the online player list ----

void OnlinePlayerListItem::SetName(const std::string& name) {
    m_Name = name;
    if (m_NameText) m_NameText->SetText(name);
}

OnlinePlayerList& OnlinePlayerList::AddTo(engine::GameObject& parent,
                                          std::shared_ptr<engine::Font> font) {
    auto& rt = engine::ui::CreateElement(parent, "Online player list");
    rt.Set({1, 1}, {1, 1}, {-20, -60}, {240, 30.0f * kRows});
    auto& list = rt.gameObject().AddComponent<OnlinePlayerList>();
    for (int i = 0; i < kRows; ++i) {
        auto& row = engine::ui::CreateElement(rt.gameObject(), "Name " + std::to_string(i));
        // Rows hang from the list's top edge 30 units apart, so row 2 sits at -60; at 28 high they
        // leave a gap of 2.
        row.Set({0, 1}, {0, 1}, {0, -30.0f * static_cast<float>(i)}, {240, 28});
        row.gameObject().AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 0.5f});
        auto& item = row.gameObject().AddComponent<OnlinePlayerListItem>();
        // Without a font the row keeps its dark background and m_NameText stays unset, which
        // SetName allows for.
        if (font) {
            auto& textRt = engine::ui::CreateElement(row.gameObject(), "Name text");
            textRt.Set({0, 0}, {0, 0}, {8, 0}, {224, 28});
            auto& text = textRt.gameObject().AddComponent<engine::ui::Text>();
            text.SetFont(font);
            text.SetFontSize(16);
            text.SetAlignment(engine::TextAnchor::MiddleLeft);
            text.SetRaycastTarget(false);
            item.m_NameText = &text;
        }
        // Rows start hidden and are switched on by UpdateNames as names arrive.
        row.gameObject().SetActive(false);
        list.m_PlayerListItems[static_cast<std::size_t>(i)] = &item;
    }
    return list;
}

bool OnlinePlayerList::IsVisible() {
    OnlinePlayerList* l = Instance();
    return l && l->gameObject().activeInHierarchy();
}

namespace {
// How the connection reaches the list of the engine it runs on.
class ListForTheConnection : public OnlinePlayerListView {
  public:
    bool IsVisible() const override { return OnlinePlayerList::IsVisible(); }
    void UpdateNames(const std::vector<std::string>& playerNames) override {
        if (OnlinePlayerList* list = OnlinePlayerList::Instance()) list->UpdateNames(playerNames);
    }
};
// Holds no state and looks the list up on each call, so one object can serve whichever list is
// current.
ListForTheConnection g_listForTheConnection;
}  // namespace

void OnlinePlayerList::Awake() {
    Corvane::Singleton<OnlinePlayerList>::Awake();
    // The base's Awake runs first so that Instance() is settled; a list that is not the instance
    // leaves the installed view alone.
    if (Instance() == this) OnlinePlayerListView::Install(&g_listForTheConnection);
}

void OnlinePlayerList::Start() {
    if (Connect::IsOffline()) gameObject().SetActive(false);
}

void OnlinePlayerList::OnDestroy() {
    // Done before the base's OnDestroy, while Instance() can still tell whether this list is the
    // one in use.
    if (Instance() == this) OnlinePlayerListView::Uninstall(&g_listForTheConnection);
    Corvane::Singleton<OnlinePlayerList>::OnDestroy();
}

// Packs the names into the rows from the top: empty names leave no gap, and names beyond kRows are
// dropped. With four rows showing, the names A, an empty one and B fill rows 0 and 1, and the loop
// below switches off rows 2 and 3.
void OnlinePlayerList::UpdateNames(const std::vector<std::string>& playerNames) {
    int filled = 0;
    for (const std::string& name : playerNames) {
        if (name.empty() || filled >= kRows) continue;
        OnlinePlayerListItem* row = m_PlayerListItems[static_cast<std::size_t>(filled)].get();
        if (row) {
            row->SetName(name);
            row->gameObject().SetActive(true);
        }
        ++filled;
    }
    // Only rows used by the previous call need hiding; when the list has grown or kept its size,
    // the range is empty.
    for (int i = filled; i < std::max(filled, _numNamesInList); ++i)
        if (OnlinePlayerListItem* row = m_PlayerListItems[static_cast<std::size_t>(i)].get())
            row->gameObject().SetActive(false);
    _numNamesInList = filled;
}

}  // namespace Interface
