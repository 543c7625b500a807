#pragma once
// While a player chats, its controller plays no game: the pad that holds the
// text wheel, and every keyboard controller while the keyboard chat line is
// open. The chat (in the shell) says so each frame; the input reader asks.

namespace chat_input {
void SetChatting(int wheelController, bool keyboardChatOpen);
// Whether `controllerNum` types into the chat now.
bool IsChatting(int controllerNum);
}  // namespace chat_input
