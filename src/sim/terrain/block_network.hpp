#pragma once
// The blocks' part of a join sync: which registered objects are blocks, whether
// they are destroyed or replaced, and how a joiner applies what the host lists.

namespace BlockNetwork {
// Fills this engine's join-sync hooks with the blocks' answers (the map does
// this when it wakes).
void InstallJoinSyncHooks();
}  // namespace BlockNetwork
