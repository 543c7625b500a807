#pragma once
// How a multiplayer session is reached, and which rooms a lobby query lists.

#include <cstdint>

namespace Utility {
enum class MultiplayerPlayMode : std::int32_t { Online = 0, LocalWireless = 1, LocalLan = 2 };
enum class MultiplayerMatchMode : std::int32_t { All = 0, FriendsOnly = 1 };
}  // namespace Utility
