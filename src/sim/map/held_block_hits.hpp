#pragma once
// The hits on blocks this peer decided and holds for their moment, as a
// peer's join sync carries them (the map controller holds them; the blocks'
// join state packs and takes them).

#include <cstdint>
#include <vector>

#include "net/wire_error.hpp"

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
// The most held hits a join state carries, as many as a block or a doodad
// waits for.
constexpr std::int32_t kMostJoined = 16;

// The held hits' record of a join state, packed or read by the state's field
// walk `f`: their count (more than `kMostJoined` is refused with `tooMany`),
// then each hit's damage, kind, push and moment, and with `withShot` whether
// it was a shot's.
template <class F>
void Fields(F& f, std::vector<Hit>& hits, bool withShot, const char* tooMany) {
    auto count = static_cast<std::int32_t>(hits.size());
    f("heldHits", count);
    if (count < 0 || count > kMostJoined) throw WireError(tooMany);
    hits.resize(static_cast<std::size_t>(count));
    for (Hit& h : hits) {
        f("hitDamage", h.damage);
        f("hitType", h.type);
        f("hitForceX", h.forceX);
        f("hitForceY", h.forceY);
        f("hitAt", h.at);
        if (withShot) f("hitShot", h.shot);
    }
}

// The hits this peer decided on `block` that wait for their moment and whose
// word never went to `peer` (it was not yet among this peer's peers when they
// were decided), earliest decided first, at most `kMostJoined` of them.
std::vector<Hit> UntoldTo(const Block& block, const PID& peer);
// Inside the join sync from the level's owner: holds such a hit on `block`
// to its moment (held no further off than any decider waits).
void HoldJoined(Block& block, const Hit& hit);

// The same for the hits this peer decided on a doodad (the doodads' join
// state packs and takes them).
std::vector<Hit> UntoldTo(const Doodad& doodad, const PID& peer);
void HoldJoined(Doodad& doodad, const Hit& hit);

}  // namespace held_block_hits
