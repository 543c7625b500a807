/*
 * Masks a received chat line whole, before the capitals and the 80-byte cut alter it.
 */
#include "hud/chat_view.hpp"

#include <cctype>

std::string ReceivedChatText(const std::string& text) {
    std::string s = ChatView::Get().MaskProfanity(text);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (s.size() > 80) s.resize(80);
    return s;
}
