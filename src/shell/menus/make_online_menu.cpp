#include "menus/make_online_menu.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/input/input_system.hpp"
#include "engine/render/mesh.hpp"
#include "engine/ui/canvas/text.hpp"
#include "flow/pause_controller.hpp"
#include "hud/persistent_overlays.hpp"
#include "hud/scaling_box.hpp"
#include "hud/text_3d.hpp"
#include "localisation/language_manager.hpp"
#include "localisation/localised.hpp"
#include "menus/main_menu.hpp"
#include "menus/online_or_offline_menu.hpp"
#include "menus/text_fields.hpp"
#include "net/connect.hpp"
#include "persistence/platform/platform.hpp"
#include "rules/game_state.hpp"

KAVOX_REGISTER(MakeOnlineMenu) {
    t.Method("EditGameName", &MakeOnlineMenu::EditGameName);
    t.Method("EditPassword", &MakeOnlineMenu::EditPassword);
    t.Method("EditPlayerLimit", &MakeOnlineMenu::EditPlayerLimit);
    t.Method("HostGame", &MakeOnlineMenu::HostGame);
    t.Method("Back", &MakeOnlineMenu::Back);
}

namespace {
struct OnlineStatics {
    engine::Ref<MakeOnlineMenu> instance;
    OnlinePlayHooks hooks;
};
engine::EngineLocal<OnlineStatics> g_online;

constexpr int kNameRow = 0, kPasswordRow = 1, kLimitRow = 2, kHostRow = 3;
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGrey{0.25f, 0.25f, 0.25f, 1};

double Now() {
    return engine::Time::unscaledTime();
}
}  // namespace

MakeOnlineMenu* MakeOnlineMenu::Instance() {
    return g_online->instance.get();
}
void MakeOnlineMenu::SetHooks(OnlinePlayHooks hooks) {
    g_online->hooks = std::move(hooks);
}
const OnlinePlayHooks& MakeOnlineMenu::Hooks() {
    return g_online->hooks;
}

void MakeOnlineMenu::Awake() {
    g_online->instance = this;
    auto field = [this](const char* name) {
        auto& f = gameObject().CreateChild(name).AddComponent<TextField>();
        f.MaxCharacterLimit = kMaxTextLength;
        f.SetColors(kRed, engine::Color::white());
        f.onUnfocus = [this] { EndTyping(); };
        return engine::Ref<TextField>(f);
    };
    if (!GameNameField) GameNameField = field("Game name field");
    if (!PasswordField) PasswordField = field("Password field");
    Menu::Awake();
}

void MakeOnlineMenu::OnDestroy() {
    if (g_online->instance.get() == this) g_online->instance = nullptr;
    Menu::OnDestroy();
}

void MakeOnlineMenu::SetupItems() {
    masterItems = {
        {"GAME NAME", "MENU_HOST_ONLINE_NAME", "EditGameName", characterSizes},
        {"PASSWORD", "MENU_HOST_GAME_PASSWORD", "EditPassword", characterSizes},
        {"PLAYERS", "MENU_HOST_PLAYER_LIMIT", "EditPlayerLimit", characterSizes},
        {"HOST", "MENU_HOST_HOST", "HostGame", characterSizes},
        {"BACK", "MENU_BACK", "Back", characterSizes},
    };
}

MakeOnlineMenu::State MakeOnlineMenu::state() const {
    return static_cast<State>(std::clamp(highlightIndex, kNameRow, kHostRow));
}

void MakeOnlineMenu::Open() {
    MakeOnlineMenu* m = Instance();
    if (!m || m->open) return;
    m->open = true;
    if (Connect::GameName().empty()) Connect::GenerateGameName();
    m->gameName = Connect::GameName();
    m->password = Connect::Password();
    m->playerLimit = std::clamp(Connect::PlayerLimit(), kMinPlayers, kMaxPlayers);
    m->canChangePassword =
        Connect::CurrentMultiplayerMode() != Utility::MultiplayerPlayMode::LocalWireless;
    m->edittingPlayerLimit = false;
    m->typingRow = -1;
    if (TextField* f = m->GameNameField.get()) f->SetText(m->gameName);
    if (TextField* f = m->PasswordField.get()) {
        f->SetText(m->password);
        f->SetColors(kRed, m->canChangePassword ? engine::Color::white() : kGrey);
    }
    if (TextField* f = m->GameNameField.get())
        f->SetColors(kRed, m->canChangeName ? engine::Color::white() : kGrey);
    if (m->statusText) m->statusText->SetText("");
    m->SetMenuActive(true);
    m->highlightIndex = kNameRow;
    m->TransitionIn();
    m->highlightIndex = kNameRow;
    m->UpdateTexts();
    m->ShowTitle(true);
}

void MakeOnlineMenu::ShowTitle(bool shown) {
    if (engine::GameObject* title = Title.get()) title->SetActive(shown);
    if (!shown) return;
    if (ScalingBox* box = titleBox.get()) {
        box->Activate();
        box->SetToMinimumSize();
        FitTitleBox();
    }
}

// The frame's wish: the title's merged mesh, as large as it shows, and the
// padding each way.
void MakeOnlineMenu::FitTitleBox() {
    ScalingBox* box = titleBox.get();
    Text3D* text = titleText.get();
    if (!box || !text) return;
    auto* renderer = text->GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->mesh || renderer->mesh->vertices.empty()) return;
    float lo = renderer->mesh->vertices[0].x, hi = lo;
    float bottom = renderer->mesh->vertices[0].y, top = bottom;
    for (const engine::Vector3& v : renderer->mesh->vertices) {
        lo = std::min(lo, v.x);
        hi = std::max(hi, v.x);
        bottom = std::min(bottom, v.y);
        top = std::max(top, v.y);
    }
    const engine::Vector3 scale = text->transform().localScale();
    box->desiredSize = {(hi - lo) * std::abs(scale.x) + 2.0f * titlePadding.x,
                        (top - bottom) * std::abs(scale.y) + 2.0f * titlePadding.y};
}

void MakeOnlineMenu::UpdateTexts() {
    if (items.size() < 3) return;
    if (itemEnabled.size() > kPasswordRow) itemEnabled[kPasswordRow] = canChangePassword;
    auto row = [this](int i, const std::string& text) {
        if (items[static_cast<std::size_t>(i)]) items[static_cast<std::size_t>(i)]->SetText(text);
    };
    const std::string caret = "_";
    // While a field is typed into, its row shows what the field holds.
    TextField* nameField = typingRow == kNameRow ? FieldOf(kNameRow) : nullptr;
    TextField* passField = typingRow == kPasswordRow ? FieldOf(kPasswordRow) : nullptr;
    const std::string name = Localisation::Localise("MENU_HOST_ONLINE_NAME");
    row(kNameRow, name + ": " + (nameField ? nameField->Text() + caret : gameName));
    // The password is masked while it is typed too.
    const std::string pass = Localisation::Localise("MENU_HOST_GAME_PASSWORD");
    row(kPasswordRow,
        pass + ": " +
            (passField ? std::string(passField->Text().size(), '*') + caret : PasswordShown()));
    const std::string limit = Localisation::Localise("MENU_HOST_PLAYER_LIMIT");
    row(kLimitRow, limit + ": < " + std::to_string(playerLimit) + " >");
    const engine::Color white = engine::Color::white();
    SetMenuItemColor(kLimitRow, edittingPlayerLimit ? kRed : white);
    // The rows take their fields' colours: focused red, else white, or grey
    // where the text may not change.
    auto fieldColour = [this](int i) {
        TextField* f = FieldOf(i);
        if (!f) return engine::Color::white();
        return f->focused ? f->focusedColor : f->unfocusedColor;
    };
    SetMenuItemColor(kPasswordRow, !canChangePassword ? kGrey : fieldColour(kPasswordRow));
    SetMenuItemColor(kNameRow, fieldColour(kNameRow));
}

TextField* MakeOnlineMenu::FieldOf(int row) const {
    return row == kNameRow       ? GameNameField.get()
           : row == kPasswordRow ? PasswordField.get()
                                 : nullptr;
}

void MakeOnlineMenu::StartTyping(int row) {
    TextField* field = FieldOf(row);
    if (!field) return;
    typingRow = row;
    textBeforeTyping = row == kNameRow ? gameName : password;
    field->SetText(textBeforeTyping);
    field->Focus();
    Bounce();
    UpdateTexts();
}

void MakeOnlineMenu::EditGameName() {
    if (!canChangeName) return;
    StartTyping(kNameRow);
}

void MakeOnlineMenu::EditPassword() {
    if (!canChangePassword) return;
    StartTyping(kPasswordRow);
}

void MakeOnlineMenu::EditPlayerLimit() {
    edittingPlayerLimit = true;
    Bounce();
    UpdateTexts();
}

void MakeOnlineMenu::StepLimit(int by) {
    playerLimit = std::clamp(playerLimit + by, kMinPlayers, kMaxPlayers);
    PlayDrumSound(0);
    UpdateTexts();
}

void CheckMultiplayerStatus(std::function<void(bool)> reply) {
    Utility::IControllerUser* user = Utility::Platforms::Platform::Instance().GetPrimaryUser();
    if (!user) {
        reply(false);
        return;
    }
    user->CheckMultiplayerStatusAsync(
        Connect::CurrentMultiplayerMode(),
        [reply = std::move(reply)](Utility::IControllerUser&, bool success) { reply(success); });
}

// The button asks first whether this player may play together, under the
// please-wait message.
void MakeOnlineMenu::HostGame() {
    if (statusPending_ || hostPending_) return;
    waitShown_ = Interface::PersistentOverlayUI::ShowPleaseWaitOverlay();
    statusPending_ = true;
    statusAnswer_ = -1;
    engine::Ref<MakeOnlineMenu> self = this;
    CheckMultiplayerStatus([self](bool success) {
        if (MakeOnlineMenu* menu = self.get()) menu->statusAnswer_ = success ? 1 : 0;
    });
}

// The hosting runs in the menu's own step, whatever chose the button (a
// key, a pad or a click).
void MakeOnlineMenu::DoHostGame() {
    Bounce();
    hostPending_ = true;
}

void MakeOnlineMenu::HostNow() {
    hostPending_ = false;
    if (PauseController::Instance()) {
        if (fromLevel) PauseController::SetConfirmationPause(false);
        PauseController::SetPause(PauseStatus::UnPaused);
    }
    Connect::SetGameName(gameName);
    Connect::SetPassword(password);
    Connect::SetPlayerLimit(playerLimit);
    const OnlinePlayHooks& hooks = Hooks();
    // A room that could not be made leaves the set-up open on the host button.
    const auto& hostHook = fromLevel || hostsChosenGame ? hooks.hostRunning : hooks.host;
    if (!hostHook || !hostHook()) {
        if (statusText) statusText->SetText(Localisation::Localise("MENU_HOST_FAILED"));
        return;
    }
    for (auto& callback : onHostGame)
        if (callback) callback();
    Close();
}

void MakeOnlineMenu::Back() {
    if (!open) return;
    Close();
    if (fromLevel) PauseController::SetConfirmationPause(false);
    // On the title, going back reopens the online-or-offline choice, whether
    // the choice or HOST A GAME opened the set-up; a level has no choice to
    // open, and its set-up returns to the pause menu.
    if (!fromLevel && OnlineOrOfflineMenu::Instance() && OnlineOrOfflineMenu::CanHost()) {
        // HOST A GAME chose nothing to play: the choice then offers the
        // arcade campaign from its first level, the level HOST A GAME hosts
        // (with nothing named, PLAY OFFLINE would load an empty level).
        if (!hostsChosenGame && GameState::Current().campaignName.empty())
            MainMenu::PrepareArcade(false, false);
        hostsChosenGame = false;
        MainMenu::TransitionToOnlineOrOffline(true);
        return;
    }
    hostsChosenGame = false;
    if (PrevMenu) {
        PrevMenu->SetMenuActive(true);
        PrevMenu->TransitionIn();
    } else if (MainMenu* main = MainMenu::Instance()) {
        main->GoBackToMenu();
    }
}

void MakeOnlineMenu::GoBack() {
    if (!MenuActive() || !CancelPressed()) return;
    Back();
}

void MakeOnlineMenu::Close() {
    if (!open) return;
    open = false;
    for (TextField* f : {GameNameField.get(), PasswordField.get()})
        if (f && f->focused) {
            f->onUnfocus = nullptr;
            f->LooseFocus();
            f->onUnfocus = [this] { EndTyping(); };
        }
    typingRow = -1;
    edittingPlayerLimit = false;
    SetMenuActive(false);
    ShowTitle(false);
}

// The field gave up its focus: kept or restored, its text is the row's. A
// text the field left as it was keeps its own letters.
void MakeOnlineMenu::EndTyping() {
    TextField* field = FieldOf(typingRow);
    if (!field) return;
    std::string& text = typingRow == kNameRow ? gameName : password;
    if (field->Text() != Upper(textBeforeTyping)) text = field->Text();
    // A room needs a name: an empty one is the language's "no name".
    if (typingRow == kNameRow && text.empty())
        text = Localisation::Localise("MENU_HOST_ONLINE_NONAME");
    typingRow = -1;
    // The press that closed the field does not reach the rows.
    skipInputNextFrame_ = true;
    SetLastInputTime(Now());
    UpdateTexts();
}

void MakeOnlineMenu::RunInput() {
    if (edittingPlayerLimit) {
        // Left and down lower the limit, right and up raise it; accept or
        // decline ends the editing, and decline goes back as well.
        const double now = Now();
        const bool step = up || down || left || right;
        if (step && now - LastInputTime() >= upDownDelay) {
            SetLastInputTime(now);
            StepLimit(left || down ? -1 : +1);
        }
        const bool acceptDown = accept && !limitAcceptPrev_;
        const bool declineDown = CancelPressed();
        limitAcceptPrev_ = accept;
        if (acceptDown || declineDown) {
            edittingPlayerLimit = false;
            Bounce();
            SetLastInputTime(now);
            UpdateTexts();
            if (declineDown) Back();
        }
        return;
    }
    limitAcceptPrev_ = true;
    // The rows do not wrap: the first and the last stop the highlight.
    int first = 0, last = static_cast<int>(items.size()) - 1;
    while (first < last && !itemEnabled[static_cast<std::size_t>(first)]) ++first;
    if (up && highlightIndex <= first) up = false;
    if (down && highlightIndex >= last) down = false;
    Menu::RunInput();
}

void MakeOnlineMenu::Update() {
    // The title is built when it first shows, and again for a new language.
    if (open) FitTitleBox();
    if (statusPending_) {
        // Refused, the set-up stays open on the host button.
        if (statusAnswer_ < 0) return;
        statusPending_ = false;
        if (waitShown_) Interface::PersistentOverlayUI::HideOverlayMessage(false);
        waitShown_ = false;
        if (statusAnswer_ == 1) DoHostGame();
        return;
    }
    if (hostPending_) {
        HostNow();
        return;
    }
    // While a field has the focus it takes the input.
    if (typingRow >= 0) {
        TextField* field = FieldOf(typingRow);
        if (field && field->focused) {
            UpdateTexts();
            return;
        }
        if (field) EndTyping();
        typingRow = -1;
    }
    if (skipInputNextFrame_) {
        skipInputNextFrame_ = false;
        return;
    }
    Menu::Update();
}
