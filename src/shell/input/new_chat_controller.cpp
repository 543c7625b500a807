/*
 * Joins the keyboard chat and the daisy wheel into one answer to who is typing, and offers that
 * answer to the HUD through ChatView. Ensure builds the objects, Awake claims the per-engine
 * router reference and installs the view, and OnDestroy gives both up. Update reports the typing
 * devices to the chat input block every frame. Queries start from the router reference and report
 * closed, or no player, when there is none.
 */
#include "input/new_chat_controller.hpp"

#include "hud/chat_view.hpp"
#include "input/chat_platform.hpp"
#include "input/daisy_wheel.hpp"
#include "input/keyboard_input.hpp"
#include "input/message_controller.hpp"
#include "players/chat_input_block.hpp"

KAVOX_REGISTER(NewChatController) {}

namespace {

engine::EngineLocal<engine::Ref<NewChatController>> g_router;

// Holds no state, so one static object can serve several engines: each answer is fetched on demand
// through the static calls.
class RouterView final : public ChatView {
  public:
    bool IsAnyPlayerChatOpen() override { return NewChatController::IsAnyPlayerChatOpen(); }
    bool IsPlayerChatOpen(int p) override { return NewChatController::IsPlayerChatOpen(p); }
    std::string Line() override { return MessageController::message(); }
    int CaretPos() override { return MessageController::caretPos(); }
    int TypingPlayerNum() override {
        if (!NewChatController::Instance()) return -1;
        // An open keyboard line takes precedence over an open wheel. The result can still be -1
        // when no playing slot uses a keyboard.
        if (KeyboardInput::open()) return KeyboardInput::KeyboardPlayer();
        DaisyWheel* w = NewChatController::Wheel();
        return w && w->IsOpen() ? w->PlayerNum() : -1;
    }
    bool AnyPlayerChatRestricted() override { return chat_platform::AnyPlayerChatRestricted(); }
    std::string MaskProfanity(const std::string& text) override {
        return chat_platform::MaskProfanity(text);
    }
    bool InMainMenu() override {
        return engine::Engine::Current().ActiveScene().name == "MainMenu";
    }
};
RouterView g_view;

}  // namespace

NewChatController* NewChatController::Instance() {
    return g_router.get().get();
}

NewChatController& NewChatController::Ensure(engine::Engine& e) {
    // Instance reads engine-local state, so the scope has to be in place before the check for an
    // existing controller.
    engine::Engine::Scope scope(e);
    if (NewChatController* c = Instance()) return *c;
    auto& go = e.CreateObject("Chat controller");
    engine::DontDestroyOnLoad(go);
    auto& c = go.AddComponent<NewChatController>();
    go.AddComponent<KeyboardInput>();
    auto& wheel = e.CreateObject("Daisy wheel");
    // The wheel hangs under the chat object, which is the one marked to survive scene loads.
    wheel.transform().SetParent(&go.transform(), false);
    DaisyWheel::BuildFace(wheel.AddComponent<DaisyWheel>());
    MessageController::Instance();
    return c;
}

void NewChatController::Awake() {
    // A second controller destroys its object before claiming anything, leaving the first one's
    // reference and view in place.
    if (Instance() && Instance() != this) {
        engine::Destroy(gameObject());
        return;
    }
    *g_router = engine::Ref<NewChatController>(*this);
    ChatView::Install(&g_view);
}

void NewChatController::OnDestroy() {
    // A rejected duplicate also ends up here; without this test its removal would clear the
    // reference and uninstall the view of the controller still in use.
    if (Instance() != this) return;
    *g_router = engine::Ref<NewChatController>();
    ChatView::Uninstall(&g_view);
}

void NewChatController::Update() {
    // The controllers that type play no game meanwhile.
    DaisyWheel* w = Wheel();
    // Sent every frame, closed states included, so a controller is released on the first update
    // after its chat closes.
    chat_input::SetChatting(w && w->IsOpen() ? w->ControllerIndex() : -1, KeyboardInput::open());
}

DaisyWheel* NewChatController::Wheel() {
    return Instance() ? DaisyWheel::Instance() : nullptr;
}

// Gives the wheel's controller whether or not the wheel is open; IsDaisyWheelOpen also requires it
// to be open.
int NewChatController::ChatControlledBy() {
    DaisyWheel* w = Wheel();
    return w ? w->ControllerIndex() : -1;
}

bool NewChatController::IsDaisyWheelOpen(int index) {
    DaisyWheel* w = Wheel();
    return w && w->IsOpen() && index == w->ControllerIndex();
}

bool NewChatController::IsControllerChatOpen(int controllerId) {
    if (!Instance()) return false;
    // An open keyboard line counts for every controller id, and likewise for every player in
    // IsPlayerChatOpen; only the wheel is matched to a particular one.
    if (KeyboardInput::open()) return true;
    DaisyWheel* w = Wheel();
    return w && w->IsOpen() && w->ControllerIndex() == controllerId;
}

bool NewChatController::IsPlayerChatOpen(int playerNum) {
    if (!Instance()) return false;
    if (KeyboardInput::open()) return true;
    DaisyWheel* w = Wheel();
    return w && w->IsOpen() && w->PlayerNum() == playerNum;
}

bool NewChatController::IsAnyPlayerChatOpen() {
    if (!Instance()) return false;
    DaisyWheel* w = Wheel();
    return KeyboardInput::open() || (w && w->IsOpen());
}

int NewChatController::GetFirstKeyboardPlayer() {
    return Instance() ? KeyboardInput::KeyboardPlayer() : -1;
}
