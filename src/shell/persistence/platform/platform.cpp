/*
 * Carries the game's platform requests to one handler and one user manager, and runs the desktop
 * handler's soft keyboard. The single Platform lives in a static slot that Instance() fills
 * through Reset() on first use; a later Reset() destroys the old one with its handler and manager,
 * so nothing taken from it may be kept. Calls by controller id go through GetUserByControllerId,
 * which turns an unknown id into null, and its callers then do nothing or return a neutral value.
 * BootPlatform adds the begin-frame step that drives Update(), where a finished keyboard hands
 * over its text.
 */
#include "persistence/platform/platform.hpp"

#include "engine/engine.hpp"
#include "persistence/file_io.hpp"

namespace Utility::Platforms {

namespace {
std::unique_ptr<Platform>& Slot() {
    static std::unique_ptr<Platform> platform;
    return platform;
}

// Stops at the first user that matches; with no users the answer is false.
template <class Pred>
bool AnyUser(Platform& p, Pred pred) {
    for (IControllerUser* u : p.GetAllUsers())
        if (pred(*u)) return true;
    return false;
}
}  // namespace

// Counts as open only when an opener is set and returns a keyboard. The starting text is cut
// first: with maxLength 5, "playground" opens as "playg".
void DesktopPlatform::OpenVirtualKeyboard(const std::string&,
                                          const std::optional<std::string>& startingText,
                                          unsigned maxLength, VirtualKeyboardCallback cb) {
    cb_ = std::move(cb);
    vkMax_ = maxLength;
    std::string text = startingText.value_or("");
    if (text.size() > maxLength) text.resize(maxLength);
    vk_ = opener_ ? opener_(text) : nullptr;
    isVirtualKeyboardOpen_ = vk_ != nullptr;
}

void DesktopPlatform::Update() {
    if (!isVirtualKeyboardOpen_ || !vk_ || !(vk_->Done() || vk_->Cancelled())) return;
    std::optional<std::string> result;
    // Cancelled wins over done: a keyboard reporting both yields no text.
    if (!vk_->Cancelled()) {
        result = vk_->Text();
        if (result->size() > vkMax_) result->resize(vkMax_);
    }
    // The callback is moved out and the state cleared before the call, because the callback may
    // open another keyboard. Clearing afterwards would wipe the new callback and close the new
    // keyboard.
    VirtualKeyboardCallback cb = std::move(cb_);
    cb_ = nullptr;
    vk_.reset();
    isVirtualKeyboardOpen_ = false;
    if (cb) cb(result);
}

Platform::Platform(std::unique_ptr<IPlatformHandler> handler,
                   std::unique_ptr<IControllerUserManager> manager)
    : handler_(std::move(handler)), manager_(std::move(manager)) {}

Platform& Platform::Instance() {
    if (!Slot()) Reset();
    return *Slot();
}

// A null argument gets the desktop default, so a test can replace just one of the two. The new
// object starts with an empty controllerColors, while the static localisedText survives.
void Platform::Reset(std::unique_ptr<IPlatformHandler> handler,
                     std::unique_ptr<IControllerUserManager> manager) {
    if (!handler) handler = std::make_unique<DesktopPlatform>();
    if (!manager) manager = std::make_unique<DesktopControllerUserManager>();
    // Plain new, since the constructor is private and std::make_unique could not reach it.
    Slot().reset(new Platform(std::move(handler), std::move(manager)));
}

void Platform::Update() {
    FileIO::Update();
    handler_->Update();
    manager_->Update();
}

// Only NotImplementedError is swallowed; any other exception from the handler reaches the caller.
void Platform::SystemDialog(const std::string& message, DialogType type) {
    try {
        handler_->SystemDialog(message, static_cast<int>(type));
    } catch (const NotImplementedError&) {
        // A handler may refuse dialogs this way; callers go on with their fallback.
    }
}

// The manager keeps ownership of the returned user. Callers must check for null, which stands for
// an id the manager rejects with std::out_of_range.
IControllerUser* Platform::GetUserByControllerId(int controllerId) {
    try {
        return &(*manager_)[controllerId];
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

std::string Platform::GetPrimaryUserName() {
    IControllerUser* u = GetPrimaryUser();
    return u ? u->Name() : std::string();
}

int Platform::GetPrimaryUserController() {
    IControllerUser* u = GetPrimaryUser();
    // -1 matches none of the controller ids 0 to 7.
    return u ? u->ControllerId() : -1;
}

std::string Platform::GetControllerUserName(int controllerId) {
    IControllerUser* u = GetUserByControllerId(controllerId);
    return u ? u->Name() : std::string();
}

bool Platform::IsControllerCurrentUser(int controllerId) {
    IControllerUser* u = GetCurrentUser();
    return u && u->ControllerId() == controllerId;
}

bool Platform::IsControllerPrimaryUser(int controllerId) {
    IControllerUser* u = GetPrimaryUser();
    return u && u->ControllerId() == controllerId;
}

// An unknown controller is refused, the same answer as for a restricted user.
bool Platform::IsControllerAllowedToChat(int controllerId) {
    IControllerUser* u = GetUserByControllerId(controllerId);
    return u && !u->ChatRestricted();
}

bool Platform::IsControllerAllowedMultiplayerInput(int controllerId) {
    IControllerUser* u = GetUserByControllerId(controllerId);
    return u && u->AllowedToControlGame();
}

void Platform::SetControllerVibration(int controllerId, float intensity) {
    if (IControllerUser* u = GetUserByControllerId(controllerId))
        u->SetControllerVibration(intensity);
}

void Platform::SetControllerColor(int controllerId, int colorId, float brightness) {
    IControllerUser* u = GetUserByControllerId(controllerId);
    // An empty palette ends the call even for negative ids, and keeps the clamp below from
    // producing index -1.
    if (controllerColors.empty() || !u) return;
    // -1 asks for the user's own reset; anything lower, such as the -2 sent by
    // ResetControllerLight, sets white.
    if (colorId < 0) {
        ResetControllerColor(u, colorId != -1);
        return;
    }
    // Ids past the end take the last colour: with 4 colours, id 9 reads index 3.
    const engine::Color c = controllerColors[static_cast<std::size_t>(
        std::min<int>(colorId, static_cast<int>(controllerColors.size()) - 1))];
    // Alpha is scaled along with the colour, so brightness 0.5 turns alpha 1.0 into 0.5.
    u->SetControllerColor({c.r * brightness, c.g * brightness, c.b * brightness, c.a * brightness});
}

void Platform::ResetControllerColor(IControllerUser* user, bool white) {
    if (!user) return;
    if (white)
        user->SetControllerColor(engine::Color::white());
    else
        user->ResetControllerColor();
}

engine::Color Platform::GetControllerColor(int controllerId) {
    IControllerUser* u = GetUserByControllerId(controllerId);
    return u ? u->GetControllerColor() : engine::Color::white();
}

void Platform::ResetAllControllerColors(bool white) {
    for (IControllerUser* u : GetAllUsers()) ResetControllerColor(u, white);
}

// The postfix is added only to a text that was found: "Lobby" with " 2" gives "Lobby 2", but an
// empty lookup leaves the status empty. The handler still receives the raw key and postfix.
void Platform::SetPresenceText(int userId, const std::string& key, const std::string& postFix) {
    std::string defaultStatus;
    if (localisedText) {
        const std::string text = localisedText(key);
        if (!text.empty()) defaultStatus = postFix.empty() ? text : text + postFix;
    }
    handler_->SetPresenceText(userId, defaultStatus, key, postFix);
}

bool Platform::GetAnyPlayersAllowedMultiplayerInput() {
    return AnyUser(*this, [](IControllerUser& u) { return u.AllowedToControlGame(); });
}

bool Platform::GetAnyPlayersUgcRestricted() {
    return AnyUser(*this, [](IControllerUser& u) { return u.UgcRestricted(); });
}

bool Platform::GetAnyPlayersChatRestricted() {
    return AnyUser(*this, [](IControllerUser& u) { return u.ChatRestricted(); });
}

namespace {
class PlatformStep final : public engine::EngineService {
  public:
    explicit PlatformStep(engine::Engine& e) : engine_(e) {}
    std::string_view ServiceName() const override { return "Platform"; }
    void OnBeginFrame() override {
        engine::Engine::Scope scope(engine_);
        Platform::Instance().Update();
    }

  private:
    // Borrowed, not owned: the engine has to outlive this step.
    engine::Engine& engine_;
};
}  // namespace

void BootPlatform(engine::Engine& e) {
    e.AddService(std::make_unique<PlatformStep>(e));
}

}  // namespace Utility::Platforms
