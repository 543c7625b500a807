#pragma once
// What the chat displays ask of the chat itself: whether a chat line is open
// (for anyone, or for one player), the line being typed with its caret, and the
// platform's word on chat (a restricted user sees and sends none; words it
// masks). The shell's chat router installs it on its engine; until then no
// chat is open and nothing is restricted.

#include <string>

#include "feedback/feedback_sink.hpp"

class ChatView : public FeedbackSink<ChatView> {
  public:
    virtual bool IsAnyPlayerChatOpen() { return false; }
    virtual bool IsPlayerChatOpen(int /*playerNum*/) { return false; }
    virtual std::string Line() { return {}; }
    virtual int CaretPos() { return 0; }
    // The slot whose player types the open line on this peer (-1: none).
    virtual int TypingPlayerNum() { return -1; }
    virtual bool AnyPlayerChatRestricted() { return false; }
    virtual std::string MaskProfanity(const std::string& text) { return text; }
    // The main menu is showing (or loading): the chat log is dropped.
    virtual bool InMainMenu() { return false; }
};

// A chat line as a receiver shows it: masked, in capitals (colour tags are
// written in lower case, so no received text can open one) and at most 80
// characters.
std::string ReceivedChatText(const std::string& text);
