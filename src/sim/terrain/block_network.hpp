#pragma once
// The blocks' part of a join sync: which registered objects are blocks, whether
// they are destroyed or replaced, and how a joiner applies what the host lists.

class Block;
class PID;

namespace BlockNetwork {
// Whether the others take `peer`'s word that `block` collapsed: the block's
// owner (the host, for the level's), the peer whose decided hit on it was taken
// here, or a peer owning a unit within a shot's reach of it.
bool MayTellOfCollapse(const Block& block, const PID& peer);
// Fills this engine's join-sync hooks with the blocks' answers (the map does
// this when it wakes).
void InstallJoinSyncHooks();
}  // namespace BlockNetwork
