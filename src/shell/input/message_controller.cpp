/*
 * Keeps the chat line as per-engine state behind static methods, and sends it. The editing methods
 * change text and caret at once; Normalise, run every frame by the component, then tidies the text
 * and derives the current word and the coloured copy, so those two lag behind an edit until it
 * runs. SubmitMessage chooses the message id, and SendMessage records the text, feeds the
 * predictor and calls the peers. Callers can write to message() and caretPos() directly, so
 * methods that index by the caret clamp or check it first.
 */
#include "input/message_controller.hpp"

#include <algorithm>
#include <cctype>

#include "hud/character_ui.hpp"
#include "hud/chat_text_box.hpp"
#include "hud/hud_text.hpp"
#include "input/auto_complete.hpp"
#include "input/chat_platform.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "players/hero_controller.hpp"
#include "players/player_slots.hpp"

KAVOX_REGISTER(MessageController) {}

namespace {

struct LineState {
    std::string message;
    int caretPos = 0;
    std::string currentWord;
    // Holds the latest text for each id: an edit overwrites its entry here, while messageList
    // gains another.
    std::unordered_map<NID, ChatMessageEntry> messages;
    std::vector<ChatMessageEntry> messageList;
    std::string typedText;
    bool hasPrev = false;
    ChatMessageEntry prevMessageEntry;
    bool editing = false;
    ChatMessageEntry editingExistingMessage;
    engine::Ref<MessageController> instance;
};
engine::EngineLocal<LineState> g_line;

bool IsSpace(char c) {
    // isspace accepts only unsigned char values and EOF. A byte such as 0xA7 from the German
    // layout is negative where char is signed, so the cast is needed.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string Trim(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && IsSpace(s[a])) ++a;
    while (b > a && IsSpace(s[b - 1])) --b;
    return s.substr(a, b - a);
}

int Length() {
    return static_cast<int>(g_line->message.size());
}

}  // namespace

MessageController& MessageController::Instance() {
    LineState& s = *g_line;
    // The text and caret live in LineState rather than in the component, so making a new component
    // does not lose a half-typed line.
    if (MessageController* m = s.instance.get()) return *m;
    auto& go = engine::Engine::Current().CreateObject("Message controller");
    engine::DontDestroyOnLoad(go);
    auto& m = go.AddComponent<MessageController>();
    s.instance = engine::Ref<MessageController>(m);
    return m;
}

std::string& MessageController::message() {
    return g_line->message;
}
int& MessageController::caretPos() {
    return g_line->caretPos;
}
const std::string& MessageController::CurrentWord() {
    return g_line->currentWord;
}
const std::unordered_map<NID, ChatMessageEntry>& MessageController::messages() {
    return g_line->messages;
}
const std::vector<ChatMessageEntry>& MessageController::messageList() {
    return g_line->messageList;
}
const std::string& MessageController::typedText() {
    return g_line->typedText;
}
bool MessageController::IsEditing() {
    return g_line->editing;
}

void MessageController::InsertLetter(const std::string& letter) {
    LineState& s = *g_line;
    s.caretPos = std::clamp(s.caretPos, 0, Length());
    s.message.insert(static_cast<std::size_t>(s.caretPos), letter);
    s.caretPos += static_cast<int>(letter.size());
}

void MessageController::BackSpace() {
    LineState& s = *g_line;
    // With "ABC" and the caret at 2 this leaves "AC" and the caret at 1. At 0 there is nothing
    // before the caret to remove.
    if (s.caretPos < 1 || s.caretPos > Length()) return;
    s.message.erase(static_cast<std::size_t>(s.caretPos - 1), 1);
    --s.caretPos;
}

void MessageController::Delete() {
    LineState& s = *g_line;
    if (s.caretPos > 0 && s.caretPos < Length())
        s.message.erase(static_cast<std::size_t>(s.caretPos), 1);
}

void MessageController::MoveCursorLeft() {
    g_line->caretPos = std::clamp(g_line->caretPos - 1, 0, Length());
}
void MessageController::MoveCursorRight() {
    g_line->caretPos = std::clamp(g_line->caretPos + 1, 0, Length());
}

void MessageController::EditLastMessage() {
    LineState& s = *g_line;
    // Asking again while editing does nothing, so changes already made to the recalled line are
    // not overwritten.
    if (s.editing || !s.hasPrev) return;
    s.editing = true;
    s.editingExistingMessage = s.prevMessageEntry;
    s.message = s.prevMessageEntry.message;
    s.caretPos = Length();
}

// Appends to the end of the line wherever the caret is, with exactly one space in between. On an
// empty line this leaves a leading space, which the next Normalise removes.
void MessageController::InsertAfterWord(const std::string& word) {
    LineState& s = *g_line;
    while (!s.message.empty() && IsSpace(s.message.back())) s.message.pop_back();
    s.message += " " + word;
    s.caretPos = Length();
}

void MessageController::ReplaceWord(const std::string& word) {
    LineState& s = *g_line;
    // Both ends are measured before the text changes. With "GO NOW" and the caret at 4 they are 6
    // and 3, so "NORTH" gives "GO NORTH" with the caret at 8, just after the new word.
    const int end = GeCurrentWordEnd();
    const int start = GeCurrentWordStart();
    s.message = s.message.substr(0, static_cast<std::size_t>(start)) + word +
                s.message.substr(static_cast<std::size_t>(end));
    s.caretPos = start + static_cast<int>(word.size());
}

// Only a space ends a word here, while the start also stops after a comma or full stop. In
// "HI,BOB" a caret at 6 selects "BOB", but a caret at 2 selects the whole text.
int MessageController::GeCurrentWordEnd() {
    const LineState& s = *g_line;
    int i = std::clamp(s.caretPos, 0, Length());
    while (i < Length() && s.message[static_cast<std::size_t>(i)] != ' ') ++i;
    return i;
}

int MessageController::GeCurrentWordStart() {
    const LineState& s = *g_line;
    // With no text the caret comes back unclamped, which is why Normalise limits the start to the
    // end.
    if (s.message.empty()) return s.caretPos;
    int i = std::min(s.caretPos, Length()) - 1;
    while (i >= 0) {
        const char c = s.message[static_cast<std::size_t>(i)];
        if (c == ' ' || c == ',' || c == '.') break;
        --i;
    }
    return i + 1;
}

// The order matters: leading space goes before the length cut, so it does not use up any of the 80
// characters, and the caret is limited only once the final length is known. The word bounds are
// then taken from the finished text.
void MessageController::Normalise() {
    LineState& s = *g_line;
    for (char& c : s.message) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::size_t lead = 0;
    while (lead < s.message.size() && IsSpace(s.message[lead])) ++lead;
    s.message.erase(0, lead);
    if (s.message.size() > kMaxLength) s.message.resize(kMaxLength);
    s.caretPos = std::min(s.caretPos, Length());
    const int end = GeCurrentWordEnd();
    const int start = std::min(GeCurrentWordStart(), end);
    // The lower limit of 0 covers a negative caret written through caretPos(), which would
    // otherwise become a huge unsigned offset.
    s.currentWord = Trim(s.message.substr(static_cast<std::size_t>(std::max(start, 0)),
                                          static_cast<std::size_t>(end - std::max(start, 0))));
    std::string shown = s.message;
    // The closing tag goes in first because inserting the opening one would shift every later
    // index. For "GO NOW" with the caret at 6, the insertions are at 6 and then at 3.
    shown.insert(static_cast<std::size_t>(end), "</color>");
    shown.insert(static_cast<std::size_t>(std::max(start, 0)), "<color=green>");
    s.typedText = std::move(shown);
}

void MessageController::Update() {
    Normalise();
}

void MessageController::SubmitMessage(const PID& pid, int playerNum) {
    LineState& s = *g_line;
    s.message = Trim(s.message);
    if (s.message.empty()) return;
    // An edited line keeps its old id, so it replaces the stored entry instead of adding a new
    // one.
    const NID id =
        s.editing ? s.editingExistingMessage.messageID : Registry::AllocatePlayerUniqueID();
    // The text is passed as a reference to the live line, so the line must stay unchanged until
    // SendMessage returns; clearing it comes last. It is cleared even when a chat restriction made
    // SendMessage return early.
    SendMessage(s.message, id, pid, playerNum);
    s.caretPos = 0;
    s.message.clear();
}

void MessageController::SendMessage(const std::string& text, const NID& messageID,
                                    const PID& playerID, int playerNum) {
    if (chat_platform::AnyPlayerChatRestricted()) return;
    if (HudText* line = HudText::Of(playerNum)) line->SetSubmitMessage(text);
    LineState& s = *g_line;
    ChatMessageEntry entry;
    if (auto it = s.messages.find(messageID); it != s.messages.end()) entry = it->second;
    entry.player = playerID;
    entry.message = text;
    entry.messageID = messageID;
    s.messages[messageID] = entry;
    s.messageList.push_back(entry);
    // The sign is kept, so a line of no player (-1) reaches the shared store.
    AutoComplete::AddSentence(text, playerNum % 4, false);
    if (playerID.IsMine()) {
        s.prevMessageEntry = entry;
        s.hasPrev = true;
        // Sending is what ends an edit, and the sent text becomes the one the next EditLastMessage
        // recalls.
        s.editing = false;
    }
    if (playerNum < 0) {
        // A line without a slot is credited to the peer's first player, if it has one. Otherwise
        // the number stays negative and the slot check below skips the bubble, while the chat log
        // still gets the line.
        const std::vector<int> nums = HeroController::GetPlayerNums(playerID);
        if (!nums.empty()) playerNum = nums.front();
    }
    if (PlayerSlots::IsSlot(playerNum) && Slots().players[playerNum])
        Networking::RPC(PID::TargetAll(), true, false,
                        RpcSignature::Static<CharacterUI>("AddChatMessage"), text, playerNum);
    if (ChatTextBox::Instance()) {
        // This layer has no rooms: a room member is its player number.
        const int roomMemberID = std::max(playerNum, 0);
        Networking::AdminRPC(PID::TargetAll(), false,
                             RpcSignature::Static<ChatTextBox>("SubmitMessageRPC"), text, playerID,
                             playerNum, roomMemberID);
    }
}
