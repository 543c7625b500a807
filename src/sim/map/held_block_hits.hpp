#pragma once
// The hits on blocks this peer decided and holds for their moment, as a
// peer's join sync carries them (the map controller holds them; the blocks'
// join state packs and takes them).

#include <cstdint>
#include <vector>

class Block;
class Doodad;
class PID;

namespace held_block_hits {

// A hit this peer decided on a block and holds still: its damage, kind and
// push, and its moment on the level's clock.
struct Hit {
    std::int32_t damage = 0, type = 0;
    float forceX = 0.0f, forceY = 0.0f;
    double at = 0.0;
    // On a doodad: a shot's hit, which lands as the map's damage query deals
    // it (any other lands as a damage message does).
    bool shot = false;
};
// The hits this peer decided on `block` that wait for their moment and whose
// word never went to `peer` (it was not yet among this peer's peers when they
// were decided), earliest decided first.
std::vector<Hit> UntoldTo(const Block& block, const PID& peer);
// Inside the join sync from the level's owner: holds such a hit on `block`
// to its moment (held no further off than any decider waits).
void HoldJoined(Block& block, const Hit& hit);

// The same for the hits this peer decided on a doodad (the doodads' join
// state packs and takes them).
std::vector<Hit> UntoldTo(const Doodad& doodad, const PID& peer);
void HoldJoined(Doodad& doodad, const Hit& hit);

}  // namespace held_block_hits
