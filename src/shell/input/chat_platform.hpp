#pragma once
// The platform's word on chat, for the chat's own files: whether any local user
// may not chat, whether a controller's user may, and the masking of words.

#include <string>

namespace chat_platform {
bool AnyPlayerChatRestricted();
bool ControllerAllowedToChat(int controllerId);
std::string MaskProfanity(const std::string& text);
}  // namespace chat_platform
