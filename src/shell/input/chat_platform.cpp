/*
 * Forwards the chat's permission and masking questions to the platform singleton, unchanged and
 * without caching, so each call gets the platform's current answer.
 */
#include "input/chat_platform.hpp"

#include "persistence/platform/platform.hpp"

namespace chat_platform {
bool AnyPlayerChatRestricted() {
    return Utility::Platforms::Platform::Instance().GetAnyPlayersChatRestricted();
}
bool ControllerAllowedToChat(int controllerId) {
    return Utility::Platforms::Platform::Instance().IsControllerAllowedToChat(controllerId);
}
std::string MaskProfanity(const std::string& text) {
    return Utility::Platforms::Platform::Instance().MaskProfanityString(text);
}
}  // namespace chat_platform
