/*
 * Shows chat above heroes: a bubble for the newest line, one for the line before it, and dots
 * while a remote player types. AddToLevel makes one component per slot and files it in a table,
 * where the static remote calls find it through Of. A received line goes to ShowMessage, which
 * moves the current bubble into the older place and restarts the timer. LateUpdate then does
 * everything that runs over time: it follows the hero, fades the texts, steps the dots and tells
 * the other peers when this peer's player starts or stops typing.
 */
#include "hud/character_ui.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_mesh.hpp"
#include "hud/chat_view.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "players/player.hpp"
#include "players/player_slots.hpp"
#include "units/character_controller.hpp"

KAVOX_REGISTER(CharacterUI) {
    // Any peer, for its own slots only (checked in the call).
    AllowedRPC(t, "AddChatMessage", &CharacterUI::AddChatMessage, RpcRule::Anyone);
    AllowedRPC(t, "SetIsTyping", &CharacterUI::SetIsTyping, RpcRule::Anyone);
}

namespace {

// Indexed by slot number. AddToLevel fills it, and Of is the bounds-checked way to read it.
engine::EngineLocal<std::array<engine::Ref<CharacterUI>, PlayerSlots::kSlots>> g_uis;

// The slot must belong to the peer that sent the call.
bool FromSlotOwner(int playerNum, const char* kind) {
    // The range test comes first because it guards the PIDS index below. A number that is no slot
    // is refused without a log line, while another peer's slot is refused with one.
    if (!PlayerSlots::IsSlot(playerNum)) return false;
    const PID sender = RPCController::LastSender();
    if (!sender.present() || Slots().PIDS[playerNum] == sender) return true;
    Networking::RPCSecurity::LogRefusal(
        sender, kind, "slot " + std::to_string(playerNum) + " is not the sender's");
    return false;
}

// Moves from towards to by the share t of the gap. The clamp makes a long frame land on the target
// instead of overshooting: at 20 * dt, a 0.01 s frame closes a fifth of the gap, and any frame of
// 0.05 s or more closes all of it.
float Approach(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

// Null for a number outside the slots and for a slot whose entry is empty, so callers test the
// result.
CharacterUI* CharacterUI::Of(int playerNum) {
    return PlayerSlots::IsSlot(playerNum) ? (*g_uis)[playerNum].get() : nullptr;
}

void CharacterUI::AddToLevel(engine::Engine& e) {
    auto& root = e.CreateObject("Chat bubbles");
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        auto& go = e.CreateObject("Chat bubbles P" + std::to_string(p));
        go.transform().SetParent(&root.transform(), false);
        // The number is set only after the component is added, so Awake must not rely on
        // playerNum.
        go.AddComponent<CharacterUI>().playerNum = p;
        (*g_uis)[p] = engine::Ref<CharacterUI>(*go.GetComponent<CharacterUI>());
    }
}

void CharacterUI::Awake() {
    engine::GameObject* ellipsis = MakeText("Typing ellipsis");
    ellipsis->transform().SetLocalScale(ellipsis->transform().localScale() * 1.3f);
    ellipsis->SetActive(false);
    ellipsisObject_ = engine::Ref<engine::GameObject>(*ellipsis);
}

void CharacterUI::OnDestroy() {
    // Each text is an object of its own, so all three are destroyed here; an empty reference is
    // skipped.
    for (auto* r : {&latest_, &prev_, &ellipsisObject_})
        if (engine::GameObject* go = r->get()) engine::Destroy(*go);
}

engine::GameObject* CharacterUI::MakeText(const std::string& name) {
    auto& go = engine::Engine::Current().CreateObject(name);
    go.transform().SetParent(&transform(), true);
    // Without a renderer the object is made with no mesh. That is why every use of the mesh in
    // this class tests for null first.
    if (engine::Engine::Current().FindService<engine::Renderer>()) {
        auto& mesh = go.AddComponent<engine::TextMesh>();
        // A font that fails to load is tolerated: the mesh stays, without a font set here, and the
        // chat logic goes on.
        try {
            mesh.SetFont(std::make_shared<engine::Font>(engine::Font::DefaultPath(true), 32));
        } catch (const std::exception&) {
        }
        mesh.SetCharacterSize(0.25f);
        mesh.SetAnchor(engine::TextAnchor::LowerCenter);
        mesh.SetColor(engine::Color::white());
    }
    return &go;
}

void CharacterUI::AddChatMessage(std::string message, int playerNum) {
    if (ChatView::Get().AnyPlayerChatRestricted()) return;
    if (!FromSlotOwner(playerNum, "a chat bubble")) return;
    // The text passes through ReceivedChatText before it reaches a bubble or the log.
    if (CharacterUI* ui = Of(playerNum)) ui->ShowMessage(ReceivedChatText(message));
}

void CharacterUI::SetIsTyping(int playerNum, bool state) {
    if (ChatView::Get().AnyPlayerChatRestricted()) return;
    if (!FromSlotOwner(playerNum, "a typing sign")) return;
    if (CharacterUI* ui = Of(playerNum)) ui->IsTyping = state;
}

void CharacterUI::ShowMessage(const std::string& message) {
    // The oldest bubble must be destroyed before its reference is overwritten, or nothing here
    // could reach it again. With lines A, B and C, the arrival of C destroys A, makes B the older
    // bubble and puts C in the newest place.
    if (engine::GameObject* old = prev_.get()) engine::Destroy(*old);
    prev_ = latest_;
    prevText = latestText;
    prevAlpha = latestAlpha;
    engine::GameObject* go = MakeText("Chat bubble");
    // The bubble starts at the anchor itself, and LateUpdate lifts it to 22 units above.
    go->transform().SetPosition({anchorPos.x, anchorPos.y, -32.0f});
    if (auto* mesh = go->GetComponent<engine::TextMesh>()) mesh->SetText(message);
    latest_ = engine::Ref<engine::GameObject>(*go);
    latestText = message;
    // A development message (shown with --verbose): the bubble a slot shows.
    engine::Console::Log("chat bubble: P" + std::to_string(playerNum + 1) + ": " + message);
    latestAlpha = 1.0f;
    anchorAlpha = 1.0f;
    timer = 0.0f;
}

void CharacterUI::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    ChatView& chat = ChatView::Get();
    const bool mine = PlayerSlots::IsSlot(playerNum) && Slots().PIDS[playerNum].IsMine();
    // Without a player or a character the anchor stays where it last was, so the bubbles keep
    // their place.
    Player* player = PlayerSlots::IsSlot(playerNum) ? Slots().players[playerNum].get() : nullptr;
    if (player && player->character) {
        const engine::Vector3 at = player->character->transform().position();
        const engine::Vector3 lastPos{at.x, at.y + 20.0f, at.z};
        const float dx = lastPos.x - anchorPos.x, dy = lastPos.y - anchorPos.y;
        // Compares squared distances to spare a root. A jump of more than 100 units, such as a
        // respawn far away, moves the anchor at once instead of gliding across the level.
        if (dx * dx + dy * dy > 100.0f * 100.0f) {
            anchorPos = lastPos;
        } else {
            anchorPos.x = Approach(anchorPos.x, lastPos.x, 20.0f * dt);
            anchorPos.y = Approach(anchorPos.y, lastPos.y, 20.0f * dt);
        }
    }
    if (engine::GameObject* go = ellipsisObject_.get())
        go->transform().SetPosition({anchorPos.x, anchorPos.y + 6.0f, -32.0f});
    if (engine::GameObject* go = latest_.get()) {
        const engine::Vector3 p = go->transform().position();
        go->transform().SetPosition({Approach(p.x, anchorPos.x, 10.0f * dt),
                                     Approach(p.y, anchorPos.y + 22.0f, 10.0f * dt), -32.0f});
        // The older bubble chases the newest one's position, already updated this frame, and
        // settles 40 units above it.
        if (engine::GameObject* old = prev_.get()) {
            const engine::Vector3 q = old->transform().position();
            const engine::Vector3 to = go->transform().position();
            old->transform().SetPosition(
                {Approach(q.x, to.x, 10.0f * dt), Approach(q.y, to.y + 40.0f, 10.0f * dt), -32.0f});
        }
    }
    // Loses a share of what is left each frame, so it drops fast at first and then tails off.
    prevAlpha = Approach(prevAlpha, 0.0f, 5.0f * dt);
    // The typing ellipsis: "", ".", "..", "..." in turn, on the other peers.
    if (mine || !IsTyping) {
        ellipsis.clear();
        ellipsisTimer = 0.0f;
    } else {
        ellipsisTimer += dt;
        // A long frame can take several steps, and the remainder carries over to keep the pace.
        // The length runs 0, 1, 2, 3 and back to 0, a full round of 1.4 s at 0.35 s a step.
        while (ellipsisTimer >= kEllipsisStep) {
            ellipsisTimer -= kEllipsisStep;
            ellipsis = std::string((ellipsis.size() + 1) % 4, '.');
        }
    }
    if (engine::GameObject* go = ellipsisObject_.get()) {
        const bool shown = !mine && IsTyping;
        // Switches and logs only on a change, not every frame.
        if (go->activeSelf() != shown) {
            go->SetActive(shown);
            engine::Console::Log("chat typing: P" + std::to_string(playerNum + 1) +
                                 (shown ? " shown" : " hidden"));
        }
        if (auto* mesh = go->GetComponent<engine::TextMesh>()) mesh->SetText(ellipsis);
    }
    const bool open = chat.IsPlayerChatOpen(playerNum);
    if (mine) {
        // sentTyping_ remembers the last state sent, so one call goes out when the chat opens and
        // one when it closes, rather than one per frame.
        if (open && !sentTyping_) {
            sentTyping_ = true;
            Networking::RPC(PID::TargetAll(), false, false,
                            RpcSignature::Static<CharacterUI>("SetIsTyping"), playerNum, true);
        } else if (!open && sentTyping_) {
            sentTyping_ = false;
            Networking::RPC(PID::TargetAll(), false, false,
                            RpcSignature::Static<CharacterUI>("SetIsTyping"), playerNum, false);
        }
    }
    if (!open) {
        // The timer runs at 1.2 times real time, so it reaches 8 after about 6.7 s. Until then
        // only anchorAlpha ramps up, and latestAlpha keeps the 1 set by ShowMessage. After that
        // anchorAlpha falls by 0.5 a second and latestAlpha copies it.
        if (timer < 8.0f) {
            timer += dt * 1.2f;
            anchorAlpha = std::clamp(timer * 2.0f, 0.0f, 1.0f);
        } else {
            anchorAlpha = std::max(0.0f, anchorAlpha - 0.5f * dt);
            latestAlpha = anchorAlpha;
        }
    } else {
        // While this slot's chat is open the hold time starts over each frame, so the fade can't
        // begin until it closes.
        anchorAlpha = 1.0f;
        timer = 0.0f;
    }
    // Before the first line there is no bubble to tint.
    if (latestText.empty()) return;
    if (engine::GameObject* go = latest_.get())
        if (auto* mesh = go->GetComponent<engine::TextMesh>()) {
            engine::Color c = engine::Color::white();
            c.a = latestAlpha;
            mesh->SetColor(c);
        }
    if (engine::GameObject* go = prev_.get())
        if (auto* mesh = go->GetComponent<engine::TextMesh>()) {
            engine::Color c = engine::Color::white();
            c.a = prevAlpha;
            mesh->SetColor(c);
        }
}
