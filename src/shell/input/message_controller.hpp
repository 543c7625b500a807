#pragma once
// The one chat line of a device: the text being typed and its caret, edited by
// the keyboard chat and the pad's text wheel. Once a frame the line is put in
// capitals, loses its leading white space and is cut to 80 characters, and the
// word at the caret is found for completion. A submitted line is recorded, fed
// to the word predictor and sent to every peer (this one included) as a bubble
// over the sender's hero and a line of the chat log. Each engine (peer) has its
// own line.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/engine.hpp"
#include "net/ids.hpp"

struct ChatMessageEntry {
    NID messageID;
    PID player = PID::NoID();
    std::string message;
};

class MessageController : public engine::Behaviour {
    KAVOX_COMPONENT(MessageController, engine::Behaviour)

  public:
    static constexpr std::size_t kMaxLength = 80;

    // The device's line, made on first use (it survives scene loads).
    static MessageController& Instance();

    // ---- the line, for this engine ----
    static std::string& message();
    static int& caretPos();
    static const std::string& CurrentWord();
    static const std::unordered_map<NID, ChatMessageEntry>& messages();

    static void InsertLetter(const std::string& letter);
    static void BackSpace();
    static void Delete();
    static void MoveCursorLeft();
    static void MoveCursorRight();
    static void EditLastMessage();
    static void InsertAfterWord(const std::string& word);
    static void ReplaceWord(const std::string& word);
    static int GeCurrentWordStart();
    static int GeCurrentWordEnd();
    // The per-frame tidying of the line (capitals, no leading space, at most 80).
    static void Normalise();
    // Sends the line as player `playerNum` of peer `pid` (see SendMessage).
    static void SubmitMessage(const PID& pid, int playerNum);

    // Every send in order, an edited message again.
    static const std::vector<ChatMessageEntry>& messageList();
    // The line as shown, the current word marked in green.
    static const std::string& typedText();
    static bool IsEditing();

    void Update() override;

  private:
    static void SendMessage(const std::string& text, const NID& messageID, const PID& playerID,
                            int playerNum);
};
