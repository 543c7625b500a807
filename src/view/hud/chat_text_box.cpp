/*
 * Runs the chat bar: the line being typed, or a prompt when nobody types, and the log of received
 * lines attached to it. AddTo builds the elements, and Awake registers the box so that the static
 * remote call can find it. A received line goes through SubmitMessageRPC, which settles whose slot
 * it belongs to, and then SubmitMessage, which adds a row. Update reads the chat state each frame,
 * slides the bar and the log, places the rows and drops the oldest. Both sides share the idle
 * timer and offset, the height of the log.
 */
#include "hud/chat_text_box.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "hud/chat_view.hpp"
#include "hud/hud_texts.hpp"
#include "net/connect.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "players/hero_controller.hpp"
#include "players/player_slots.hpp"

KAVOX_REGISTER(ChatTextBox) {
    // Any peer chats, but only as itself: the peer the line names must be the
    // sender (the transport's word), which the receiver checks again for the slot.
    AllowedRPC(t, "SubmitMessageRPC", &ChatTextBox::SubmitMessageRPC, RpcRule::Self);
}

namespace {

engine::EngineLocal<engine::Ref<ChatTextBox>> g_box;

std::string Upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 127 can be where char is signed. It works byte by byte, so it doesn't treat a
    // multi-byte letter as one character.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Gives the colour form the rich text tag takes, with alpha last. Clamping keeps each channel to
// two digits: {1, 0.5, 0, 1} becomes #FF8000FF, as 127.5 rounds to 128.
std::string HexColour(const engine::Color& c) {
    auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

// Closes the share t of the gap; the clamp stops a long frame from overshooting.
engine::Vector2 Toward(engine::Vector2 from, engine::Vector2 to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

engine::ui::RectTransform* RectOf(engine::Component& c) {
    return c.gameObject().GetComponent<engine::ui::RectTransform>();
}

}  // namespace

ChatTextBox* ChatTextBox::Instance() {
    return g_box.get().get();
}

ChatTextBox& ChatTextBox::AddTo(engine::GameObject& canvas, std::shared_ptr<engine::Font> font) {
    auto& barRt = engine::ui::CreateElement(canvas, "Chat bar");
    barRt.Set({0.0f, 0.0f}, {0.0f, 0.0f}, {20, 140}, {640, 26});
    auto& box = barRt.gameObject().AddComponent<ChatTextBox>();
    box.font = font;
    auto& lineRt = engine::ui::CreateElement(barRt.gameObject(), "Chat line");
    lineRt.Set({0.0f, 0.5f}, {0.0f, 0.5f}, {0, 0}, {640, 26});
    // Without a font there is no text element and chatText stays empty, which Update tests for.
    if (font) {
        auto& t = lineRt.gameObject().AddComponent<engine::ui::Text>();
        t.SetFont(font);
        t.SetAlignment(engine::TextAnchor::MiddleLeft);
        // Typed text is shown literally, tags included. The log rows turn rich text on, since they
        // colour the name.
        t.SetSupportRichText(false);
        t.SetShadow(true);
        t.SetRaycastTarget(false);
        box.chatText = engine::Ref<engine::ui::Text>(t);
    }
    // The log hangs from the bar's top edge and is its child, so it slides on and off the screen
    // with the bar.
    auto& anchorRt = engine::ui::CreateElement(barRt.gameObject(), "Chat log");
    anchorRt.Set({0.0f, 1.0f}, {0.0f, 0.0f}, {0, 4}, {640, 20});
    box.messageAnchor = engine::Ref<engine::ui::RectTransform>(anchorRt);
    return box;
}

void ChatTextBox::Awake() {
    *g_box = engine::Ref<ChatTextBox>(*this);
}

void ChatTextBox::OnDestroy() {
    // Clears the entry only if it still names this box, so a box destroyed after a newer one has
    // registered doesn't unregister the newer one.
    if (Instance() == this) *g_box = engine::Ref<ChatTextBox>();
}

void ChatTextBox::Start() {
    // The resting places must be read before the bar is moved off screen below, because Update
    // slides back to them.
    if (auto* rt = RectOf(*this)) startPos = rt->anchoredPosition();
    if (messageAnchor) anchorStart = messageAnchor->anchoredPosition();
    if (auto* rt = RectOf(*this))
        rt->SetAnchoredPosition({startPos.x + offScreenOffset.x, startPos.y + offScreenOffset.y});
    pressEnterToChatText = HudTexts::Get().Localise("JOINSCREEN_PRESSENTERTOCHAT");
}

bool ChatTextBox::chatBarFullyOffscreen() const {
    auto* rt = gameObject().GetComponent<engine::ui::RectTransform>();
    return rt && rt->anchoredPosition().x <= offScreenOffset.x;
}

void ChatTextBox::DropLog() {
    // The old lines go with the log: none is left behind, switched off.
    for (auto& line : chatMessages)
        if (line) engine::Destroy(line->gameObject());
    chatMessages.clear();
    offset = 0.0f;
}

void ChatTextBox::Update() {
    const float dt = engine::Time::deltaTime();
    ChatView& chat = ChatView::Get();
    // Time since a chat was last open or a line last arrived; both set it to zero. Past 6 s it
    // lets the bar slide away.
    timer += dt;
    // Starts afresh from the resting place each frame, so the off-screen offset doesn't pile up
    // from frame to frame.
    target = startPos;
    if (chat.InMainMenu() && !chatMessages.empty()) DropLog();
    const engine::Vector2 off{offScreenOffset.x, offScreenOffset.y};
    if (chat.IsAnyPlayerChatOpen()) {
        timer = 0.0f;
        if (chatText) {
            std::string line = chat.Line();
            // Keeps the caret within the line, since insert throws on a position past the end.
            const int caret = std::clamp(chat.CaretPos(), 0, static_cast<int>(line.size()));
            // The caret blinks with a one-second period.
            if (std::fmod(engine::Time::unscaledTime(), 1.0f) < 0.5f)
                line.insert(static_cast<std::size_t>(caret), "|");
            chatText->SetText(line);
            chatText->SetFontSize(static_cast<float>(defaultfontsize));
            chatText->SetColor({1, 1, 1, 1});
        }
    } else {
        if (chatText) {
            chatText->SetText(pressEnterToChatText);
            // The inner cast drops the fraction to give a whole font size: 16 would give 12.96 and
            // so 12.
            chatText->SetFontSize(static_cast<float>(static_cast<int>(defaultfontsize * 0.81f)));
            chatText->SetColor({1, 1, 1, 0.5f});
            if (timer > 6.0f && !ForceOnScreen) target = {target.x + off.x, target.y + off.y};
        }
        if (!chatMessages.empty()) {
            for (auto& line : chatMessages)
                if (line && !line->gameObject().activeSelf()) line->gameObject().SetActive(true);
            if (timer > 6.0f)
                target = {target.x + off.x, target.y + off.y};
            else
                target = startPos;
        } else if (ForceOnScreen) {
            target = {target.x + off.x, target.y + off.y};
        }
    }
    if (auto* rt = RectOf(*this))
        rt->SetAnchoredPosition(Toward(rt->anchoredPosition(), target, 8.0f * dt));
    // Uses offset before it is recounted below, so a row added since the last frame already moves
    // the log.
    if (messageAnchor)
        messageAnchor->SetAnchoredPosition(Toward(messageAnchor->anchoredPosition(),
                                                  {anchorStart.x, anchorStart.y + offset},
                                                  20.0f * dt));
    // From the newest line up: each line stands on those below it; a line past
    // 500 units would never show again, so it goes.
    offset = 0.0f;
    std::size_t keepFrom = 0;
    // Tests and then decrements, because an unsigned index can't go below zero to end the loop.
    // Rows are stored oldest first, so this walks from the newest back.
    for (std::size_t i = chatMessages.size(); i-- > 0;) {
        offset += lineHeight + 10.0f;
        if (offset > 500.0f) {
            // Row i is the first beyond the limit, so it and all older rows go. With a lineHeight
            // of 20 each row takes 30: the 16th newest reaches 480 and stays, the 17th reaches 510
            // and is dropped. As i + 1 is at least 1, a keepFrom of 0 means that nothing goes.
            keepFrom = i + 1;
            break;
        }
        // The row's own height is taken off again, so the newest sits at 0 and, with steps of 30,
        // the next ones at -30 and -60.
        if (auto* rt = chatMessages[i] ? RectOf(*chatMessages[i]) : nullptr)
            rt->SetAnchoredPosition({0.0f, -(offset - lineHeight - 10.0f)});
    }
    if (keepFrom > 0) {
        // The objects are destroyed before the erase, which discards the references to them.
        for (std::size_t i = 0; i < keepFrom; ++i)
            if (chatMessages[i]) engine::Destroy(chatMessages[i]->gameObject());
        chatMessages.erase(chatMessages.begin(), chatMessages.begin() + keepFrom);
        // The loop stopped with the dropped row counted in, so the height is summed again for the
        // rows kept: 480 instead of 510 in the case above.
        offset = 0.0f;
        for (std::size_t i = 0; i < chatMessages.size(); ++i) offset += lineHeight + 10.0f;
    }
}

void ChatTextBox::SubmitMessageRPC(std::string message, PID player, int playerNum,
                                   int roomMemberID) {
    if (ChatView::Get().AnyPlayerChatRestricted()) return;
    ChatTextBox* box = Instance();
    if (!box) return;
    // The slot must be one of the sender's own; a line for another's slot is
    // shown as the sender's own first slot (or none).
    const PID sender = RPCController::LastSender().present() ? RPCController::LastSender() : player;
    // The range test must come first, as it guards the PIDS index.
    if (!(PlayerSlots::IsSlot(playerNum) && Slots().PIDS[playerNum] == sender)) {
        // -1 stands for no slot, so it is not logged as a refusal, but the sender's first slot is
        // still looked up. A peer with slots 0 and 1 that names slot 2 is logged and shown as slot
        // 0.
        if (playerNum != -1)
            Networking::RPCSecurity::LogRefusal(
                sender, "a chat line",
                "slot " + std::to_string(playerNum) + " is not the sender's");
        const std::vector<int> own = HeroController::GetPlayerNums(sender);
        playerNum = own.empty() ? -1 : own.front();
    }
    box->SubmitMessage(message, sender, playerNum, roomMemberID);
}

void ChatTextBox::SubmitMessage(const std::string& message, const PID& player, int playerNum,
                                int /*roomMemberID*/) {
    // The slot gives the name if a peer holds it; otherwise the name comes from the connection.
    std::string name;
    if (PlayerSlots::IsSlot(playerNum) && Slots().PIDS[playerNum] != PID::NoID())
        name = HeroController::GetPlayerName(playerNum);
    else
        name = Connect::GetPlayerName(player);
    const std::string colour =
        HexColour(HeroController::GetHeroColor(PlayerSlots::IsSlot(playerNum) ? playerNum : -3));
    // Rows are children of the anchor, so without one the line is not shown or logged.
    if (!messageAnchor) return;
    auto& rt = engine::ui::CreateElement(messageAnchor->gameObject(), "Chat log line");
    rt.Set({0.0f, 0.0f}, {0.0f, 0.0f}, {0, 0}, {640, lineHeight});
    auto& text = rt.gameObject().AddComponent<engine::ui::Text>();
    if (font) text.SetFont(font);
    text.SetFontSize(static_cast<float>(defaultfontsize));
    text.SetAlignment(engine::TextAnchor::MiddleLeft);
    text.SetSupportRichText(true);
    text.SetShadow(true);
    text.SetRaycastTarget(false);
    // The name and the text each pass through ReceivedChatText before they are joined, and the
    // colour tags are added afterwards, around the name only.
    const std::string shownName = ReceivedChatText(Upper(name));
    const std::string shownText = ReceivedChatText(message);
    text.SetText("<color=" + colour + ">" + shownName + ":</color> " + shownText);
    // A development message (shown with --verbose): which line the log shows.
    engine::Console::Log("chat: " + colour + " " + shownName + ": " + shownText);
    chatMessages.emplace_back(text);
    // Counts the new row at once, so the next Update starts sliding the log before it recounts.
    // Resetting the timer brings an idle bar back on screen.
    offset += lineHeight + 10.0f;
    timer = 0.0f;
}
