#pragma once
// A block's id and the kind of block that replaces it when it collapses. The
// object registry knows it as Registry::ReplacementBlock.

#include "net/ids.hpp"

// The live kind of a placed block. The map names the kinds (map/level_kinds.hpp)
// and registers their wire form; the network only carries them.
enum class GroundType : int;
// The map's GroundType::Empty: no replacement (the map checks that they agree).
inline constexpr GroundType kNoReplacementBlock = static_cast<GroundType>(4);

struct ReplacementBlock {
    NID nid;
    GroundType type = kNoReplacementBlock;

    ReplacementBlock() = default;
    ReplacementBlock(NID nid_, GroundType type_) : nid(std::move(nid_)), type(type_) {}
    bool operator==(const ReplacementBlock&) const = default;
};
